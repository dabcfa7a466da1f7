// The copy itself against a writer in the middle of its commit.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "backup_support.h"
#include "platform/db/backup.h"

namespace velk::testing {
namespace {

long long countRows(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    sqlite3_stmt* st = nullptr;
    long long n = -1;
    if (sqlite3_prepare_v2(db, "select count(*) from t", -1, &st, nullptr) == SQLITE_OK &&
        sqlite3_step(st) == SQLITE_ROW)
        n = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    sqlite3_close(db);
    return n;
}

// A writer whose save outgrew its cache writes its pages into the file before it commits; a
// plain file copy then would take half of them. The copy waits for the commit and takes it whole.
TEST(BackupCopy, WaitsForAWriterWritingItsPagesAndTakesWhatItCommits) {
    Harness h;  // for its temporary folder
    const std::string source = (fs::path(h.tempDir()) / "source.db").string();
    const std::string target = (fs::path(h.tempDir()) / "copy.db").string();
    sqlite3* setup = nullptr;
    sqlite3_open(source.c_str(), &setup);
    sqlite3_exec(setup, "create table t (v blob); insert into t values (randomblob(3000))", nullptr, nullptr, nullptr);
    sqlite3_close(setup);

    std::atomic<bool> spilled{false};
    std::thread writer([&] {
        sqlite3* db = nullptr;
        sqlite3_open(source.c_str(), &db);
        sqlite3_exec(db, "pragma cache_size = 10; begin;"
                         "with recursive n(i) as (select 1 union all select i + 1 from n where i < 500)"
                         " insert into t select randomblob(3000) from n",
                     nullptr, nullptr, nullptr);
        spilled = true;
        std::this_thread::sleep_for(std::chrono::milliseconds(400));
        sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
        sqlite3_close(db);
    });
    while (!spilled) std::this_thread::yield();

    // The writer holds the file: a reader that does not wait is turned away.
    sqlite3* probe = nullptr;
    sqlite3_open_v2(source.c_str(), &probe, SQLITE_OPEN_READONLY, nullptr);
    EXPECT_EQ(sqlite3_exec(probe, "select count(*) from t", nullptr, nullptr, nullptr), SQLITE_BUSY);
    sqlite3_close(probe);

    const auto start = std::chrono::steady_clock::now();
    db::backupDatabase(source, target);
    const auto waited = std::chrono::steady_clock::now() - start;
    writer.join();
    EXPECT_GE(waited, std::chrono::milliseconds(200));
    EXPECT_EQ(db::integrityProblem(target), std::nullopt);
    EXPECT_EQ(countRows(target), 501);
}

// A writer that keeps the file past the copy's wait: BackUp says so in words, not SQLite's
// "database is locked".
TEST(BackupCopy, AFileHeldPastTheWaitIsReportedInWords) {
    Harness h;  // for its temporary folder
    const std::string source = (fs::path(h.tempDir()) / "source.db").string();
    const std::string target = (fs::path(h.tempDir()) / "copy.db").string();
    sqlite3* holder = nullptr;
    sqlite3_open(source.c_str(), &holder);
    sqlite3_exec(holder, "create table t (v); begin exclusive; insert into t values (1)", nullptr,
                 nullptr, nullptr);
    std::string said = "no failure";
    try {
        db::backupDatabase(source, target);
    } catch (const db::Error& e) {
        said = e.what();
    }
    sqlite3_exec(holder, "rollback", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_EQ(said, db::kInUse);
}

}  // namespace
}  // namespace velk::testing
