/*
 * Builds a private world for one test and drives the program in it through its windows.
 * Construction points the environment at a new temporary folder, has the supplied database made
 * there and registers the windows; destruction undoes this in an order that closes the database
 * before its folder goes. Between the two, a test arranges and checks rows over the harness's own
 * connection, while the robot works the windows of the same application. A step that cannot go on
 * throws ui::ScriptError or db::Error, so a test stops where the script broke.
 */
#include "support/harness.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "backup/settings.h"
#include "backup/windows.h"
#include "core/Main.h"
#include "core/frmLogin.h"
#include "core/frmProjSplash.h"
#include "core/frmSelDist.h"
#include "core/password.h"
#include "core/schema/supplied.h"
#include "platform/os/os.h"
#include "platform/report/preview.h"

namespace velk::testing {

namespace {

void setEnv(const char* name, const std::optional<std::string>& value) { os::setEnvironment(name, value); }

// Nullopt means the variable was not set, which differs from set but empty. The text is copied
// because the pointer from getenv may not outlive a later change to the environment.
std::optional<std::string> getEnv(const char* name) {
    const char* v = std::getenv(name);
    return v ? std::optional<std::string>(v) : std::nullopt;
}

std::string freshDir() {
    static std::atomic<int> counter{0};
    std::random_device rd;
    const auto base = std::filesystem::temp_directory_path();
    for (;;) {
        auto dir = base / ("velk-test-" + std::to_string(rd()) + "-" + std::to_string(++counter));
        // create_directory returns false when the folder already exists, so a name clash with
        // another process only leads to another try. Other failures throw and end the loop.
        if (std::filesystem::create_directory(dir)) return dir.string();
    }
}

// The item of a list whose code part (after "=" or "-") is `code`.
int itemWithCode(const ui::ComboBox& list, const std::string& code) {
    // Compares what follows the last separator of each kind, so "Bankura=01" matches "01". Trying
    // both kinds lets a code hold the other one: in "X=A-1" the "=" pass finds "A-1". The first
    // match wins, and -1 means none.
    for (int i = 0; i < list.listCount(); ++i) {
        const std::string t = list.list(i);
        for (char sep : {'=', '-'}) {
            const size_t at = t.rfind(sep);
            if (at != std::string::npos && t.substr(at + 1) == code) return i;
        }
    }
    return -1;
}

// BackUp's configuration file under the harness's configuration folder.
std::string backupConfigFile(const std::string& configDir) {
    return (std::filesystem::path(configDir) / "Tarvelon" / "BackUp.conf").string();
}

}  // namespace

Harness::Harness() : dir_(freshDir()) {
    dbPath_ = (std::filesystem::path(dir_) / "VELK.db").string();
    // The old values must be read before the first setEnv below, since the destructor puts them
    // back.
    oldVelkDb_ = getEnv("VELK_DB");
    oldDocuments_ = getEnv("XDG_DOCUMENTS_DIR");
    oldConfig_ = getEnv("XDG_CONFIG_HOME");
    configDir_ = (std::filesystem::path(dir_) / "config").string();
    setEnv("VELK_DB", dbPath_);
    setEnv("XDG_DOCUMENTS_DIR", dir_);  // exports land here, never in the user's documents
    setEnv("XDG_CONFIG_HOME", configDir_);  // settings too, never in the user's configuration
    schema::makeSuppliedDatabase(dbPath_, schema::FirstUser{kUserFullName, kUser, kPassword},
                                 /*minimumCost=*/true);
    // Connection used by exec and query; the program's own is gConnection in Connect, which the
    // destructor resets separately.
    conn_ = db::Connection::open(dbPath_);
    connect().dbPath = dbPath_;
    core::registerWindows(app_);
    registers::registerWindows(app_);
    accounts::registerWindows(app_);
    reports::registerWindows(app_);
    app_.setClock(regional::DateTime{2008, 1, 15, 10, 0, 0});
}

Harness::~Harness() {
    app_.end();
    app_.settle();
    if (app_.hasService<Connect>()) {
        Connect& c = connect();
        // The recordsets are let go before the connection they may still be using.
        for (auto* rs : {&c.gRs1, &c.gRs2, &c.gRs3, &c.gRs4, &c.gRs5}) rs->reset();
        c.gConnection.reset();
    }
    // The last hold on the database here must go before remove_all, because some systems refuse to
    // delete an open file.
    conn_.reset();
    setEnv("VELK_DB", oldVelkDb_);
    setEnv("XDG_DOCUMENTS_DIR", oldDocuments_);
    setEnv("XDG_CONFIG_HOME", oldConfig_);
    // With an error code remove_all reports failure without a filesystem exception, which must not
    // leave a destructor.
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
}

void Harness::exec(const std::string& sql, const db::Params& params) { conn_->execute(sql, params); }

std::vector<Row> Harness::query(const std::string& sql, const db::Params& params) {
    // The stored values as SQLite holds them (dates as their ISO text), not as windows show them.
    sqlite3_stmt* st = nullptr;
    // Compiles only the first statement of `sql`, as no tail pointer is taken.
    if (sqlite3_prepare_v2(conn_->handle(), sql.c_str(), -1, &st, nullptr) != SQLITE_OK)
        throw db::Error(sqlite3_errmsg(conn_->handle()));
    // Finalizes the statement on every way out, including the throw in the step loop.
    struct Finalize {
        sqlite3_stmt* s;
        ~Finalize() { sqlite3_finalize(s); }
    } fin{st};
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1, so params[0] binds to the first one.
        const int at = static_cast<int>(i + 1);
        const auto& raw = params[i].raw();
        switch (params[i].type()) {
        case db::Type::Null: sqlite3_bind_null(st, at); break;
        case db::Type::Integer: sqlite3_bind_int64(st, at, std::get<long long>(raw)); break;
        case db::Type::Double: sqlite3_bind_double(st, at, std::get<double>(raw)); break;
        case db::Type::Text:
            sqlite3_bind_text(st, at, std::get<std::string>(raw).c_str(), -1, SQLITE_TRANSIENT);
            break;
        case db::Type::Date: {
            const std::string iso = regional::isoDate(std::get<regional::DateTime>(raw));
            // SQLITE_TRANSIENT makes SQLite copy the text; `iso` is gone at the end of this case,
            // before the first step.
            sqlite3_bind_text(st, at, iso.c_str(), -1, SQLITE_TRANSIENT);
            break;
        }
        }
    }
    std::vector<Row> rows;
    for (;;) {
        const int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) break;
        if (rc != SQLITE_ROW) throw db::Error(sqlite3_errmsg(conn_->handle()));
        Row row;
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            // The type is asked before the text is fetched, since fetching may convert the value.
            // NULL becomes nullopt and stays distinct from an empty string; an integer 5 comes
            // back as "5".
            if (sqlite3_column_type(st, c) == SQLITE_NULL) {
                row.emplace_back();
            } else {
                const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                row.emplace_back(std::string(t, sqlite3_column_bytes(st, c)));
            }
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

void Harness::setClock(const regional::DateTime& t) { app_.setClock(t); }

void Harness::start() {
    Main(app_);
    app_.settle();
}

void Harness::loginAs(const std::string& user, const std::string& password,
                      const std::string& distCode, const std::string& blockCode) {
    start();
    robot_.click(window<frmProjSplash>().Frame1);
    auto& login = window<frmLogin>();
    robot_.type(login.txtUserName, user);
    robot_.type(login.txtPassword, password);
    robot_.click(login.cmdOK);
    // Success is judged by the next window being open. The failure is recorded with the program's
    // last message, then the throw ends the script.
    if (!isOpen("frmSelDist")) {
        ADD_FAILURE() << "login as " << user << " did not reach the district choice"
                      << (messages().empty() ? "" : ": " + messages().back().text);
        throw ui::ScriptError("login failed");
    }
    auto& sel = window<frmSelDist>();
    const int d = itemWithCode(sel.cmbDistrict, distCode);
    if (d < 0) throw ui::ScriptError("the district choice offers no district " + distCode);
    robot_.pick(sel.cmbDistrict, d);
    robot_.tab();  // the block list is filled when the district list loses the focus
    const int b = itemWithCode(sel.cmbBlock, blockCode);
    if (b < 0) throw ui::ScriptError("the district choice offers no block " + blockCode);
    robot_.pick(sel.cmbBlock, b);
    robot_.click(sel.cmdOK);
    if (!isOpen("mdiVELK")) {
        ADD_FAILURE() << "the district choice did not open the main window"
                      << (messages().empty() ? "" : ": " + messages().back().text);
        throw ui::ScriptError("login failed");
    }
}

void Harness::menu(const std::string& name) {
    ui::Form& main = window("mdiVELK");
    ui::MenuItem* item = main.findMenu(name);
    if (!item) throw ui::ScriptError("mdiVELK has no menu item " + name);
    robot_.choose(*item);
}

ui::Form& Harness::open(const std::string& name) {
    ui::Form& f = app_.form(name);
    // A window that has already unloaded itself is not shown again; the lookup at the end then
    // throws if no instance is open.
    if (!f.unloaded()) f.show();
    app_.settle();
    return window(name);
}

ui::Form& Harness::window(const std::string& name) {
    if (ui::Form* f = app_.find(name)) return *f;
    throw ui::ScriptError("the window " + name + " is not open");
}

bool Harness::isOpen(const std::string& name) const { return app_.find(name) != nullptr; }

bool Harness::running() const { return app_.running(); }

const std::vector<ui::Message>& Harness::messages() const { return app_.messages(); }

const report::Document* Harness::report(const std::string& name) {
    const report::Preview* p = report::openPreview(app_, name);
    return p ? &p->document() : nullptr;
}

sheet::Workbook Harness::lastWorkbook() {
    ui::HeadlessFrontend* f = app_.headless();
    if (!f || f->documents.empty()) throw ui::ScriptError("no workbook has been exported");
    return sheet::Workbook::load(f->documents.back());
}

void Harness::startBackup() {
    // Registers these windows once per harness, so a test can call startBackup again to run the
    // program anew.
    if (!app_.isRegistered("frmAdmin")) backup::registerWindows(app_);
    // Setup must be filled before backup::Main runs, so that it works on the harness's files.
    backup::Setup& s = app_.service<backup::Setup>();
    s.dbPath = dbPath_;
    s.configFile = backupConfigFile(configDir_);
    backup::Main(app_);
    app_.settle();
}

void Harness::setBackupPassword(const std::string& password) {
    // Writes to the same path startBackup hands over; only the hash is passed on, made at minimum
    // cost to keep tests quick.
    backup::setPasswordHash(backupConfigFile(configDir_), velk::password::hash(password, /*minimumCost=*/true));
}

}  // namespace velk::testing
