// The tables of the database file: 34 permanent tables and 12 work tables, kept as data so that
// the tool that makes the file and the tests read the same definitions. The programs never
// create tables; only the database tool (and tests) call createSchema.
#pragma once

#include <string>
#include <vector>

namespace velk::db {
class Connection;
}

namespace velk::schema {

enum class ColumnType { Text, Number, Date };

struct ColumnDef {
    std::string name;
    ColumnType type;
};

struct TableDef {
    std::string name;
    bool work;  // a report work table: emptied and refilled by the window that prints from it
    std::vector<ColumnDef> columns;
};

// Every table, permanent ones first, each with its columns in definition order.
const std::vector<TableDef>& tables();

// A key or index of the file. A unique key holds the codes the system issues (and the typed
// codes readers find rows by), so that no path can store one twice; the other indexes serve
// the look-ups of the windows and reports.
struct IndexDef {
    std::string name;
    std::string table;
    std::vector<std::string> columns;
    bool unique;
    std::string where;  // a partial index: the rows it holds ("" for every row)
};

// Every key and index, in the order they are made.
const std::vector<IndexDef>& indexes();

// The CREATE [UNIQUE] INDEX statement of one key or index.
std::string createIndexSql(const IndexDef& index);

// The declared SQL type of a column kind: "TEXT COLLATE NOCASE", "NUMBER" or "DATE".
std::string declaredType(ColumnType type);

// The CREATE TABLE statement of one table.
std::string createTableSql(const TableDef& table);

// Creates every table, key and index in an empty database, in one transaction.
void createSchema(db::Connection& conn);

// The rows the supplied file holds before anyone uses it: formation kinds, grades, training
// areas and group types (the first user is added separately, with the details its maker gives).
void insertSuppliedRows(db::Connection& conn);

// Whether the database holds every table (by name, in any letter case).
bool isSuppliedDatabase(db::Connection& conn);

}  // namespace velk::schema
