/*
 * Runs SQL on one SQLite connection. A text is translated and analysed once, then stepped
 * statement by statement or, with parameters, run as a kept prepared statement whose values are
 * fitted to the columns they meet. The connection's Cache holds the texts, column lists,
 * statements and transaction depth. A schema change made through execute() clears the column lists
 * and raises tablesRead, which tells the holders of older column data to look again. SQLite
 * failures are turned into exceptions, with separate wording for a held file and a repeated key.
 */
#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/db/internal.h"

namespace velk::db {

namespace {

constexpr int kBusyTimeoutMs = 5000;
// Applies separately to the texts, the statements and the idle statements. A full store is emptied
// whole, not entry by entry.
constexpr size_t kCacheLimit = 512;

// Val(): the number at the start of a text, blanks skipped, 0 when there is none.
void sqlVal(sqlite3_context* ctx, int, sqlite3_value** argv) {
    // Null stays null, while a text without a number gives 0. Numbers come back as doubles,
    // integers included.
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER:
    case SQLITE_FLOAT: sqlite3_result_double(ctx, sqlite3_value_double(argv[0])); return;
    default: break;
    }
    const char* p = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    std::string digits;
    bool point = false, exp = false, any = false;
    for (; p && *p; ++p) {
        const char c = *p;
        // Blanks are skipped within the number too: "1 2 3" gives 123.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') continue;
        if (c >= '0' && c <= '9') {
            digits += c;
            any = true;
        } else if ((c == '+' || c == '-') &&
                   (digits.empty() || digits.back() == 'e')) {
            // A sign counts only at the start or directly after the exponent letter, so "5-3" ends
            // at 5.
            digits += c;
        } else if (c == '.' && !point && !exp) {
            digits += c;
            point = true;
        } else if ((c == 'e' || c == 'E' || c == 'd' || c == 'D') && any && !exp) {
            // "d" is accepted as an exponent letter and stored as "e", which from_chars
            // understands: "1D3" gives 1000. A digit must come first, so "e5" gives 0.
            digits += 'e';
            exp = true;
        } else {
            break;
        }
    }
    // from_chars reads "." whatever LC_NUMERIC says (Qt adopts the user's locale at start-up,
    // and strtod would then stop at the point of "2.5" under a decimal comma).
    double v = 0;
    // Without a digit, as in "-" or ".", v stays 0 and nothing is parsed.
    if (any) {
        while (!digits.empty() && (digits.back() == 'e' || digits.back() == '+' ||
                                   digits.back() == '-'))
            digits.pop_back();  // an exponent without digits ("2e", "2e+") is not one
        const char* first = digits.data();
        const char* last = first + digits.size();
        // from_chars does not accept a leading "+", so either sign is taken off here and a minus
        // is applied at the end. That also gives "-1e999" the negative infinity.
        const bool negative = first != last && *first == '-';
        if (first != last && (*first == '+' || *first == '-')) ++first;
        const auto res = std::from_chars(first, last, v);
        if (res.ec == std::errc::result_out_of_range)  // beyond a double: as strtod gives it
            v = digits.find("e-") != std::string::npos ? 0.0 : HUGE_VAL;
        else if (res.ec != std::errc())
            v = 0;
        if (negative) v = -v;
    }
    sqlite3_result_double(ctx, v);
}

// Byte offset of character `chars` of a UTF-8 text (or its end).
size_t utf8Offset(const unsigned char* s, size_t bytes, long long chars) {
    size_t i = 0;
    while (i < bytes && chars > 0) {
        // Steps over a lead byte, then over the continuation bytes (10xxxxxx) that belong to it,
        // so a character is never cut. In a text of "é" and "1", one character ends at offset 2.
        ++i;
        while (i < bytes && (s[i] & 0xC0) == 0x80) ++i;
        --chars;
    }
    return i;
}

// Counts the bytes that are not continuation bytes, since each character has exactly one of those.
long long utf8Length(const unsigned char* s, size_t bytes) {
    long long n = 0;
    for (size_t i = 0; i < bytes; ++i)
        if ((s[i] & 0xC0) != 0x80) ++n;
    return n;
}

// Serves both velk_left and velk_right. The user data given at registration tells them apart: null
// means left.
void sqlLeftRight(sqlite3_context* ctx, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const bool right = sqlite3_user_data(ctx) != nullptr;
    const unsigned char* s = sqlite3_value_text(argv[0]);
    // Asked after sqlite3_value_text, because that call may convert the value and so change its
    // byte count.
    const size_t bytes = static_cast<size_t>(sqlite3_value_bytes(argv[0]));
    long long n = sqlite3_value_int64(argv[1]);
    // A negative count is treated as 0 and gives an empty text.
    if (n < 0) n = 0;
    size_t from = 0, to = bytes;
    if (right) {
        const long long len = utf8Length(s, bytes);
        // For the right 2 of "Block" the length is 5, so the result starts after 3 characters:
        // "ck". A count of the whole length or more starts at 0, which also keeps len - n from
        // going negative.
        from = n >= len ? 0 : utf8Offset(s, bytes, len - n);
    } else {
        to = utf8Offset(s, bytes, n);
    }
    // The bytes belong to the argument, so SQLITE_TRANSIENT has SQLite take its own copy.
    sqlite3_result_text(ctx, reinterpret_cast<const char*>(s) + from,
                        static_cast<int>(to - from), SQLITE_TRANSIENT);
}

// A value that is not null passes through with its type unchanged. Null becomes the second
// argument or, when there is none, an empty text rather than 0.
void sqlNz(sqlite3_context* ctx, int argc, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) != SQLITE_NULL)
        sqlite3_result_value(ctx, argv[0]);
    else if (argc > 1)
        sqlite3_result_value(ctx, argv[1]);
    else
        sqlite3_result_text(ctx, "", 0, SQLITE_STATIC);
}

