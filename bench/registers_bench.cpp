// The GP register against plain SQLite in the same run, with 5,000 GPs (all in the working
// district, the worst case for its grid) and 20,000 villages in the database:
//   OpenAndSaveWindow  opening frmGP, choosing district and block, typing a name, saving, closing
//   OpenAndSaveSqlite  the statements of that open and save run bare on a prepared connection
//   SaveWindow         one save in the open window (look-up, next code, insert, grid refresh)
//   SaveSqlite         the same statements bare
// Prints the two ratios at the end (target: at most 3x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/ratios.h"
#include "registers/frmGP.h"
#include "support/harness.h"

using velk::registers::frmGP;
using velk::testing::Harness;

namespace {

constexpr int kGPs = 5000, kVillages = 20000, kBlocks = 20;
const char* const kNewCode = "5001";  // the code each benchmarked save gives its GP

struct Setup {
    Harness h;
    sqlite3* raw = nullptr;

    Setup() {
        h.connect().strDesignation = "Sadministrator";
        h.connect().strDistCode = "01";
        auto c = velk::db::Connection::open(h.dbPath());
        c->beginTrans();
        c->execute("insert into District values ('01','Bankura'), ('02','Purulia')");
        for (int b = 1; b <= kBlocks; ++b)
            c->execute("insert into Block values (?, ?, '01')",
                       {std::to_string(b), "Block " + std::to_string(b)});
        for (int i = 1; i <= kGPs; ++i)
            c->execute("insert into GP values (?, ?, '01', ?)",
                       {std::to_string(i), "GP " + std::to_string(i),
                        std::to_string(1 + i % kBlocks)});
        for (int i = 1; i <= kVillages; ++i)
            c->execute("insert into Village values (?, ?, ?, ?, '01')",
                       {std::to_string(i), "Village " + std::to_string(i),
                        std::to_string(1 + i % kGPs), std::to_string(1 + (1 + i % kGPs) % kBlocks)});
        c->commitTrans();
        sqlite3_open_v2(h.dbPath().c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr,
                     nullptr, nullptr);
    }
    ~Setup() { sqlite3_close(raw); }

    void removeNewGP() { h.exec("delete from GP where GP_Code = ?", {kNewCode}); }
};

Setup& setup() {
    static Setup s;
    return s;
}

// Types the new GP into an open window and saves it.
void saveThroughWindow(Setup& s, frmGP& f) {
    auto& robot = s.h.robot();
    robot.pick(f.cmbDistrict, 0);
    robot.focus(f.cmbBlock);  // leaving the district list fills the blocks
    robot.pick(f.cmbBlock, 0);
    robot.retype(f.txGPName, "Bench GP");
    robot.click(f.cmdSave);
}

// One statement run bare: prepared, bound with text parameters, stepped to its end with every
// column read as text.
size_t run(sqlite3* db, const char* sql, const std::vector<std::string>& params = {}) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(),
                          static_cast<int>(params[i].size()), SQLITE_STATIC);
    size_t sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            sqlite3_column_text(st, c);
            sink += static_cast<size_t>(sqlite3_column_bytes(st, c));
        }
    sqlite3_finalize(st);
    return sink;
}

const char* const kGrid =
    "SELECT GP.GP_Code, GP.GP_Name, District.District_Name, Block.Block_Name, "
    "Block.District_Code, Block.Block_Code FROM GP INNER JOIN District ON GP.District_Code = "
    "District.District_Code INNER JOIN Block ON GP.District_Code = Block.District_Code AND "
    "GP.Block_Code = Block.Block_Code WHERE Block.District_Code = ? ORDER BY GP.GP_Name";

size_t saveBare(sqlite3* db) {
    size_t sink = run(db, "select * from GP where GP_Code = ? and District_Code = ? and "
                          "Block_Code = ?", {"0", "01", "1"});
    sink += run(db, "select max(cast(GP_Code as real)) from GP");
    sink += run(db, "insert into GP (GP_Code, GP_Name, District_Code, Block_Code) values "
                    "(?, ?, ?, ?)", {kNewCode, "Bench GP", "01", "1"});
    sink += run(db, kGrid, {"01"});
    return sink;
}

void OpenAndSaveWindow(benchmark::State& state) {
    auto& s = setup();
    for (auto _ : state) {
        auto& f = static_cast<frmGP&>(s.h.open("frmGP"));
        saveThroughWindow(s, f);
        f.unload();
        s.h.app().settle();
        state.PauseTiming();
        s.removeNewGP();
        state.ResumeTiming();
    }
}

void OpenAndSaveSqlite(benchmark::State& state) {
    auto& s = setup();
    for (auto _ : state) {
        size_t sink = run(s.raw, "select * from District where District_Code = ?", {"01"});
        sink += run(s.raw, kGrid, {"01"});
        sink += run(s.raw, "select * from Block where District_Code = ? order by Block_Code",
                    {"01"});
        sink += saveBare(s.raw);
        benchmark::DoNotOptimize(sink);
        state.PauseTiming();
        s.removeNewGP();
        state.ResumeTiming();
    }
}

void SaveWindow(benchmark::State& state) {
    auto& s = setup();
    auto& f = static_cast<frmGP&>(s.h.open("frmGP"));
    for (auto _ : state) {
        saveThroughWindow(s, f);
        state.PauseTiming();
        s.removeNewGP();
        state.ResumeTiming();
    }
    f.unload();
    s.h.app().settle();
}

void SaveSqlite(benchmark::State& state) {
    auto& s = setup();
    for (auto _ : state) {
        benchmark::DoNotOptimize(saveBare(s.raw));
        state.PauseTiming();
        s.removeNewGP();
        state.ResumeTiming();
    }
}

BENCHMARK(OpenAndSaveSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenAndSaveWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveWindow)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return velk::bench::runWithRatios(argc, argv, "window / plain SQLite, target at most 3x",
                                      {{"OpenAndSaveWindow", "OpenAndSaveSqlite"},
                                       {"SaveWindow", "SaveSqlite"}});
}
