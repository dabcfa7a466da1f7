// A fresh database file with every table of the schema, per test.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdio>
#include <memory>
#include <string>

#include "core/schema/schema.h"
#include "platform/db/db.h"
#include "platform/os/os.h"

namespace velk::db::testing {

inline std::string freshPath(const std::string& stem) {
    static int counter = 0;
    std::string path = ::testing::TempDir() + stem + "_" + std::to_string(os::processId()) + "_" +
                       std::to_string(++counter) + ".db";
    std::remove(path.c_str());
    return path;
}

class DbTest : public ::testing::Test {
protected:
    void SetUp() override {
        path = freshPath("velk_db");
        conn = Connection::create(path);
        schema::createSchema(*conn);
    }
    void TearDown() override {
        conn.reset();
        std::remove(path.c_str());
        std::remove((path + "-journal").c_str());
    }
    // The one value of a one-row query.
    Value scalar(std::string_view sql, const Params& params = {}) {
        auto rs = conn->openRecordset(sql, params);
        EXPECT_FALSE(rs->eof()) << sql;
        return rs->eof() ? Value() : (*rs)[0];
    }
    long long count(std::string_view table) {
        return scalar("select count(*) from " + std::string(table)).toInt();
    }
    // What the file holds as SQLite sees it (bypassing the layer): the first column of the
    // first row as text, "null" for NULL.
    std::string stored(const std::string& sql) {
        sqlite3_stmt* st = nullptr;
        std::string out = "no row";
        if (sqlite3_prepare_v2(conn->handle(), sql.c_str(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
            out = t ? t : "null";
        }
        sqlite3_finalize(st);
        return out;
    }

    std::string path;
    std::shared_ptr<Connection> conn;
};

}  // namespace velk::db::testing