// Only numbers are turned into text, by regional::numberText. Text and blobs are handed back as
// they came.
void sqlCStr(sqlite3_context* ctx, int, sqlite3_value** argv) {
    std::string s;
    switch (sqlite3_value_type(argv[0])) {
    case SQLITE_NULL: sqlite3_result_null(ctx); return;
    case SQLITE_INTEGER: s = regional::numberText(static_cast<long long>(sqlite3_value_int64(argv[0]))); break;
    case SQLITE_FLOAT: s = regional::numberText(sqlite3_value_double(argv[0])); break;
    default: sqlite3_result_value(ctx, argv[0]); return;
    }
    sqlite3_result_text(ctx, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
}

void registerFunctions(sqlite3* db) {
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Only the address is used, as a user data that is not null. Being static, it outlives the
    // connections that hold it.
    static int rightTag = 1;
    sqlite3_create_function(db, "velk_val", 1, flags, nullptr, sqlVal, nullptr, nullptr);
    sqlite3_create_function(db, "velk_left", 2, flags, nullptr, sqlLeftRight, nullptr, nullptr);
    sqlite3_create_function(db, "velk_right", 2, flags, &rightTag, sqlLeftRight, nullptr, nullptr);
    sqlite3_create_function(db, "velk_nz", 1, flags, nullptr, sqlNz, nullptr, nullptr);
    sqlite3_create_function(db, "velk_nz", 2, flags, nullptr, sqlNz, nullptr, nullptr);
    sqlite3_create_function(db, "velk_cstr", 1, flags, nullptr, sqlCStr, nullptr, nullptr);
}

// The first token that is not space decides, so execute() calls this for each statement of a text
// and not once for the whole.
bool changesSchema(std::string_view sqlText) {
    const auto toks = sql::tokenize(sqlText);
    for (const auto& t : toks) {
        if (t.kind == sql::Tok::Space) continue;
        return sql::wordIs(t, "CREATE") || sql::wordIs(t, "DROP") || sql::wordIs(t, "ALTER");
    }
    return false;
}

}  // namespace

