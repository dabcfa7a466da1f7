#include "platform/db/backup.h"

#include <sqlite3.h>

#include "platform/db/db.h"
#include "platform/db/internal.h"

namespace velk::db {

namespace {

constexpr int kBusyTimeoutMs = 5000;  // as long as the programs wait for each other

struct Handle {
    sqlite3* db = nullptr;
    ~Handle() { sqlite3_close_v2(db); }
    std::string message() const { return db ? sqlite3_errmsg(db) : "out of memory"; }
};

void open(Handle& h, const std::string& path, int flags) {
    if (sqlite3_open_v2(path.c_str(), &h.db, flags, nullptr) != SQLITE_OK)
        throw Error(h.message() + ": " + path);
    sqlite3_extended_result_codes(h.db, 1);
    sqlite3_busy_timeout(h.db, kBusyTimeoutMs);
}

}  // namespace

void backupDatabase(const std::string& source, const std::string& target) {
    // Read-write without create: a missing source is an error, and a journal left by a program
    // that stopped mid-save is rolled back first, as any reader of the file would.
    Handle from, to;
    open(from, source, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX);
    open(to, target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX);
    if (sqlite3_exec(to.db, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        throw Error(to.message() + ": " + target);

    sqlite3_backup* b = sqlite3_backup_init(to.db, "main", from.db, "main");
    if (!b) throw Error(to.message());
    // All pages in one step: one read lock over the whole copy, so one committed state.
    const int rc = sqlite3_backup_step(b, -1);
    sqlite3_backup_finish(b);
    if (heldElsewhere(rc)) throw Error(kInUse);
    if (rc != SQLITE_DONE) {
        // The step's own code says more than the destination's message (a source that is not a
        // database shows up here, as does a full disk).
        std::string why = sqlite3_errstr(rc);
        const std::string said = to.message();
        if (said != "not an error" && said != why) why += " (" + said + ")";
        throw Error(why);
    }
}

std::optional<std::string> integrityProblem(const std::string& path) {
    Handle h;
    try {
        open(h, path, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX);
    } catch (const Error& e) {
        return std::string(e.what());
    }
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(h.db, "PRAGMA integrity_check", -1, &st, nullptr) != SQLITE_OK)
        return h.message();
    std::optional<std::string> problem;
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        const auto* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        const std::string first = t ? t : "";
        if (first != "ok") problem = first;
    } else {
        problem = h.message();
    }
    sqlite3_finalize(st);
    return problem;
}

}  // namespace velk::db
