// The database layer against plain SQLite in the same run: walking 100,000 rows of a ten-column
// table through a forward recordset against a bare sqlite3_step loop, and adding 10,000 rows
// through an updatable recordset against a prepared INSERT, both inside one transaction.
// Prints the ratios at the end.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/db/db.h"
#include "ratios.h"

using namespace velk::db;

namespace {

constexpr int kWalkRows = 100000;
constexpr int kInsertRows = 10000;
// The same names in the same order as in kCreate. The inserts that fill Walk and AddRaw name no
// columns and rely on that order, so a change here has to be made there and in the inserts too.
const char* const kColumns[] = {"Group_Code", "Group_Name", "MMem",   "WMem",   "FormDate",
                                "Leader",     "AcBal",      "Rate",   "Remark", "SavAcDt"};
const char* const kCreate =
    "(Group_Code TEXT COLLATE NOCASE, Group_Name TEXT COLLATE NOCASE, MMem NUMBER, WMem NUMBER, "
    "FormDate DATE, Leader TEXT COLLATE NOCASE, AcBal NUMBER, Rate REAL, Remark TEXT COLLATE "
    "NOCASE, SavAcDt DATE)";

// Three tables of one shape: Walk is filled once and then only read, while AddRs and AddRaw take
// the added rows, one for the layer and one for plain SQLite.
struct Fixture {
    std::string path;
    std::shared_ptr<Connection> conn;

    Fixture() {
        path = "/tmp/velk_bench_db_" + std::to_string(::getpid()) + ".db";
        std::remove(path.c_str());
        conn = Connection::create(path);
        conn->execute(std::string("create table Walk ") + kCreate);
        conn->execute(std::string("create table AddRs ") + kCreate);
        conn->execute(std::string("create table AddRaw ") + kCreate);
        // One transaction for all the rows; otherwise each insert would be a commit of its own,
        // with its own wait for the disk.
        conn->beginTrans();
        for (int i = 0; i < kWalkRows; ++i) {
            // Row 13 holds MMem 13, WMem 13, FormDate 2007-02-14 and AcBal 136.5. Every third row,
            // from row 0, has a null Remark, so the walks meet nulls as well as texts, numbers and
            // dates.
            conn->execute("insert into Walk values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                          {"0101" + std::to_string(i), "Group " + std::to_string(i), i % 20,
                           i % 15, DateTime{2007, 1 + i % 12, 1 + i % 28}, "Leader name",
                           i * 10.5, 0.25, i % 3 ? Value("Deposit") : Value(),
                           DateTime{2008, 1 + i % 12, 1 + i % 28}});
        }
        conn->commitTrans();
    }
    ~Fixture() {
        // Lets go of the connection before its file is removed.
        conn.reset();
        std::remove(path.c_str());
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

// Finds each field by its name, 1,000,000 lookups in a walk; the gap to WalkRecordsetByIndex is
// what the names cost.
void WalkRecordsetByName(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        auto rs = f.conn->openRecordset("select * from Walk", {}, Cursor::ForwardOnly);
        size_t sink = 0;
        // The sum has no meaning; it makes each value count as used, so that the compiler cannot
        // drop the reads.
        for (; !rs->eof(); rs->moveNext())
            for (const char* c : kColumns) sink += rs->field(c).value().raw().index();
        benchmark::DoNotOptimize(sink);
    }
}

void WalkRecordsetByIndex(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        auto rs = f.conn->openRecordset("select * from Walk", {}, Cursor::ForwardOnly);
        size_t sink = 0;
        // Read once before the walk, so that the loop times only the fields and the moves.
        const int n = rs->fieldCount();
        for (; !rs->eof(); rs->moveNext())
            for (int i = 0; i < n; ++i) sink += rs->field(i).value().raw().index();
        benchmark::DoNotOptimize(sink);
    }
}

// The baseline reads through the same connection handle and prepares its statement in each
// iteration, as the recordset walks open theirs.
void WalkSqlite(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(f.conn->handle(), "select * from Walk", -1, &st, nullptr);
        size_t sink = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int i = 0; i < 10; ++i) {
                // The stored type can differ from row to row in one column: AcBal is NUMBER, so
                // SQLite keeps row 1's 10.5 as a float but row 2's 21.0 as an integer. Nulls fall
                // to the default and add nothing.
                switch (sqlite3_column_type(st, i)) {
                case SQLITE_INTEGER: sink += static_cast<size_t>(sqlite3_column_int64(st, i)); break;
                case SQLITE_FLOAT: sink += static_cast<size_t>(sqlite3_column_double(st, i)); break;
                case SQLITE_TEXT:
                    sink += reinterpret_cast<const char*>(sqlite3_column_text(st, i))[0];
                    sink += static_cast<size_t>(sqlite3_column_bytes(st, i));
                    break;
                default: break;
                }
            }
        }
        sqlite3_finalize(st);
        benchmark::DoNotOptimize(sink);
    }
}

