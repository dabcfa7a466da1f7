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

// Each file the program will not work on is named with what is wrong with it and the way on:
// a foreign file may be the wrong one; the office's database in WAL mode is switched back; a
// damaged one is restored from a backup copy, never replaced by a new empty file. None of
// them is touched.
TEST(Startup, AFileTheProgramCannotUseIsNamedWithWhatIsWrongAndLeftUntouched) {
    Harness h;
    const std::string dir = h.tempDir();
    const std::string text = dir + "/notes.db", empty = dir + "/empty.db",
                      other = dir + "/other.db", wal = dir + "/wal.db", folder = dir + "/folder";
    std::ofstream(text) << "not a database at all\n";
    std::ofstream(empty).flush();
    sqliteFile(other, "create table Stock (Item text, Qty number); insert into Stock values ('a', 1)");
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
    // The office's database with its table of tables overwritten.
    const std::string torn = dir + "/torn.db";
    fs::copy_file(h.dbPath(), torn);
    {
        std::fstream f(torn, std::ios::binary | std::ios::in | std::ios::out);
        f.seekp(100);
        f << std::string(2000, '\x7f');
    }
    struct Case {
        std::string path;
        std::vector<std::string> says;  // every one of them is in the message
        bool newFile;                   // it points to velk-newdb
    } cases[] = {
        {text, {"is not a Tarvelon database"}, true},
        {empty, {"is not a Tarvelon database"}, true},
        {other, {"is not a Tarvelon database"}, true},
        {folder, {"is not a Tarvelon database"}, true},
        {wal, {"is in WAL journal mode", "pragma journal_mode=delete", "its records are kept"}, false},
        {broken, {"is damaged", "backup copy"}, false},
        {torn, {"is damaged", "backup copy"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const bool isFile = fs::is_regular_file(c.path);
        const std::string before = isFile ? bytesOf(c.path) : "";
        const auto stamp = fs::last_write_time(c.path);
        const auto problem = core::databaseProblem(c.path);
        ASSERT_TRUE(problem);
        EXPECT_NE(problem->find(c.path), std::string::npos);
        for (const std::string& said : c.says) EXPECT_NE(problem->find(said), std::string::npos) << *problem;
        EXPECT_EQ(problem->find("velk-newdb") != std::string::npos, c.newFile) << *problem;
        if (isFile) {
            EXPECT_EQ(bytesOf(c.path), before);
        }
        EXPECT_EQ(fs::last_write_time(c.path), stamp);
        EXPECT_FALSE(fs::exists(c.path + "-journal"));
        EXPECT_FALSE(fs::exists(c.path + "-wal"));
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