// Ends in an exception on every path, and callers count on it not returning.
void raiseFailure(int rc, const std::string& msg) {
    // The busy timeout ran out while another program held the file: the user reads what
    // happened and what to do, not SQLite's "database is locked".
    if (heldElsewhere(rc)) throw Error(kInUse);
    // These are extended result codes. They arrive only because openWith turns them on; the plain
    // constraint code would match neither.
    if (rc != SQLITE_CONSTRAINT_UNIQUE && rc != SQLITE_CONSTRAINT_PRIMARYKEY) throw Error(msg);
    // SQLite says "UNIQUE constraint failed: Block.Block_Code, Block.District_Code".
    std::string table, columns;
    const size_t colon = msg.find(": ");
    // The message above yields the table "Block" and the columns "Block_Code and District_Code".
    // Without a colon the loop does not run, table stays empty and the general wording is used.
    size_t at = colon == std::string::npos ? msg.size() : colon + 2;
    int n = 0;
    while (at < msg.size()) {
        size_t end = msg.find(", ", at);
        if (end == std::string::npos) end = msg.size();
        const std::string item = msg.substr(at, end - at);
        const size_t dot = item.find('.');
        if (table.empty()) table = item.substr(0, dot);
        const std::string column = dot == std::string::npos ? item : item.substr(dot + 1);
        columns += (n++ ? " and " : "") + column;
        // Skips the ", " between items. After the last item this lies past the end and stops the
        // loop.
        at = end + 2;
    }
    if (table.empty()) throw KeyError("The row repeats the key of another row and was not saved");
    throw KeyError(table + " already holds a row with this " + columns +
                   ": the row was not saved");
}

// ---- Cache ----------------------------------------------------------------------------------

Connection::Cache::~Cache() {
    for (auto& [text, stmt] : statements) sqlite3_finalize(stmt);
    for (auto& [text, kept] : idle) sqlite3_finalize(kept.stmt);
}

void Connection::Cache::forgetTables() {
    tables.clear();
    // Column pointers kept with the texts point into the tables just cleared. The new number makes
    // targets() find them again before they are used.
    ++tablesRead;
    // Only idle statements can be finalized here. One that is lent out is compared with tablesRead
    // when it is next borrowed.
    for (auto& [text, kept] : idle) sqlite3_finalize(kept.stmt);
    idle.clear();
}

const Connection::Cache::Column* Connection::Cache::Table::find(std::string_view col) const {
    for (const auto& c : columns)
        if (detail::iequals(c.name, col)) return &c;
    return nullptr;
}

// Reads the connection's latest error, so no other SQLite call on this connection may come between
// the failure and this one.
void Connection::Cache::fail() const {
    raiseFailure(sqlite3_extended_errcode(db), sqlite3_errmsg(db));
}

const Connection::Cache::Text& Connection::Cache::text(std::string_view sqlText) {
    auto it = texts.find(sqlText);
    if (it != texts.end()) return *it->second;
    // References returned earlier end here, so a caller should not keep one across calls with
    // other texts.
    if (texts.size() >= kCacheLimit) texts.clear();
    auto t = std::make_unique<Text>();
    t->translated = sql::translate(sqlText);
    t->facts = sql::analyse(t->translated);
    return *texts.emplace(std::string(sqlText), std::move(t)).first->second;
}

