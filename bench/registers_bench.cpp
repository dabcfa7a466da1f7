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

#include "bench/bare.h"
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
        raw = velk::bench::openBare(h.dbPath());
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

using velk::bench::runBare;

const char* const kGrid =
    "SELECT GP.GP_Code, GP.GP_Name, District.District_Name, Block.Block_Name, "
    "Block.District_Code, Block.Block_Code FROM GP INNER JOIN District ON GP.District_Code = "
    "District.District_Code INNER JOIN Block ON GP.District_Code = Block.District_Code AND "
    "GP.Block_Code = Block.Block_Code WHERE Block.District_Code = ? ORDER BY GP.GP_Name";

size_t saveBare(sqlite3* db) {
    size_t sink = 0;
    {
        velk::bench::BareTransaction save(db);  // the look-up, the next code and the row
        sink += runBare(db, "select * from GP where GP_Code = ? and District_Code = ? and "
                            "Block_Code = ?", {"0", "01", "1"});
        sink += runBare(db, "select max(cast(GP_Code as real)) from GP");
        sink += runBare(db, "insert into GP (GP_Code, GP_Name, District_Code, Block_Code) values "
                            "(?, ?, ?, ?)", {kNewCode, "Bench GP", "01", "1"});
    }
    sink += runBare(db, kGrid, {"01"});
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
        size_t sink = runBare(s.raw, "select * from District where District_Code = ?", {"01"});
        sink += runBare(s.raw, kGrid, {"01"});
        sink += runBare(s.raw, "select * from Block where District_Code = ? order by Block_Code",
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
