/*
 * Runs a query on a statement borrowed from the connection's cache and walks, reads and edits its
 * rows. A Static recordset copies every row at open and returns the statement at once; a
 * ForwardOnly one keeps the statement and reads columns of its current row on demand. Edits gather
 * in a row buffer with a mark per column set, and update writes the marked columns by rowid or as
 * a new row. The move methods save a pending edit first, while close and destruction drop it. A
 * Field is only a pointer to its recordset and a column index, so it must not outlive the
 * recordset.
 */
#include <cstdint>

#include "platform/db/internal.h"

namespace velk::db {

namespace {

const char* const kNoCurrentRow =
    "Either BOF or EOF is True, or the current record has been deleted. Requested operation "
    "requires a current record.";

}  // namespace

struct Recordset::Impl {
    using Columns = Connection::Cache::Columns;
    // With Add, buf is a row the table does not have yet; with Change, it is a copy of the current
    // row with the new values put in.
    enum class Edit { None, Add, Change };

    // Shared ownership keeps the connection alive as long as this object holds statements of it:
    // the destructor's body releases them before the members go.
    std::shared_ptr<Connection> conn;
    Cursor cursor;
    Lock lock;
    std::vector<Value> params;  // bound to stmt; kept while the statement runs
    sqlite3_stmt* stmt = nullptr;
    std::string stmtText;  // what stmt was prepared from: it goes back to the cache under it
    std::shared_ptr<Columns> info;  // the statement's, shared with the cache
    int rowidIndex = -1;  // statement column of the hidden rowid
    std::string table;    // the one table rows are written to; empty: not writable
    bool open = true;

    // Static: every row, read at open, one after the other (row r, column i at r * width + i),
    // in blocks that never move once filled, so that growing costs no copying.
    struct Cells {
        static constexpr size_t kBlock = 2048;  // below malloc's mmap threshold: blocks are reused
        std::vector<std::vector<Value>> blocks;
        size_t size = 0;
        // With blocks of 2048, cell 5000 is slot 904 of block 2.
        Value& operator[](size_t f) { return blocks[f / kBlock][f % kBlock]; }
        const Value& operator[](size_t f) const { return blocks[f / kBlock][f % kBlock]; }
        void push(Value&& v) {
            if (size % kBlock == 0) {
                blocks.emplace_back();
                // Reserving the whole block up front means push_back never reallocates it, so
                // references to its values stay good while rows are added.
                blocks.back().reserve(kBlock);
            }
            blocks.back().push_back(std::move(v));
            ++size;
        }
        void clear() {
            blocks.clear();
            size = 0;
        }
    } cells;
    // One entry per row, parallel to cells, but filled only when the query carries the hidden
    // rowid.
    std::vector<long long> rowids;
    long long rowCount = 0;
    // Runs from -1, before the first row, to rowCount, past the last one. Both ends are valid
    // places to stand but hold no row.
    long long pos = 0;
    size_t width() const { return info->cols.size(); }
    Value& cell(long long row, size_t i) { return cells[static_cast<size_t>(row) * width() + i]; }
    const Value& cell(long long row, size_t i) const {
        return cells[static_cast<size_t>(row) * width() + i];
    }

    // Forward: the statement's current row, its columns read when first asked for.
    bool atEnd = false, emptyResult = false;
    // Mutable because value() is const and fills the columns as they are asked for.
    mutable std::vector<Value> cur;
    // For each column, the value of gen when it was read. gen starts at 1 and these at 0, so
    // nothing counts as read at first.
    mutable std::vector<std::uint32_t> loaded;
    std::uint32_t gen = 1;
    // Also set once a change to a forward row is written: cur then holds the written values, while
    // the statement still has the row as it was fetched.
    bool detached = false;  // the current row is one just added, not the statement's
    long long detachedRowid = 0;

    Edit edit = Edit::None;
    std::vector<Value> buf;
    // Marks the columns set() was called for, even when the new value equals the old one.
    std::vector<char> dirty;
    // The marks each kept writer was prepared for; writer() compares them with dirty before using
    // it again.
    std::vector<char> insMask, updMask;
    sqlite3_stmt* ins = nullptr;
    sqlite3_stmt* upd = nullptr;
    std::vector<std::string> scratch;  // ISO texts of the dates being written

    ~Impl() { release(); }

    // Can run twice, from close and then from the destructor: the pointers are cleared, and
    // finalizing a null statement does nothing.
    void release() {
        giveBack();
        sqlite3_finalize(ins);
        sqlite3_finalize(upd);
        stmt = ins = upd = nullptr;
    }