const Connection::Cache::Table* Connection::Cache::table(std::string_view name) {
    // The key is in lower case, so "District" and "DISTRICT" share one entry.
    const std::string key = detail::lower(name);
    auto it = tables.find(key);
    if (it != tables.end()) return it->second.get();
    auto t = std::make_unique<Table>();
    sqlite3_stmt* st = nullptr;
    const std::string q = "PRAGMA table_info(" + detail::quoteIdent(name) + ")";
    if (sqlite3_prepare_v2(db, q.c_str(), -1, &st, nullptr) == SQLITE_OK) {
        while (sqlite3_step(st) == SQLITE_ROW) {
            const auto* col = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            const auto* decl = reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
            t->columns.push_back({col ? col : "", detail::kindOfDecl(decl), detail::typeOfDecl(decl)});
        }
    }
    sqlite3_finalize(st);
    t->name = std::string(name);
    const Table* result = t->columns.empty() ? nullptr : t.get();
    // A table without columns is stored too, so the file is not asked again until forgetTables().
    // Later calls return that empty entry, in which find() finds nothing.
    tables.emplace(key, std::move(t));
    return result;
}

const Connection::Cache::Column* Connection::Cache::target(const sql::StatementFacts& f,
                                                            const sql::ParamTarget& p) {
    // A position counts the table's columns from 0 in declared order. One beyond the last column
    // has no target, and its value is then bound unchanged.
    if (p.position >= 0) {
        const Table* t = p.table.empty() ? nullptr : table(p.table);
        if (t && p.position < static_cast<int>(t->columns.size())) return &t->columns[p.position];
        return nullptr;
    }
    if (p.column.empty()) return nullptr;
    if (!p.table.empty()) {
        // The qualifier may be an alias: where the statement names Block as b, "b" leads to Block.
        // Without a matching alias it is taken as the table's own name.
        std::string name = p.table;
        for (const auto& [alias, real] : f.aliases)
            if (detail::iequals(alias, p.table)) name = real;
        const Table* t = table(name);
        return t ? t->find(p.column) : nullptr;
    }
    // For a column without a qualifier, the statement's tables are tried in order and the first
    // that has the column wins.
    for (const auto& name : f.tables)
        if (const Table* t = table(name))
            if (const Column* c = t->find(p.column)) return c;
    return nullptr;
}

namespace {
// SQLite would run a parameter without a value as NULL, so a wrong count is refused before the
// statement runs.
void checkCount(size_t given, int expected) {
    if (static_cast<int>(given) != expected)
        throw Error("The statement takes " + std::to_string(expected) + " parameter value(s), " +
                    std::to_string(given) + " given");
}
}  // namespace

// The targets of a text's "?"s found once, not on every run of it (a fill runs one insert per
// row): they hold until the schema is read again.
const std::vector<const Connection::Cache::Column*>& Connection::Cache::targets(const Text& t) {
    if (t.targetsRead != tablesRead) {
        t.targets.clear();
        // A parameter without a known column still adds a null entry, which keeps entry i in step
        // with parameter i.
        for (const auto& p : t.facts.params) t.targets.push_back(target(t.facts, p));
        t.targetsRead = tablesRead;
    }
    return t.targets;
}

std::vector<Value> Connection::Cache::convert(const Text& t, const Params& params, int expected) {
    checkCount(params.size(), expected);
    const auto& cols = targets(t);
    std::vector<Value> out;
    out.reserve(params.size());
    for (size_t i = 0; i < params.size(); ++i) {
        // Null means the column is unknown, and the value goes through unchanged. Otherwise a
        // value to be stored and a value to be compared follow different conversions.
        const Column* c = i < cols.size() ? cols[i] : nullptr;
        if (!c)
            out.push_back(params[i]);
        else if (t.facts.params[i].write)
            out.push_back(detail::toColumn(params[i], c->kind, c->name));
        else
            out.push_back(detail::forComparison(params[i], c->kind));
    }
    return out;
}

