// The query-text rules of the layer: a small tokenizer that knows string literals, the
// translation of the windows' dialect to SQLite, and the few facts the layer reads back out of
// a statement (which column each "?" is written to or compared with, whether a select is on one
// table). Internal to platform/db.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk::db::sql {

enum class Tok {
    Space,
    Word,      // identifier or keyword
    Quoted,    // [name] or `name`
    String,    // 'text'
    DqString,  // "text": a string in the windows' dialect
    Number,
    Param,     // ?
    DateLit,   // #mm/dd/yyyy#
    Op,        // punctuation and operators
};

struct Token {
    Tok kind;
    std::string_view text;
};

std::vector<Token> tokenize(std::string_view sql);

// The dialect translation; throws db::Error on a date literal that names no date.
std::string translate(std::string_view sql);

// The bare name of an identifier token ([x], `x`, "x" and x all give x).
std::string identName(const Token& t);
bool wordIs(const Token& t, std::string_view upper);

// What a "?" meets: the column it is written to (insert/update) or compared with.
struct ParamTarget {
    std::string table;   // table or alias as written; empty: any table of the statement
    std::string column;  // empty when unknown
    int position = -1;   // insert without a column list: position in the table's columns
    bool write = false;  // written into the column (insert values, update set)
};

struct StatementFacts {
    std::string verb;                          // first word, upper case ("SELECT", ...)
    std::vector<std::string> tables;           // tables named after FROM/JOIN/INTO/UPDATE
    std::vector<std::pair<std::string, std::string>> aliases;  // alias -> table
    std::vector<ParamTarget> params;           // one per "?", in order
    // A select of rows of one table (no join, distinct, grouping or compound) whose rows can be
    // written back: the table, and where ", rowid" goes in (offset of the top-level FROM).
    std::string singleTable;
    size_t fromOffset = std::string::npos;
};

// Reads the facts of one translated statement.
StatementFacts analyse(std::string_view translatedSql);

}  // namespace velk::db::sql
