// How values meet columns: the kind a declared column type gives, the conversion of what a
// writer hands over into what the column keeps, and the binding and reading of values.
// Internal to platform/db.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/db.h"

namespace velk::db::detail {

enum class Kind { Unknown, Text, Number, Real, Date };  // Real: a number kept as a double

Kind kindOfDecl(const char* declType);
Type typeOfDecl(const char* declType);  // Type::Null when nothing is declared

// The value a column of `kind` keeps for `v` (dates as DateTime, numbers as numbers, texts
// as texts). Throws Error naming `column` when the value cannot be kept there.
Value toColumn(const Value& v, Kind kind, std::string_view column);
// Softer, for values compared with a column: converts what converts, leaves the rest.
Value forComparison(const Value& v, Kind kind);
// Whether toColumn (write) or forComparison would give `v` back unchanged: it can then be bound
// as it is, without a copy.
bool keptAsIs(const Value& v, Kind kind, bool write);

// DateTime as ISO text: copied by SQLite, or, with `scratch`, written there and bound without
// a copy (the caller keeps `scratch` alive while the statement runs, as it does `v`).
void bind(sqlite3_stmt* stmt, int index, const Value& v, std::string* scratch = nullptr);
Value read(sqlite3_stmt* stmt, int col, Kind kind);
void readInto(Value& dst, sqlite3_stmt* stmt, int col, Kind kind);  // reuses dst's storage

bool iequals(std::string_view a, std::string_view b);
std::string lower(std::string_view s);
std::string quoteIdent(std::string_view name);  // "name", for statements the layer writes

}  // namespace velk::db::detail