    // Once returned, the statement may be lent to another recordset, so the pointer is dropped
    // here. info stays, shared with the cache, and still describes the columns.
    void giveBack() {
        if (stmt) conn->cache_->giveBack(stmtText, {stmt, info});
        stmt = nullptr;
    }

    sqlite3* db() const { return conn->db_; }
    // Reads the connection's latest error, so it must be called before anything else is done on
    // that connection.
    [[noreturn]] void fail() const {
        raiseFailure(sqlite3_extended_errcode(db()), sqlite3_errmsg(db()));
    }

    void requireOpen() const {
        if (!open) throw Error("Operation is not allowed when the object is closed.");
    }

    bool fwd() const { return cursor == Cursor::ForwardOnly; }

    // A row being added counts as current. In a forward recordset a detached row does too, even
    // after the query has run out.
    bool eof() const {
        if (edit == Edit::Add) return false;
        if (fwd()) return atEnd && !detached;
        return pos >= rowCount;
    }
    bool bof() const {
        if (edit == Edit::Add) return false;
        // A forward cursor cannot stand before its first row, so only an empty result counts as
        // such.
        if (fwd()) return emptyResult && !detached;
        return pos < 0 || rowCount == 0;
    }

    void step() {
        detached = false;
        const int rc = sqlite3_step(stmt);
        if (rc == SQLITE_ROW) {
            // Raising gen makes every column in cur stale at once, without touching the values,
            // whose storage is reused.
            ++gen;
            return;
        }
        // Set before a failure is thrown, so that later reads find no current row instead of
        // asking a failed statement.
        atEnd = true;
        if (rc != SQLITE_DONE) fail();
    }

    // A pending edit is read first, so callers see values they have set but not yet saved. In a
    // forward recordset the reference points into cur, and reading the same column on a later row
    // overwrites it.
    const Value& value(int i) const {
        const auto k = static_cast<size_t>(i);
        if (edit != Edit::None) return buf[k];
        if (!fwd()) {
            if (pos < 0 || pos >= rowCount) throw Error(kNoCurrentRow);
            return cell(pos, k);
        }
        if (detached) return cur[k];
        if (atEnd) throw Error(kNoCurrentRow);
        if (loaded[k] != gen) {
            detail::readInto(cur[k], stmt, i, info->cols[k].kind);
            loaded[k] = gen;
        }
        return cur[k];
    }

    // The recordset must stand on a row: the position is not checked here, and set() tests eof and
    // bof before calling.
    long long currentRowid() const {
        if (rowidIndex < 0) throw Error("The row cannot be written back: its query is not on one table");
        if (fwd()) return detached ? detachedRowid : sqlite3_column_int64(stmt, rowidIndex);
        return rowids[static_cast<size_t>(pos)];
    }

    // Field names are looked up often (every rs("Name") of a walk): compare case-folded
    // hashes first, the names only on a match.
    static std::uint32_t foldedHash(std::string_view s) {
        // Folds only A to Z, exactly as iequals does. Names that iequals finds equal must hash the
        // same, or lookUp would miss them.
        std::uint32_t h = 2166136261u;
        for (char c : s) {
            const unsigned char u = static_cast<unsigned char>(c);
            h = (h ^ (u >= 'A' && u <= 'Z' ? u | 0x20u : u)) * 16777619u;
        }
        return h;
    }

    static bool sameBytes(const char* a, const char* b, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (a[i] != b[i]) return false;
        return true;
    }

    // Remembers names by the address of their text. An address can later hold another name, so a
    // hit also needs the same length and bytes. The slots belong to info, so later recordsets on
    // the same statement profit from them.
    int indexOf(std::string_view name) const {
        const std::uint64_t key = reinterpret_cast<std::uintptr_t>(name.data()) ^ name.size();
        // The shift by 58 leaves the top six bits of the product, a number from 0 to 63, which is
        // the range of the table.
        const size_t home = (key * 0x9E3779B97F4A7C15ull) >> 58;
        auto& names = info->names;
        Columns::NameSlot* free = nullptr;
        for (size_t probe = 0; probe < 4; ++probe) {
            // Probing wraps around at the end: from home 62 the slots tried are 62, 63, 0 and 1.
            Columns::NameSlot& slot = names[(home + probe) & 63];
            if (slot.ptr == name.data() && slot.text.size() == name.size() &&
                sameBytes(slot.text.data(), name.data(), name.size()))
                return slot.index;
            if (!slot.ptr && !free) free = &slot;
        }
        // Throws for an unknown name before a slot is touched, so failures are not remembered.
        const int i = lookUp(name);
        // With no empty slot among the four, the entry at home is overwritten; that costs only a
        // new look-up for the name it held.
        Columns::NameSlot& slot = free ? *free : names[home];
        slot.ptr = name.data();
        slot.text.assign(name);
        slot.index = i;
        return i;
    }

