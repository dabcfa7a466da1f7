// A made supplied database in a temporary folder, inspected straight through SQLite so that the
// tests see what is in the file, not what a layer above makes of it.
#pragma once

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/schema/supplied.h"

namespace velk::schema::testing {

inline std::filesystem::path freshTempDir() {
    // create_directories does not fail on a folder that is already there, so only the random
    // numbers keep test programs running side by side apart. The caller removes the folder.
    std::random_device rd;
    auto dir = std::filesystem::temp_directory_path() /
               ("velk-schema-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir);
    return dir;
}

using Row = std::vector<std::optional<std::string>>;

class RawDb {
public:
    explicit RawDb(const std::string& path) {
        // Without SQLITE_OPEN_CREATE a missing file is an error instead of a new empty database. A
        // constructor cannot use ASSERT, so the failure is recorded and the test goes on.
        if (sqlite3_open_v2(path.c_str(), &db_, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
            ADD_FAILURE() << "cannot open " << path;
    }
    ~RawDb() { sqlite3_close(db_); }
    // The object owns its handle; a copy would close it a second time.
    RawDb(const RawDb&) = delete;
    RawDb& operator=(const RawDb&) = delete;

    // Runs one statement with text parameters (nullopt binds NULL); true when it succeeded.
    bool run(const std::string& sql, const Row& params = {}, std::vector<Row>* rows = nullptr) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &st, nullptr) != SQLITE_OK) return false;
        // SQLite numbers parameters from 1, hence i + 1.
        for (size_t i = 0; i < params.size(); ++i) {
            if (params[i])
                sqlite3_bind_text(st, int(i + 1), params[i]->c_str(), -1, SQLITE_TRANSIENT);
            else
                sqlite3_bind_null(st, int(i + 1));
        }
        int rc;
        // The statement is stepped to its end even when no rows are wanted. An error ends the loop
        // with a code other than SQLITE_DONE, and rows already read stay in the result.
        while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            if (!rows) continue;
            Row r;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // Numbers come back as text too, so 250.5 reads as "250.5"; a null pointer means
                // SQL NULL.
                const auto* t = sqlite3_column_text(st, c);
                r.push_back(t ? std::optional<std::string>(reinterpret_cast<const char*>(t))
                              : std::nullopt);
            }
            rows->push_back(std::move(r));
        }
        sqlite3_finalize(st);
        return rc == SQLITE_DONE;
    }

    std::vector<Row> query(const std::string& sql, const Row& params = {}) {
        std::vector<Row> rows;
        EXPECT_TRUE(run(sql, params, &rows)) << sql << ": " << sqlite3_errmsg(db_);
        return rows;
    }

    sqlite3* handle() { return db_; }

private:
    sqlite3* db_ = nullptr;
};

class SuppliedDatabase : public ::testing::Test {
protected:
    void SetUp() override {
        dir = freshTempDir();
        path = (dir / "VELK.db").string();
        // Tests rely on these details: the user "asha" with the password "Secret".
        makeSuppliedDatabase(path, {"Asha Roy", "asha", "Secret"}, true);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    std::filesystem::path dir;
    std::string path;
};

}  // namespace velk::schema::testing