void Connection::Cache::bindConverted(sqlite3_stmt* st, const Text& t, const Params& params,
                                      std::vector<Value>& converted) {
    // The caller keeps both params and converted in place until the statement has been stepped,
    // because values are bound where they lie.
    checkCount(params.size(), sqlite3_bind_parameter_count(st));
    const auto& cols = targets(t);
    auto asIs = [&](size_t i) {
        const Column* c = i < cols.size() ? cols[i] : nullptr;
        return !c || detail::keptAsIs(params[i], c->kind, t.facts.params[i].write);
    };
    size_t changed = 0;
    // Counted in a pass of its own so that the reserve is exact: five values of which two need
    // converting reserve two places.
    for (size_t i = 0; i < params.size(); ++i) changed += asIs(i) ? 0 : 1;
    converted.clear();
    converted.reserve(changed);  // no reallocation below: what is bound stays where it is
    for (size_t i = 0; i < params.size(); ++i) {
        // SQLite numbers parameters from 1.
        const int at = static_cast<int>(i + 1);
        if (asIs(i)) {
            detail::bind(st, at, params[i]);
            continue;
        }
        const Column& c = *cols[i];
        converted.push_back(t.facts.params[i].write ? detail::toColumn(params[i], c.kind, c.name)
                                                    : detail::forComparison(params[i], c.kind));
        detail::bind(st, at, converted.back());
    }
}

sqlite3_stmt* Connection::Cache::prepare(const std::string& translated) {
    sqlite3_stmt* st = nullptr;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, translated.c_str(), static_cast<int>(translated.size()), &st,
                           &tail) != SQLITE_OK) {
        // After a failed prepare st is null and this does nothing, so the error that fail() reads
        // is still the one from the prepare.
        sqlite3_finalize(st);
        fail();
    }
    // SQLite reports success with a null statement when the text holds only blanks or comments.
    if (!st) throw Error("The statement is empty");
    // SQLite compiles just the first statement and points tail at the rest. Anything there but
    // blanks and ";" is refused, since it would otherwise be dropped silently.
    for (; tail && *tail; ++tail) {
        if (!(*tail == ' ' || *tail == '\t' || *tail == '\r' || *tail == '\n' || *tail == ';')) {
            sqlite3_finalize(st);
            throw Error("Only one statement can be run with parameters");
        }
    }
    return st;
}

// A walk that opens the same look-up once per row would otherwise compile it once per row.
Connection::Cache::Idle Connection::Cache::borrow(const std::string& translated) {
    auto it = idle.find(translated);
    if (it == idle.end()) return {prepare(translated), nullptr};
    Idle kept = std::move(it->second);
    // Taken out of the store while in use, so a second walk with the same text gets a statement of
    // its own. giveBack() returns it.
    idle.erase(it);
    if (kept.columns && kept.columns->read != tablesRead) {
        // Prepared before the schema changed (it was running then): its columns may be others.
        sqlite3_finalize(kept.stmt);
        return {prepare(translated), nullptr};
    }
    return kept;
}

void Connection::Cache::giveBack(const std::string& translated, Idle kept) {
    // Reset first: a statement left stepping would hold the file's read lock.
    sqlite3_reset(kept.stmt);
    // A kept statement must not go on referring to the values of the walk that has ended.
    sqlite3_clear_bindings(kept.stmt);
    if (idle.size() >= kCacheLimit) {
        for (auto& [text, other] : idle) sqlite3_finalize(other.stmt);
        idle.clear();
    }
    idle.emplace(translated, std::move(kept));
}

sqlite3_stmt* Connection::Cache::reusable(const std::string& translated) {
    auto it = statements.find(translated);
    if (it != statements.end()) {
        // Reset here as well as after a run, because a run that ended in an exception may have
        // left the statement with old bindings. The statement stays the cache's property, and
        // callers do not finalize it.
        sqlite3_reset(it->second);
        sqlite3_clear_bindings(it->second);
        return it->second;
    }
    if (statements.size() >= kCacheLimit) {
        for (auto& [text, stmt] : statements) sqlite3_finalize(stmt);
        statements.clear();
    }
    sqlite3_stmt* st = prepare(translated);
    statements.emplace(translated, st);
    return st;
}

// ---- Connection -----------------------------------------------------------------------------

