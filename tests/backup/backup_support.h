// The BackUp tests' fixture: a harness with the password set, a directory to back up into, and
// the steps a user takes (the password, a directory, "BackUp").
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "backup/frmAdmin.h"
#include "backup/frmBackUp.h"
#include "support/harness.h"

namespace velk::testing {

namespace fs = std::filesystem;
using backup::frmAdmin;
using backup::frmBackUp;

// Every table's rows as text, each table's rows sorted: the content of a database, not its bytes.
inline std::map<std::string, std::vector<std::string>> contentOf(const std::string& path) {
    std::map<std::string, std::vector<std::string>> out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        ADD_FAILURE() << "cannot open " << path;
        return out;
    }
    std::vector<std::string> tables;
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table'", -1, &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW)
        tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    for (const std::string& t : tables) {
        auto& rows = out[t];
        sqlite3_prepare_v2(db, ("select * from \"" + t + "\"").c_str(), -1, &st, nullptr);
        while (sqlite3_step(st) == SQLITE_ROW) {
            std::string row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* v = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                row += (v ? "'" + std::string(v) + "'" : "NULL") + "|";
            }
            rows.push_back(row);
        }
        sqlite3_finalize(st);
        std::sort(rows.begin(), rows.end());
    }
    sqlite3_close(db);
    return out;
}

class BackupTest : public ::testing::Test {
protected:
    static constexpr const char* kPassword = "Tarvelon";  // eight letters, as shipped

    BackupTest() {
        h.setBackupPassword(kPassword);
        h.setClock(regional::DateTime{2008, 3, 5, 11, 30, 0});
        chosen = fs::weakly_canonical(fs::path(h.tempDir()) / "backups");
        fs::create_directories(chosen);
    }

    // Starts BackUp and gives the right password.
    frmBackUp& open() {
        h.startBackup();
        h.robot().type(h.window<frmAdmin>().txtAdmin, std::string(kPassword) + "\n");
        return h.window<frmBackUp>();
    }
    // One run: the password, the directory opened in the list, "BackUp".
    void run(const fs::path& into) {
        frmBackUp& f = open();
        h.robot().openDir(f.Dir1, into.string());
        h.robot().click(f.cmdPrc);
    }
    // The names in a directory, sorted.
    static std::vector<std::string> namesIn(const fs::path& dir) {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(dir)) out.push_back(e.path().filename().string());
        std::sort(out.begin(), out.end());
        return out;
    }
    std::string copyName() const { return fs::path(h.dbPath()).filename().string(); }

    Harness h;
    fs::path chosen;  // the directory the backups go into
};

}  // namespace velk::testing
