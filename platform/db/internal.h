// What a connection remembers between statements. Internal to platform/db.
#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/db/convert.h"
#include "platform/db/db.h"
#include "platform/db/sql_text.h"

namespace velk::db {

// Whether a call failed because another program held the file past the busy timeout (rc: its
// result, extended or not).
inline bool heldElsewhere(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// Throws the failure SQLite reported (rc: the extended result of the failed call, msg: its
// text): a KeyError for a unique key, an Error with SQLite's own text for anything else.
[[noreturn]] void raiseFailure(int rc, const std::string& msg);

// Hashing by the text itself, so that a look-up by a string_view needs no string made of it.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
template <class T>
using ByText = std::unordered_map<std::string, T, TextHash, std::equal_to<>>;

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
        // The column each "?" meets, resolved once per reading of the schema (tablesRead).
        mutable std::vector<const Column*> targets;
        mutable unsigned targetsRead = 0;
    };

    // A statement's result columns as recordsets read them, with the field names asked for so
    // far: read once per prepared statement and kept with it while it waits to be borrowed, so
    // that a look-up opened once per row does not read them again each time.
    struct Columns {
        struct Col {
            std::string name;
            detail::Kind kind;
            Type declType;
            std::string origin;  // the table column behind it; empty for an expression
            std::uint32_t hash;  // of the case-folded name
        };
        std::vector<Col> cols;
        unsigned read = 0;  // the reading of the schema they were read in (tablesRead)
        // Callers ask by the same few names over and over, mostly from the same literals: a
        // small cache by the text's address, checked against the text itself.
        struct NameSlot {
            const char* ptr = nullptr;
            std::string text;
            int index = -1;
        };
        NameSlot names[64];
    };
    struct Idle {
        sqlite3_stmt* stmt;
        std::shared_ptr<Columns> columns;  // null until a recordset has read them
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
    const std::vector<const Column*>& targets(const Text& t);
    // The parameter values converted for the columns they meet; throws on too few or many.
    std::vector<Value> convert(const Text& t, const Params& params, int expected);
    // The same, bound to `st` (a statement of t's text): a value its column keeps as it is is
    // bound from `params` itself, a converted one from `converted` (both kept while st runs).
    void bindConverted(sqlite3_stmt* st, const Text& t, const Params& params,
                       std::vector<Value>& converted);

    sqlite3_stmt* prepare(const std::string& translated);  // a new statement; throws
    sqlite3_stmt* reusable(const std::string& translated);  // kept for execute(); reset
    // A recordset's statement: one a closed recordset of the same text gave back (with its
    // columns), or a new one.
    Idle borrow(const std::string& translated);
    void giveBack(const std::string& translated, Idle st);  // reset; kept for borrow
    [[noreturn]] void fail() const;

    sqlite3* db;
    int depth = 0;  // nesting of beginTrans
    unsigned tablesRead = 1;  // counts the readings of the schema: forgetTables starts a new one
    std::unordered_map<std::string, std::unique_ptr<Table>> tables;  // by lower-case name
    ByText<std::unique_ptr<Text>> texts;
    ByText<sqlite3_stmt*> statements;
    std::unordered_multimap<std::string, Idle> idle;  // given back by recordsets
};

}  // namespace velk::db
