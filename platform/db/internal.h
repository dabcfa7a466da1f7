// What a connection remembers between statements. Internal to platform/db.
#pragma once

#include <sqlite3.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/db/convert.h"
#include "platform/db/db.h"
#include "platform/db/sql_text.h"

namespace velk::db {

// Throws the failure SQLite reported (rc: the extended result of the failed call, msg: its
// text): a KeyError for a unique key, an Error with SQLite's own text for anything else.
[[noreturn]] void raiseFailure(int rc, const std::string& msg);

struct Connection::Cache {
    struct Column {
        std::string name;
        detail::Kind kind;
        Type type;
    };
    struct Table {
        std::string name;  // as the schema spells it
        std::vector<Column> columns;
        const Column* find(std::string_view col) const;
    };
    struct Text {
        std::string translated;
        sql::StatementFacts facts;
    };

    explicit Cache(sqlite3* db) : db(db) {}
    ~Cache();

    // The translation and facts of a text, remembered by the text as written.
    const Text& text(std::string_view sql);
    // A table's columns; null when there is no such table.
    const Table* table(std::string_view name);
    // After a change of the schema: the tables' columns and the statements kept for recordsets
    // (whose columns are read before their first step) are read afresh.
    void forgetTables();
    // The kind of the column a "?" meets (Unknown when it cannot be told).
    const Column* target(const sql::StatementFacts& f, const sql::ParamTarget& p);
    // The parameter values converted for the columns they meet; throws on too few or many.
    std::vector<Value> convert(const Text& t, const Params& params, int expected);

    sqlite3_stmt* prepare(const std::string& translated);  // a new statement; throws
    sqlite3_stmt* reusable(const std::string& translated);  // kept for execute(); reset
    // A recordset's statement: one a closed recordset of the same text gave back, or a new one.
    sqlite3_stmt* borrow(const std::string& translated);
    void giveBack(const std::string& translated, sqlite3_stmt* st);  // reset; kept for borrow
    [[noreturn]] void fail() const;

    sqlite3* db;
    int depth = 0;  // nesting of beginTrans
    std::unordered_map<std::string, std::unique_ptr<Table>> tables;  // by lower-case name
    std::unordered_map<std::string, std::unique_ptr<Text>> texts;
    std::unordered_map<std::string, sqlite3_stmt*> statements;
    std::unordered_multimap<std::string, sqlite3_stmt*> idle;  // given back by recordsets
};

}  // namespace velk::db
