// The check before the program starts: a missing or foreign database file is reported with its
// path and the velk-newdb command, and the file is left exactly as it was.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/Main.h"
#include "core_support.h"

namespace velk::testing {
namespace {

namespace fs = std::filesystem;

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

void sqliteFile(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(Startup, TheSuppliedDatabaseIsAccepted) {
    Harness h;
    EXPECT_EQ(core::databaseProblem(h.dbPath()), std::nullopt);
}

TEST(Startup, AMissingFileIsNamedWithTheCommandThatMakesItAndNotCreated) {
    Harness h;
    const std::string path = h.tempDir() + "/nothing here/VELK.db";
    const auto problem = core::databaseProblem(path);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find(path), std::string::npos);
    EXPECT_NE(problem->find("velk-newdb"), std::string::npos);
    EXPECT_FALSE(fs::exists(path));
    EXPECT_FALSE(fs::exists(h.tempDir() + "/nothing here"));
}

TEST(Startup, AForeignFileIsRefusedAndLeftUntouched) {
    Harness h;
    const std::string dir = h.tempDir();
    const std::string text = dir + "/notes.db", empty = dir + "/empty.db",
                      other = dir + "/other.db", wal = dir + "/wal.db", folder = dir + "/folder";
    std::ofstream(text) << "not a database at all\n";
    std::ofstream(empty).flush();
    sqliteFile(other, "create table Stock (Item text, Qty number); insert into Stock values ('a', 1)");
    // A WAL database that holds every table still is not one the program made.
    fs::copy_file(h.dbPath(), wal);
    sqliteFile(wal, "pragma journal_mode=wal");
    fs::create_directory(folder);
    // The header of a database and nothing a database can read behind it.
    const std::string broken = dir + "/broken.db";
    {
        std::string bytes(4096, '\x5a');
        bytes.replace(0, 16, std::string("SQLite format 3\0", 16));
        bytes[16] = 0x10, bytes[17] = 0, bytes[18] = 1, bytes[19] = 1;
        std::ofstream(broken, std::ios::binary) << bytes;
    }

    for (const std::string& path : {text, empty, other, wal, folder, broken}) {
        const bool isFile = fs::is_regular_file(path);
        const std::string before = isFile ? bytesOf(path) : "";
        const auto stamp = fs::last_write_time(path);
        const auto problem = core::databaseProblem(path);
        ASSERT_TRUE(problem) << path;
        EXPECT_NE(problem->find(path), std::string::npos);
        EXPECT_NE(problem->find("velk-newdb"), std::string::npos);
        EXPECT_NE(problem->find("is not a Tarvelon database"), std::string::npos) << *problem;
        if (isFile) {
            EXPECT_EQ(bytesOf(path), before) << path;
        }
        EXPECT_EQ(fs::last_write_time(path), stamp) << path;
        EXPECT_FALSE(fs::exists(path + "-journal"));
        EXPECT_FALSE(fs::exists(path + "-wal"));
    }
}

TEST(Startup, MainShowsTheSplashAndReturns) {
    Harness h;
    h.start();
    EXPECT_TRUE(h.isOpen("frmProjSplash"));
    EXPECT_TRUE(h.window("frmProjSplash").visible());
    EXPECT_TRUE(h.running());
    EXPECT_EQ(h.app().forms().size(), 1u);
}

}  // namespace
}  // namespace velk::testing