Connection::Connection(sqlite3* db, std::string path)
    : db_(db), path_(std::move(path)), cache_(std::make_unique<Cache>(db)) {}

Connection::~Connection() {
    // The statements are finalized first. sqlite3_close_v2 would otherwise keep the database open
    // until the last of them was gone.
    cache_.reset();
    sqlite3_close_v2(db_);
}

namespace {
// A connection serves one thread (the windows' or the reports'), so it needs no mutex.
std::shared_ptr<Connection> openWith(const std::string& path, int flags,
                                     std::shared_ptr<Connection> (*make)(sqlite3*, const std::string&)) {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        // A failed open usually still gives a handle, which carries the message and has to be
        // closed. It is null only when memory ran out.
        std::string msg = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close_v2(db);
        throw Error(msg + ": " + path);
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_busy_timeout(db, kBusyTimeoutMs);
    char* err = nullptr;
    // A whole file on disk after every commit, also on a network share.
    if (sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr,
                     nullptr, &err) != SQLITE_OK) {
        std::string msg = err ? err : sqlite3_errmsg(db);
        // The code and the message are read before the handle is closed, as they are gone with it.
        const int code = sqlite3_extended_errcode(db);
        sqlite3_free(err);
        sqlite3_close_v2(db);
        if (heldElsewhere(code)) throw Error(kInUse);
        throw Error(msg + ": " + path);
    }
    // Functions belong to a single connection, so they are registered before the connection is
    // handed out.
    registerFunctions(db);
    return make(db, path);
}
}  // namespace

std::shared_ptr<Connection> Connection::open(const std::string& path) {
    // Without the create flag, a missing file is an error and not a new empty database.
    return openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, [](sqlite3* db, const std::string& p) {
        return std::shared_ptr<Connection>(new Connection(db, p));
    });
}

std::shared_ptr<Connection> Connection::create(const std::string& path) {
    return openWith(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                    [](sqlite3* db, const std::string& p) {
                        return std::shared_ptr<Connection>(new Connection(db, p));
                    });
}

std::string Connection::translate(std::string_view sqlText) { return sql::translate(sqlText); }

long long Connection::execute(std::string_view sqlText, const Params& params) {
    const Cache::Text& t = cache_->text(sqlText);
    // A text with a "?" but no values does not come this way. It goes to the parameter path, where
    // the count check refuses it.
    if (params.empty() && t.facts.params.empty()) {
        // Possibly several statements, one after the other.
        long long changed = 0;
        const char* p = t.translated.c_str();
        const char* end = p + t.translated.size();
        bool schema = false;
        while (p < end) {
            sqlite3_stmt* st = nullptr;
            const char* tail = nullptr;
            // Each statement is compiled only after the one before has run, so an insert can
            // follow the create of its own table.
            if (sqlite3_prepare_v2(db_, p, static_cast<int>(end - p), &st, &tail) != SQLITE_OK) {
                sqlite3_finalize(st);
                cache_->fail();
            }
            if (!st) break;  // only blanks or ";" left
            schema = schema || changesSchema(sqlite3_sql(st));
            int rc;
            while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE) {
                // Copied before finalize, because SQLite's message buffer can be overwritten by
                // later calls.
                std::string msg = sqlite3_errmsg(db_);
                sqlite3_finalize(st);
                // Earlier statements of the same text may already have changed tables, so the
                // column lists are dropped on failure too.
                if (schema) cache_->forgetTables();
                raiseFailure(rc, msg);
            }
            changed += sqlite3_changes64(db_);
            sqlite3_finalize(st);
            p = tail;
        }
        if (schema) cache_->forgetTables();
        return changed;
    }
    sqlite3_stmt* st = cache_->reusable(t.translated);
    std::vector<Value> converted;
    cache_->bindConverted(st, t, params, converted);
    int rc;
    // Rows are passed over, but the statement has to be stepped to its end for all of its work to
    // be done.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    if (rc != SQLITE_DONE) {
        std::string msg = sqlite3_errmsg(db_);
        sqlite3_reset(st);
        raiseFailure(rc, msg);
    }
    const long long changed = sqlite3_changes64(db_);
    // Reset at once, so that the kept statement holds no lock between runs. Its bindings are
    // cleared because converted ends with this call.
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return changed;
}

