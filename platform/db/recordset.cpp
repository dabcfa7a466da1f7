#include <cstdint>

#include "platform/db/internal.h"

namespace velk::db {

namespace {

const char* const kNoCurrentRow =
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
    "requires a current record.";

}  // namespace

struct Recordset::Impl {
    struct Col {
        std::string name;
        detail::Kind kind;
        Type declType;
        std::string origin;  // the table column behind it; empty for an expression
    };
    enum class Edit { None, Add, Change };

    std::shared_ptr<Connection> conn;
    Cursor cursor;
    Lock lock;
    std::vector<Value> params;  // bound to stmt; kept while the statement runs
    sqlite3_stmt* stmt = nullptr;
    std::vector<Col> cols;
    int rowidIndex = -1;  // statement column of the hidden rowid
    std::string table;    // the one table rows are written to; empty: not writable
    bool open = true;

    // Static: every row, read at open.
    std::vector<std::vector<Value>> rows;
    std::vector<long long> rowids;
    long long pos = 0;

    // Forward: the statement's current row, its columns read when first asked for.
    bool atEnd = false, emptyResult = false;
    mutable std::vector<Value> cur;
    mutable std::vector<std::uint32_t> loaded;
    std::uint32_t gen = 1;
    bool detached = false;  // the current row is one just added, not the statement's
    long long detachedRowid = 0;

    Edit edit = Edit::None;
    std::vector<Value> buf;
    std::vector<char> dirty;
    std::vector<char> insMask, updMask;
    sqlite3_stmt* ins = nullptr;
    sqlite3_stmt* upd = nullptr;

    ~Impl() { release(); }

    void release() {
        sqlite3_finalize(stmt);
        sqlite3_finalize(ins);
        sqlite3_finalize(upd);
        stmt = ins = upd = nullptr;
    }

    sqlite3* db() const { return conn->db_; }
    [[noreturn]] void fail() const { throw Error(sqlite3_errmsg(db())); }

    void requireOpen() const {
        if (!open) throw Error("Operation is not allowed when the object is closed.");
    }

    bool fwd() const { return cursor == Cursor::ForwardOnly; }

    bool eof() const {
        if (edit == Edit::Add) return false;
        if (fwd()) return atEnd && !detached;
        return pos >= static_cast<long long>(rows.size());
    }
    bool bof() const {
        if (edit == Edit::Add) return false;
        if (fwd()) return emptyResult && !detached;
        return pos < 0 || rows.empty();
    }

    void step() {
        detached = false;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            ++gen;
            return;
        }
        atEnd = true;
        if (rc != SQLITE_DONE) fail();
    }

    const Value& value(int i) const {
        if (edit != Edit::None) return buf[static_cast<size_t>(i)];
        if (eof() || bof()) throw Error(kNoCurrentRow);
        if (!fwd()) return rows[static_cast<size_t>(pos)][static_cast<size_t>(i)];
        auto& l = loaded[static_cast<size_t>(i)];
        if (l != gen && !detached) {
            cur[static_cast<size_t>(i)] = detail::read(stmt, i, cols[static_cast<size_t>(i)].kind);
            l = gen;
        }
        return cur[static_cast<size_t>(i)];
    }

    long long currentRowid() const {
        if (rowidIndex < 0) throw Error("The row cannot be written back: its query is not on one table");
        if (fwd()) return detached ? detachedRowid : sqlite3_column_int64(stmt, rowidIndex);
        return rowids[static_cast<size_t>(pos)];
    }

    int indexOf(std::string_view name) const {
        for (size_t i = 0; i < cols.size(); ++i)
            if (detail::iequals(cols[i].name, name)) return static_cast<int>(i);
        throw Error("Item cannot be found in the collection corresponding to the requested name "
                    "or ordinal: " + std::string(name));
    }

    void requireWritable() const {
        if (lock != Lock::Optimistic || table.empty())
            throw Error("Current Recordset does not support updating. This may be a limitation "
                        "of the provider, or of the selected locktype.");
    }

