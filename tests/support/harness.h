// The test harness: a fresh supplied database in a temporary folder, a headless application
// with every window registered, a fixed clock, and the robot. Tests drive windows as a user
// would and read every control by name.
//
//     Harness h;
//     h.exec("insert into District values ('01','Bankura')");
//     h.open("frmDistrict");
//     auto& f = h.window("frmDistrict");
//     h.robot().type(f.control("txtDistCode"), "02");
//     h.robot().answer(vbYes);
//     h.robot().click(f.control("cmdSave"));
//     EXPECT_EQ(h.messages().back().text, "Saved");
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/connect.h"
#include "core/window.h"
#include "platform/db/db.h"
#include "platform/report/render.h"  // report::Document: the pages of a report preview
#include "platform/sheet/sheet.h"
#include "platform/ui/ui.h"


namespace velk::testing {

using namespace ui::vb;
using Row = std::vector<std::optional<std::string>>;

class Harness {
public:
    // The harness user of the supplied database: "admin" / "secret", designation
    // "Sadministrator", every permission letter, full name "Administrator".
    static constexpr const char* kUser = "admin";
    static constexpr const char* kPassword = "secret";
    static constexpr const char* kUserFullName = "Administrator";

    Harness();
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    // ---- the database, directly
    void exec(const std::string& sql, const db::Params& params = {});
    std::vector<Row> query(const std::string& sql, const db::Params& params = {});
    const std::string& dbPath() const { return dbPath_; }
    const std::string& tempDir() const { return dir_; }

    // ---- the run
    void setClock(const regional::DateTime& t);
    void start();  // the program's start procedure (the splash)
    // Through the real splash, login and district windows.
    void loginAs(const std::string& user, const std::string& password,
                 const std::string& distCode, const std::string& blockCode);
    void menu(const std::string& name);  // chooses an item of mdiVELK's menu
    ui::Form& open(const std::string& name);  // creates and shows a window by its name
    template <class T>
    T& window() { return static_cast<T&>(window(app_.nameOf(typeid(T)))); }
    ui::Form& window(const std::string& name);  // the open instance; a failure when not open
    bool isOpen(const std::string& name) const;
    bool running() const;
    const std::vector<ui::Message>& messages() const;

    // ---- the parts that arrive with their features
    const report::Document* report(const std::string& name);  // pages of an open preview
    sheet::Workbook lastWorkbook();  // the last exported workbook, read back from its file
    // BackUp's start procedure in this harness (its windows registered on first use), on the
    // harness's database and configuration folder.
    void startBackup();
    // BackUp's password setting, written into the harness's own configuration folder (never
    // the user's); every later startBackup() of this harness finds it.
    void setBackupPassword(const std::string& password);
    const std::string& configDir() const { return configDir_; }

    ui::Robot& robot() { return robot_; }
    ui::Application& app() { return app_; }
    Connect& connect() { return connectOf(app_); }

private:
    std::string dir_;
    std::string dbPath_;
    std::string configDir_;
    std::optional<std::string> oldVelkDb_, oldDocuments_, oldConfig_;
    ui::Application app_;
    ui::Robot robot_{app_};
    std::shared_ptr<db::Connection> conn_;
};

}  // namespace velk::testing