std::shared_ptr<Recordset> Connection::openRecordset(std::string_view sqlText, const Params& params,
                                                     Cursor cursor, Lock lock) {
    // The recordset receives a shared pointer to this connection. That requires the connection to
    // be owned by a shared_ptr, as open() and create() arrange.
    return std::make_shared<Recordset>(shared_from_this(), sqlText, params, cursor, lock);
}

void Connection::beginTrans() {
    // Some failures, such as a full disk, make SQLite roll back the whole transaction by itself,
    // and depth would then still count it.
    if (cache_->depth > 0 && sqlite3_get_autocommit(db_)) cache_->depth = 0;  // ended by failure
    // The first call runs BEGIN IMMEDIATE, which takes the write lock now, so waiting for another
    // program happens here and not at the first write. A second call sets SAVEPOINT velk_1 and
    // brings depth to 2.
    const std::string stmt = cache_->depth == 0
                                 ? std::string("BEGIN IMMEDIATE")
                                 : "SAVEPOINT velk_" + std::to_string(cache_->depth);
    if (sqlite3_exec(db_, stmt.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) cache_->fail();
    ++cache_->depth;
}

void Connection::commitTrans() {
    if (sqlite3_get_autocommit(db_)) {
        cache_->depth = 0;
        throw Error("No transaction is active");
    }
    // At depth 2 this releases velk_1, and its changes reach the file only with the outer COMMIT.
    const std::string stmt = cache_->depth <= 1 ? std::string("COMMIT")
                                                : "RELEASE velk_" + std::to_string(cache_->depth - 1);
    if (sqlite3_exec(db_, stmt.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) cache_->fail();
    // Depth can be 0 here when the transaction was begun by a BEGIN run through execute().
    cache_->depth = cache_->depth > 0 ? cache_->depth - 1 : 0;
}

void Connection::rollbackTrans() {
    // No active transaction is not an error here, unlike in commitTrans(), so error handling can
    // call this after SQLite has already rolled back.
    if (sqlite3_get_autocommit(db_)) {
        cache_->depth = 0;
        return;
    }
    if (cache_->depth <= 1) {
        if (sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr) != SQLITE_OK) cache_->fail();
        cache_->depth = 0;
        return;
    }
    const std::string name = "velk_" + std::to_string(cache_->depth - 1);
    // ROLLBACK TO undoes the changes but leaves the savepoint standing. RELEASE removes it, so the
    // next inner beginTrans() can use the name again.
    const std::string stmt = "ROLLBACK TO " + name + "; RELEASE " + name;
    if (sqlite3_exec(db_, stmt.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK) cache_->fail();
    --cache_->depth;
}

// Asks SQLite and not depth, so a BEGIN run through execute() counts as well.
bool Connection::inTransaction() const { return !sqlite3_get_autocommit(db_); }

long long Connection::othersVersion() {
    // SQLite changes this number when another connection commits, not for this connection's own
    // commits. Only two readings from the same connection can be compared.
    return openRecordset("PRAGMA data_version", {}, Cursor::ForwardOnly)->field(0).value().toInt();
}

Type Connection::columnType(std::string_view table, std::string_view column) {
    const Cache::Table* t = cache_->table(table);
    const Cache::Column* c = t ? t->find(column) : nullptr;
    // Null means that the table or column is unknown. A known column whose declaration gives no
    // type is reported as Text.
    if (!c) return Type::Null;
    return c->type == Type::Null ? Type::Text : c->type;
}

}  // namespace velk::db