    // The statement that writes the dirty columns, kept while the same columns are written.
    sqlite3_stmt* writer(bool insert) {
        sqlite3_stmt*& st = insert ? ins : upd;
        std::vector<char>& mask = insert ? insMask : updMask;
        if (st && mask == dirty) {
            sqlite3_reset(st);
            sqlite3_clear_bindings(st);
            return st;
        }
        sqlite3_finalize(st);
        st = nullptr;
        std::string text;
        std::string names, marks;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (!dirty[i]) continue;
            if (insert) {
                names += (names.empty() ? "" : ", ") + detail::quoteIdent(cols[i].origin);
                marks += marks.empty() ? "?" : ", ?";
            } else {
                names += (names.empty() ? "" : ", ") + detail::quoteIdent(cols[i].origin) + " = ?";
            }
        }
        if (insert)
            text = names.empty() ? "INSERT INTO " + detail::quoteIdent(table) + " DEFAULT VALUES"
                                 : "INSERT INTO " + detail::quoteIdent(table) + " (" + names +
                                       ") VALUES (" + marks + ")";
        else
            text = "UPDATE " + detail::quoteIdent(table) + " SET " + names + " WHERE rowid = ?";
        st = conn->cache_->prepare(text);
        mask = dirty;
        return st;
    }

    void runWriter(sqlite3_stmt* st, long long rowid, bool insert) {
        int n = 0;
        for (size_t i = 0; i < cols.size(); ++i)
            if (dirty[i]) detail::bind(st, ++n, buf[i]);
        if (!insert) sqlite3_bind_int64(st, ++n, rowid);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) {
            std::string msg = sqlite3_errmsg(db());
            sqlite3_reset(st);
            throw Error(msg);
        }
        sqlite3_reset(st);
    }

    void update() {
        if (edit == Edit::None) return;
        if (edit == Edit::Add) {
            runWriter(writer(true), 0, true);
            const long long rowid = sqlite3_last_insert_rowid(db());
            if (fwd()) {
                cur = buf;
                detached = true;
                detachedRowid = rowid;
            } else {
                rows.push_back(buf);
                rowids.push_back(rowid);
                pos = static_cast<long long>(rows.size()) - 1;
            }
        } else {
            const long long rowid = currentRowid();
            bool any = false;
            for (char d : dirty) any = any || d;
            if (any) runWriter(writer(false), rowid, false);
            if (fwd()) {
                cur = buf;
                if (!detached) {
                    detached = true;
                    detachedRowid = rowid;
                }
            } else {
                rows[static_cast<size_t>(pos)] = buf;
            }
        }
        edit = Edit::None;
    }

    void beforeMove() {
        requireOpen();
        update();  // a pending change is saved when the row is left
    }
};

Recordset::Recordset(std::shared_ptr<Connection> conn, std::string_view sqlText,
                     const Params& params, Cursor cursor, Lock lock)
    : d_(std::make_unique<Impl>()) {
    Impl& d = *d_;
    d.conn = std::move(conn);
    d.cursor = cursor;
    d.lock = lock;
    auto& cache = *d.conn->cache_;
    const Connection::Cache::Text& t = cache.text(sqlText);
    std::string text = t.translated;
    const bool withRowid = lock == Lock::Optimistic && !t.facts.singleTable.empty();
    if (withRowid) text.insert(t.facts.fromOffset, ", rowid ");
    d.stmt = cache.prepare(text);
    d.params = cache.convert(t, params, sqlite3_bind_parameter_count(d.stmt));
    for (size_t i = 0; i < d.params.size(); ++i)
        detail::bind(d.stmt, static_cast<int>(i + 1), d.params[i]);

    int n = sqlite3_column_count(d.stmt);
    if (withRowid) {
        d.rowidIndex = --n;
        d.table = t.facts.singleTable;
    }
    d.cols.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const char* decl = sqlite3_column_decltype(d.stmt, i);
        const char* origin = sqlite3_column_origin_name(d.stmt, i);
        d.cols.push_back({sqlite3_column_name(d.stmt, i), detail::kindOfDecl(decl),
                          detail::typeOfDecl(decl), origin ? origin : ""});
    }

    if (d.fwd()) {
        d.cur.resize(static_cast<size_t>(n));
        d.loaded.assign(static_cast<size_t>(n), 0);
        d.step();
        d.emptyResult = d.atEnd;
        return;
    }
    int rc;
    while ((rc = sqlite3_step(d.stmt)) == SQLITE_ROW) {
        std::vector<Value> row;
        row.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) row.push_back(detail::read(d.stmt, i, d.cols[static_cast<size_t>(i)].kind));
        d.rows.push_back(std::move(row));
        if (withRowid) d.rowids.push_back(sqlite3_column_int64(d.stmt, d.rowidIndex));
    }
    if (rc != SQLITE_DONE) d.fail();
    sqlite3_finalize(d.stmt);
    d.stmt = nullptr;
}

Recordset::~Recordset() = default;

bool Recordset::eof() const {
    d_->requireOpen();
    return d_->eof();
}

bool Recordset::bof() const {
    d_->requireOpen();
    return d_->bof();
}