void AddRecordset(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        // Empties the table off the clock, so that each iteration adds to a table of no rows.
        state.PauseTiming();
        f.conn->execute("delete from AddRs");
        state.ResumeTiming();
        f.conn->beginTrans();
        // The condition is never true: the recordset knows the table's columns but has no rows to
        // read, and serves only for adding.
        auto rs = f.conn->openRecordset("select * from AddRs where 1=0", {}, Cursor::Static,
                                        Lock::Optimistic);
        for (int i = 0; i < kInsertRows; ++i) {
            // Sets all ten columns to what AddSqlite binds for the same i, so both sides store
            // equal rows: i = 21 gives MMem 1, WMem 6 and AcBal 220.5. Change the values in both
            // places or the ratio compares different work.
            rs->addNew();
            rs->set("Group_Code", "0101" + std::to_string(i));
            rs->set("Group_Name", "Group " + std::to_string(i));
            rs->set("MMem", i % 20);
            rs->set("WMem", i % 15);
            rs->set("FormDate", DateTime{2007, 12, 14});
            rs->set("Leader", "Leader name");
            rs->set("AcBal", i * 10.5);
            rs->set("Rate", 0.25);
            rs->set("Remark", "Deposit");
            rs->set("SavAcDt", DateTime{2008, 1, 5});
            rs->update();
        }
        f.conn->commitTrans();
    }
}

void AddSqlite(benchmark::State& state) {
    auto& f = fixture();
    for (auto _ : state) {
        state.PauseTiming();
        f.conn->execute("delete from AddRaw");
        state.ResumeTiming();
        sqlite3* db = f.conn->handle();
        // Begins and commits on the raw handle, so the layer's own transaction calls stay out of
        // the baseline.
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
        sqlite3_stmt* st = nullptr;
        // Prepared once for all the rows, so its parsing is hardly felt in the time.
        sqlite3_prepare_v2(db, "insert into AddRaw values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)", -1,
                           &st, nullptr);
        for (int i = 0; i < kInsertRows; ++i) {
            const std::string code = "0101" + std::to_string(i);
            const std::string name = "Group " + std::to_string(i);
            // SQLITE_STATIC spares a copy; code and name live until the end of the pass, after the
            // step that reads them.
            sqlite3_bind_text(st, 1, code.c_str(), static_cast<int>(code.size()), SQLITE_STATIC);
            sqlite3_bind_text(st, 2, name.c_str(), static_cast<int>(name.size()), SQLITE_STATIC);
            sqlite3_bind_int(st, 3, i % 20);
            sqlite3_bind_int(st, 4, i % 15);
            // A DATE column prefers numbers, but a text with dashes is not one, so SQLite stores
            // it as the text it is.
            sqlite3_bind_text(st, 5, "2007-12-14", 10, SQLITE_STATIC);
            sqlite3_bind_text(st, 6, "Leader name", 11, SQLITE_STATIC);
            sqlite3_bind_double(st, 7, i * 10.5);
            sqlite3_bind_double(st, 8, 0.25);
            sqlite3_bind_text(st, 9, "Deposit", 7, SQLITE_STATIC);
            sqlite3_bind_text(st, 10, "2008-01-05", 10, SQLITE_STATIC);
            sqlite3_step(st);
            // A statement that has been stepped takes no new bindings until it is reset.
            sqlite3_reset(st);
        }
        sqlite3_finalize(st);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    }
}

// With no fixed iteration count the reported names are the bare function names, which the pairs in
// main repeat.
BENCHMARK(WalkSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkRecordsetByIndex)->Unit(benchmark::kMillisecond);
BENCHMARK(WalkRecordsetByName)->Unit(benchmark::kMillisecond);
BENCHMARK(AddRecordset)->Unit(benchmark::kMillisecond);
BENCHMARK(AddSqlite)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // In each pair the layer's benchmark comes first and the plain SQLite one it is measured
    // against second.
    return velk::bench::runWithRatios(argc, argv, "layer / plain SQLite",
                                      {{"WalkRecordsetByIndex", "WalkSqlite"},
                                       {"WalkRecordsetByName", "WalkSqlite"},
                                       {"AddRecordset", "AddSqlite"}});
}