    int lookUp(std::string_view name) const {
        const std::uint32_t h = foldedHash(name);
        const auto& cols = info->cols;
        // When a query yields two columns of the same name, the first one is found.
        for (size_t i = 0; i < cols.size(); ++i)
            if (cols[i].hash == h && detail::iequals(cols[i].name, name)) return static_cast<int>(i);
        throw Error("Item cannot be found in the collection corresponding to the requested name "
                    "or ordinal: " + std::string(name));
    }

    // The table name is filled in only when the query was opened with a rowid, so it also tells
    // whether rows can be identified.
    void requireWritable() const {
        if (lock != Lock::Optimistic || table.empty())
            throw Error("Current Recordset does not support updating. This may be a limitation "
                        "of the provider, or of the selected locktype.");
    }

    // The statement that writes the dirty columns, kept while the same columns are written.
    sqlite3_stmt* writer(bool insert) {
        // A reference to the member itself, so that the code below replaces ins or upd in place.
        sqlite3_stmt*& st = insert ? ins : upd;
        std::vector<char>& mask = insert ? insMask : updMask;
        if (st && mask == dirty) return st;  // reset after its last run; every mark is bound again
        sqlite3_finalize(st);
        // Cleared before prepare, which may throw: otherwise release would finalize the old
        // statement a second time. The mask is stored only after success.
        st = nullptr;
        std::string text;
        std::string names, marks;
        const auto& cols = info->cols;
        // Uses the table's own column names, not the result's, which may be aliases. Setting
        // columns Code and Name gives ("Code", "Name") VALUES (?, ?) for an insert and "Code" = ?,
        // "Name" = ? for an update.
        for (size_t i = 0; i < cols.size(); ++i) {
            if (!dirty[i]) continue;
            if (insert) {
                names += (names.empty() ? "" : ", ") + detail::quoteIdent(cols[i].origin);
                marks += marks.empty() ? "?" : ", ?";
            } else {
                names += (names.empty() ? "" : ", ") + detail::quoteIdent(cols[i].origin) + " = ?";
            }
        }
        // A new row with nothing set needs DEFAULT VALUES, as SQL has no empty column list.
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
        // Sized before the first bind: the statement points into these strings, so they must not
        // move until it has run.
        scratch.resize(info->cols.size());
        // Walks the columns in the same order as writer(), so the nth dirty column meets the nth
        // mark. The rowid comes last, after the SET list.
        for (size_t i = 0; i < info->cols.size(); ++i)
            if (dirty[i]) detail::bind(st, ++n, buf[i], &scratch[i]);
        if (!insert) sqlite3_bind_int64(st, ++n, rowid);
        const int rc = sqlite3_step(st);
        if (rc != SQLITE_DONE) {
            // Copied before the reset, since the message belongs to the connection and later calls
            // on it may replace it.
            std::string msg = sqlite3_errmsg(db());
            sqlite3_reset(st);
            raiseFailure(rc, msg);
        }
        sqlite3_reset(st);
    }

    // If the write throws, edit and buf stay as they were: the caller can correct a value and try
    // again, or call cancelUpdate. Until then each move tries the write again and fails with it.
    void update() {
        if (edit == Edit::None) return;
        if (edit == Edit::Add) {
            runWriter(writer(true), 0, true);
            // Must be read straight after the insert, before another one on this connection
            // replaces it.
            const long long rowid = sqlite3_last_insert_rowid(db());
            // The new row stands in front of the query without moving it, so the next moveNext
            // goes on from the row the statement had reached.
            if (fwd()) {
                cur = std::move(buf);
                detached = true;
                detachedRowid = rowid;
            } else {
                for (auto& v : buf) cells.push(std::move(v));
                rowids.push_back(rowid);
                // The row goes to the end, whatever order the query asked for: with three rows it
                // gets index 3 and the count becomes 4.
                pos = rowCount++;
            }
        } else {
            const long long rowid = currentRowid();
            bool any = false;
            for (char d : dirty) any = any || d;
            if (any) runWriter(writer(false), rowid, false);
            if (fwd()) {
                cur = std::move(buf);
                if (!detached) {
                    detached = true;
                    detachedRowid = rowid;
                }
            } else {
                for (size_t i = 0; i < buf.size(); ++i) cell(pos, i) = std::move(buf[i]);
            }
        }
        edit = Edit::None;
    }