void Recordset::moveFirst() {
    Impl& d = *d_;
    d.beforeMove();
    if (d.fwd()) {
        // A forward cursor starts its query again.
        sqlite3_reset(d.stmt);
        d.atEnd = false;
        d.step();
        d.emptyResult = d.atEnd;
        return;
    }
    if (d.rows.empty()) throw Error(kNoCurrentRow);
    d.pos = 0;
}

void Recordset::moveNext() {
    Impl& d = *d_;
    d.beforeMove();
    if (d.eof()) throw Error(kNoCurrentRow);
    if (!d.fwd())
        ++d.pos;
    else if (d.atEnd)
        d.detached = false;  // the row just added was the last one; a finished query stays so
    else
        d.step();
}

void Recordset::movePrevious() {
    Impl& d = *d_;
    d.beforeMove();
    if (d.fwd()) throw Error("The rowset does not support fetching backward.");
    if (d.bof()) throw Error(kNoCurrentRow);
    --d.pos;
}

void Recordset::moveLast() {
    Impl& d = *d_;
    d.beforeMove();
    if (d.fwd()) throw Error("The rowset does not support fetching backward.");
    if (d.rows.empty()) throw Error(kNoCurrentRow);
    d.pos = static_cast<long long>(d.rows.size()) - 1;
}

long long Recordset::recordCount() const {
    d_->requireOpen();
    return d_->fwd() ? -1 : static_cast<long long>(d_->rows.size());
}

int Recordset::fieldCount() const {
    d_->requireOpen();
    return static_cast<int>(d_->cols.size());
}

Field Recordset::field(int index) const {
    d_->requireOpen();
    if (index < 0 || index >= static_cast<int>(d_->cols.size()))
        throw Error("Item cannot be found in the collection corresponding to the requested name "
                    "or ordinal: " + std::to_string(index));
    return Field(this, index);
}

Field Recordset::field(std::string_view name) const {
    d_->requireOpen();
    return Field(this, d_->indexOf(name));
}

std::vector<std::string> Recordset::fieldNames() const {
    d_->requireOpen();
    std::vector<std::string> names;
    for (const auto& c : d_->cols) names.push_back(c.name);
    return names;
}

void Recordset::addNew() {
    Impl& d = *d_;
    d.requireOpen();
    d.requireWritable();
    d.update();
    d.edit = Impl::Edit::Add;
    d.buf.assign(d.cols.size(), Value());
    d.dirty.assign(d.cols.size(), 0);
}

void Recordset::set(std::string_view name, const Value& v) {
    Impl& d = *d_;
    d.requireOpen();
    d.requireWritable();
    const int i = d.indexOf(name);
    const auto& col = d.cols[static_cast<size_t>(i)];
    if (col.origin.empty())
        throw Error("Field " + col.name + " is not a column of " + d.table + " and cannot be set");
    Value converted = detail::toColumn(v, col.kind, col.name);
    if (d.edit == Impl::Edit::None) {
        if (d.eof() || d.bof()) throw Error(kNoCurrentRow);
        d.currentRowid();  // refuses a row that cannot be written back, before it is changed
        d.buf.clear();
        for (size_t k = 0; k < d.cols.size(); ++k) d.buf.push_back(d.value(static_cast<int>(k)));
        d.dirty.assign(d.cols.size(), 0);
        d.edit = Impl::Edit::Change;
    }
    d.buf[static_cast<size_t>(i)] = std::move(converted);
    d.dirty[static_cast<size_t>(i)] = 1;
}

void Recordset::update() {
    d_->requireOpen();
    d_->update();
}

void Recordset::cancelUpdate() {
    d_->requireOpen();
    d_->edit = Impl::Edit::None;
}

void Recordset::close() {
    Impl& d = *d_;
    d.edit = Impl::Edit::None;
    d.release();
    d.rows.clear();
    d.rowids.clear();
    d.open = false;
}

bool Recordset::isOpen() const { return d_->open; }

// ---- Field ----------------------------------------------------------------------------------

const std::string& Field::name() const { return rs_->d_->cols[static_cast<size_t>(index_)].name; }

Type Field::type() const {
    const auto& c = rs_->d_->cols[static_cast<size_t>(index_)];
    if (c.declType != Type::Null) return c.declType;
    // An expression: the type of what it yields (the first value that is there).
    const Recordset::Impl& d = *rs_->d_;
    if (!d.fwd()) {
        for (const auto& row : d.rows)
            if (!row[static_cast<size_t>(index_)].isNull()) return row[static_cast<size_t>(index_)].type();
        return Type::Null;
    }
    if (d.eof() || d.bof()) return Type::Null;
    return d.value(index_).type();
}

const Value& Field::value() const {
    rs_->d_->requireOpen();
    return rs_->d_->value(index_);
}

}  // namespace velk::db
