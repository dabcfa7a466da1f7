// Connection, recordset and field objects over one SQLite file. Query texts are written in the
// dialect the windows were designed with (#mm/dd/yyyy# literals, val(), distinct(...), & joins,
// parenthesised joins); the layer translates them before SQLite sees them. Every value a user
// typed or picked travels as a parameter (a "?" in the text). All failures surface as db::Error
// carrying the database's own message.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/regional/regional.h"

struct sqlite3;
struct sqlite3_stmt;

namespace velk::db {

using regional::DateTime;

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What a failure says when another program kept the file past the busy timeout.
inline constexpr const char* kInUse =
    "The database is in use by another program; try again in a moment";

// A row the file's unique keys refuse: another row already holds its code. The text names the
// table and the key's columns in words a user can act on.
class KeyError : public Error {
public:
    using Error::Error;
};

enum class Type { Null, Integer, Double, Text, Date };

namespace detail {
struct ValueAccess;
}

// One field value: Null, a whole number, a double, a text or a date.
class Value {
public:
    Value() = default;
    Value(std::nullptr_t) {}
    Value(int v) : v_(static_cast<long long>(v)) {}
    Value(long v) : v_(static_cast<long long>(v)) {}
    Value(long long v) : v_(v) {}
    Value(double v) : v_(v) {}
    Value(const char* v) : v_(std::string(v)) {}
    Value(std::string v) : v_(std::move(v)) {}
    Value(std::string_view v) : v_(std::string(v)) {}
    Value(const DateTime& v) : v_(v) {}

    Type type() const;
    bool isNull() const { return v_.index() == 0; }
    // The ordinary text: numbers by regional::numberText, dates as the short date (with the
    // time when there is one), Null as "".
    std::string text() const;
    double toDouble() const;            // Null -> 0; a text that is not a number -> Error
    long long toInt() const;            // rounded like toDouble
    DateTime toDate() const;            // Null -> zero date; text parsed as short or ISO date
    bool operator==(const Value& o) const { return v_ == o.v_; }

    const auto& raw() const { return v_; }

private:
    friend struct detail::ValueAccess;  // reads rows into values in place
    std::variant<std::monostate, long long, double, std::string, DateTime> v_;
};

using Params = std::vector<Value>;

enum class Cursor { ForwardOnly, Static };
enum class Lock { ReadOnly, Optimistic };  // Optimistic: updatable, on a query of one table

class Recordset;

class Connection : public std::enable_shared_from_this<Connection> {
public:
    // Opens an existing file; never creates one. Throws Error when it cannot.
    static std::shared_ptr<Connection> open(const std::string& path);
    // Opens or creates (used only by the tool that makes the supplied database, and tests).
    static std::shared_ptr<Connection> create(const std::string& path);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Runs a statement (or several separated by ";" when params is empty); returns rows changed.
    // A parameter written to a column (insert values, with or without a column list; update
    // set, also "c = c + ?") takes that column's rules: into a date column a date value or a
    // "dd/mm/yyyy" text, kept as ISO text; into a number column a number or numeric text (a
    // non-numeric text throws Error); into a text column any value, numbers as their ordinary
    // text. A parameter compared with a column is converted the same way where it converts.
    long long execute(std::string_view sql, const Params& params = {});
    std::shared_ptr<Recordset> openRecordset(std::string_view sql, const Params& params = {},
                                             Cursor cursor = Cursor::Static,
                                             Lock lock = Lock::ReadOnly);

    void beginTrans();  // nests: an inner one commits or rolls back only its own part
    void commitTrans();  // throws Error when no transaction is open
    void rollbackTrans();  // does nothing when no transaction is open
    bool inTransaction() const;
    // A number that changes from one call to the next only when another connection (another
    // program) has committed to the file in between.
    long long othersVersion();

    const std::string& path() const { return path_; }
    sqlite3* handle() const { return db_; }

    // The dialect translation on its own, for tests and diagnostics.
    static std::string translate(std::string_view sql);

    // The kinds of the columns of a table as the layer sees them, by name (any case):
    // Type::Date, Type::Text, Type::Integer (declared INTEGER) or Type::Double (NUMBER, REAL);
    // Type::Null when there is no such column.
    Type columnType(std::string_view table, std::string_view column);

    struct Cache;  // translated texts, prepared statements, table columns

private:
    Connection(sqlite3* db, std::string path);
    sqlite3* db_ = nullptr;
    std::string path_;
    std::unique_ptr<Cache> cache_;
    friend class Recordset;
};

class Field {
public:
    const std::string& name() const;
    Type type() const;  // declared type of the column; Date for date columns
    const Value& value() const;
    bool isNull() const { return value().isNull(); }
    std::string text() const { return value().text(); }

private:
    friend class Recordset;
    Field(const Recordset* rs, int index) : rs_(rs), index_(index) {}
    const Recordset* rs_;
    int index_;
};

class Recordset {
public:
    Recordset(std::shared_ptr<Connection> conn, std::string_view sql, const Params& params,
              Cursor cursor, Lock lock);
    ~Recordset();
    Recordset(const Recordset&) = delete;
    Recordset& operator=(const Recordset&) = delete;

    bool eof() const;   // past the last row (true at once for an empty result)
    bool bof() const;   // before the first row
    void moveFirst();   // a forward cursor runs its query again; Previous/Last: Static only
    void moveNext();
    void movePrevious();
    void moveLast();
    long long recordCount() const;  // Static: the row count; ForwardOnly: -1

    int fieldCount() const;
    Field field(int index) const;
    Field field(std::string_view name) const;  // any letter case; Error when there is none
    Value operator[](std::string_view name) const { return field(name).value(); }
    Value operator[](int index) const { return field(index).value(); }
    std::vector<std::string> fieldNames() const;

    // Updatable recordsets (Lock::Optimistic on one table):
    void addNew();                                  // a new, empty row becomes current
    void set(std::string_view name, const Value&);  // converts to the column's type or throws
    void update();                                  // writes the new or changed current row
    void cancelUpdate();

    void close();
    bool isOpen() const;

    struct Impl;

private:
    friend class Field;
    std::unique_ptr<Impl> d_;
};

}  // namespace velk::db