    // Must come before any change of position, because the update writes to the row the recordset
    // stands on. If saving throws, the move does not happen.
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
    // A copy, because t belongs to the cache and serves every recordset opened with the same text.
    std::string text = t.translated;
    const bool withRowid = lock == Lock::Optimistic && !t.facts.singleTable.empty();
    // Puts the rowid behind the selected columns, so that their indexes do not shift: SELECT a, b
    // FROM t becomes SELECT a, b , rowid FROM t.
    if (withRowid) text.insert(t.facts.fromOffset, ", rowid ");
    Connection::Cache::Idle kept = cache.borrow(text);
    // Stored in d right away: if a later step throws, the destructor of Impl still gives the
    // statement back.
    d.stmt = kept.stmt;
    d.stmtText = std::move(text);
    // The converted values go into d.params before binding, because bind leaves texts where they
    // are and SQLite reads them from there at each step. Dates are copied, as no scratch is
    // passed.
    d.params = cache.convert(t, params, sqlite3_bind_parameter_count(d.stmt));
    for (size_t i = 0; i < d.params.size(); ++i)
        detail::bind(d.stmt, static_cast<int>(i + 1), d.params[i]);

    int n = sqlite3_column_count(d.stmt);
    if (withRowid) {
        // Takes the rowid out of the count, so it never shows up as a field: of three statement
        // columns, index 2 is the rowid and n becomes 2.
        d.rowidIndex = --n;
        d.table = t.facts.singleTable;
    }
    d.info = std::move(kept.columns);
    // A statement used before brings its columns along; only a fresh one is asked for names and
    // declarations.
    if (!d.info) {
        d.info = std::make_shared<Impl::Columns>();
        d.info->read = cache.tablesRead;
        d.info->cols.reserve(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const char* decl = sqlite3_column_decltype(d.stmt, i);
            const char* origin = sqlite3_column_origin_name(d.stmt, i);
            const char* name = sqlite3_column_name(d.stmt, i);
            d.info->cols.push_back({name, detail::kindOfDecl(decl), detail::typeOfDecl(decl),
                                    origin ? origin : "", Impl::foldedHash(name)});
        }
    }

    if (d.fwd()) {
        d.cur.resize(static_cast<size_t>(n));
        d.loaded.assign(static_cast<size_t>(n), 0);
        // Goes to the first row at once, so eof() is right before any move is made.
        d.step();
        d.emptyResult = d.atEnd;
        return;
    }
    int rc;
    while ((rc = sqlite3_step(d.stmt)) == SQLITE_ROW) {
        for (int i = 0; i < n; ++i)
            d.cells.push(detail::read(d.stmt, i, d.info->cols[static_cast<size_t>(i)].kind));
        ++d.rowCount;
        if (withRowid) d.rowids.push_back(sqlite3_column_int64(d.stmt, d.rowidIndex));
    }
    // Has to come before giveBack, whose reset could disturb the error that fail() reads.
    if (rc != SQLITE_DONE) d.fail();
    // All rows are in cells by now. Returning the statement ends its read of the file, so a Static
    // recordset does not hold the file while it is walked.
    d.giveBack();
}

// Defined here because destroying the unique_ptr needs the complete Impl, which the header only
// declares.
Recordset::~Recordset() = default;

bool Recordset::eof() const {
    d_->requireOpen();
    return d_->eof();
}

bool Recordset::bof() const {
    d_->requireOpen();
    return d_->bof();
}

// On an empty result a Static recordset throws, while a forward one runs its query again and ends
// up at eof without an error.
void Recordset::moveFirst() {
    Impl& d = *d_;
    d.beforeMove();
    if (d.fwd()) {
        // A forward cursor starts its query again.
        sqlite3_reset(d.stmt);
        // The reset keeps the bound parameters, so the query runs with the same values, but it may
        // find rows changed since the last run.
        d.atEnd = false;
        d.step();
        d.emptyResult = d.atEnd;
        return;
    }
    if (d.rowCount == 0) throw Error(kNoCurrentRow);
    d.pos = 0;
}

void Recordset::moveNext() {
    Impl& d = *d_;
    d.beforeMove();
    if (d.eof()) throw Error(kNoCurrentRow);
    // Static may step onto rowCount, which is eof; the next call throws. A finished forward
    // statement must not be stepped again, as SQLite would start it from the beginning.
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
    // From eof this lands on the last row, and from row 0 on -1, where bof() becomes true and a
    // further call throws.
    --d.pos;
}

void Recordset::moveLast() {
    Impl& d = *d_;
    d.beforeMove();
    if (d.fwd()) throw Error("The rowset does not support fetching backward.");
    if (d.rowCount == 0) throw Error(kNoCurrentRow);
    d.pos = d.rowCount - 1;
}

long long Recordset::recordCount() const {
    d_->requireOpen();
    // Rows added are counted once update has written them, not while they are still being filled
    // in.
    return d_->fwd() ? -1 : d_->rowCount;
}

int Recordset::fieldCount() const {
    d_->requireOpen();
    return static_cast<int>(d_->info->cols.size());
}

Field Recordset::field(int index) const {
    d_->requireOpen();
    if (index < 0 || index >= static_cast<int>(d_->info->cols.size()))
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
    for (const auto& c : d_->info->cols) names.push_back(c.name);
    return names;
}

void Recordset::addNew() {
    Impl& d = *d_;
    d.requireOpen();
    d.requireWritable();
    d.update();
    d.edit = Impl::Edit::Add;
    // Reuses the buffer when it has the right size. Its values may have been moved from by an
    // earlier update, so each one is set to Null.
    if (d.buf.size() == d.info->cols.size())
        for (auto& v : d.buf) v = Value();
    else
        d.buf.assign(d.info->cols.size(), Value());
    d.dirty.assign(d.info->cols.size(), 0);
}

void Recordset::set(std::string_view name, const Value& v) {
    Impl& d = *d_;
    d.requireOpen();
    d.requireWritable();
    const int i = d.indexOf(name);
    const auto& col = d.info->cols[static_cast<size_t>(i)];
    if (col.origin.empty())
        throw Error("Field " + col.name + " is not a column of " + d.table + " and cannot be set");
    // Converted before any state changes, so a value the column refuses leaves the row and a
    // pending edit as they were.
    Value converted = detail::toColumn(v, col.kind, col.name);
    if (d.edit == Impl::Edit::None) {
        if (d.eof() || d.bof()) throw Error(kNoCurrentRow);
        d.currentRowid();  // refuses a row that cannot be written back, before it is changed
        d.buf.clear();
        // Copies the whole row while edit is still None; after the switch to Change, value() would
        // read from buf itself.
        for (size_t k = 0; k < d.info->cols.size(); ++k) d.buf.push_back(d.value(static_cast<int>(k)));
        d.dirty.assign(d.info->cols.size(), 0);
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
    // Enough to discard the edit, as buf is read only while one is pending. After a cancelled
    // addNew the row that was current before is current again.
    d_->edit = Impl::Edit::None;
}

// Drops a pending edit without writing it. The column list is kept, so names can still be read
// through existing Field objects, whereas reading a value throws.
void Recordset::close() {
    Impl& d = *d_;
    d.edit = Impl::Edit::None;
    d.release();
    d.cells.clear();
    d.rowids.clear();
    d.rowCount = 0;
    d.open = false;
}

bool Recordset::isOpen() const { return d_->open; }

// ---- Field ----------------------------------------------------------------------------------

const std::string& Field::name() const { return rs_->d_->info->cols[static_cast<size_t>(index_)].name; }

Type Field::type() const {
    const auto& c = rs_->d_->info->cols[static_cast<size_t>(index_)];
    if (c.declType != Type::Null) return c.declType;
    // An expression: the type of what it yields (the first value that is there).
    const Recordset::Impl& d = *rs_->d_;
    // Looks down the column for the first value that is not Null: Null, Null, 5 gives Integer.
    // Each call scans again, so a long column of Nulls is walked in full every time.
    if (!d.fwd()) {
        for (long long r = 0; r < d.rowCount; ++r)
            if (!d.cell(r, static_cast<size_t>(index_)).isNull())
                return d.cell(r, static_cast<size_t>(index_)).type();
        return Type::Null;
    }
    // A forward recordset has only its current row to go by, so the answer can differ from row to
    // row. The test comes first because value() throws where there is no row.
    if (d.eof() || d.bof()) return Type::Null;
    return d.value(index_).type();
}

const Value& Field::value() const {
    rs_->d_->requireOpen();
    return rs_->d_->value(index_);
}

}  // namespace velk::db
