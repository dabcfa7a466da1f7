// The two consolidated reports' Print against plain SQLite in the same run, over 50,000 groups
// of one district in 50 blocks, each with a savings and a CC account:
//   SavingsPrint / SavingsSqlite    Print "Block Wise" in frmrptSav: tmpGroupSav emptied and
//                                   refilled (one row per savings account, four look-ups each),
//                                   "Block wise Savings Details", comDistrict_Grouping run; bare:
//                                   the same rows by one INSERT ... SELECT with the look-ups as
//                                   subqueries, then the rows and the block sums stepped
//   SynopsisPrint / SynopsisSqlite  Print with "All" in frmrptGrpDtls: the thirteen totals over
//                                   every group, the one row written, "Printing", comGrpStat run;
//                                   bare: the selected rows stepped computing the same totals,
//                                   the row written, then read back
//   SavingsShow                     for information: the savings report's completion, the 50
//                                   boxes and 50,000 empty bands rendered into pages
// The look-ups need indexes that the supplied database does not have yet; the benchmark makes
// them on its own file (see CreateIndexes). Prints the ratios (target at most 3x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>

#include "bench/bare.h"
#include "bench/ratios.h"
#include "reports/consolidated/frmrptGrpDtls.h"
#include "reports/consolidated/frmrptSav.h"
#include "support/harness.h"

using velk::reports::frmrptGrpDtls;
using velk::reports::frmrptSav;
using velk::testing::Harness;

namespace {

// With 50 blocks each one receives 1,000 groups. SynopsisPrint compares its group total with
// kGroups, so the file must hold no groups beyond the ones loaded here.
constexpr int kGroups = 50000, kBlocks = 50;

// Both sides of each ratio read the same file, so both have these indexes. "if not exists" lets
// the function run on a file that already carries an index of the same name.
void CreateIndexes(velk::db::Connection& c) {
    c.execute("create index if not exists GroupDtls_Group_Code on GroupDtls (Group_Code)");
    c.execute("create index if not exists SavApp_Group_Code on SavApp (Group_Code)");
    c.execute("create index if not exists District_Code on District (District_Code)");
    c.execute("create index if not exists Block_Code on Block (District_Code, Block_Code)");
    c.execute("create index if not exists BankMaster_Code on BankMaster (BankCode)");
}

// One database file seen through two connections: the harness's, which the windows use, and raw,
// which the plain SQLite side uses. The order in the constructor matters: the rows are committed
// first, then raw is opened, then the login is made and the windows are opened on the filled data.
struct Setup {
    Harness h;
    sqlite3* raw = nullptr;

    Setup() {
        auto c = velk::db::Connection::open(h.dbPath());
        c->beginTrans();
        c->execute("insert into District (District_Code, District_Name) values ('01', 'Bankura')");
        for (int b = 0; b < 5; ++b)
            c->execute("insert into BankMaster (BankCode, BankName) values (?, ?)",
                       {"00" + std::to_string(b + 1), "BANK " + std::to_string(b + 1)});
        // Codes run from 10 to 59, the same two digits that the group codes carry at positions 3
        // and 4.
        for (int b = 0; b < kBlocks; ++b)
            c->execute("insert into Block (District_Code, Block_Code, Block_Name) values ('01', ?, ?)",
                       {block(b), "Block " + block(b)});
        for (int i = 0; i < kGroups; ++i) {
            const std::string b = block(i % kBlocks);
            // The serial is padded to five digits by adding 100000 and dropping the leading 1. For
            // i = 7 the block is 17 and the code "011700007", from which the report's query cuts
            // "01" as the district and "17" as the block.
            const std::string code = "01" + b + std::to_string(100000 + i).substr(1);
            // The values vary so that the totals can be told apart: Stat_Code cycles through 1, 2
            // and 3, every fourth group is formed in November 2007 and the others in May, and MMem
            // and WMem are 6 and 4 or 0 and 10, adding up to TotMem 10 either way.
            c->execute("insert into GroupDtls (Group_Code, Group_Name, District_Code, Block_Code, "
                       "GP_Code, Village_Code, Stat_Code, FormDate, MMem, WMem, TotMem, SCMem, "
                       "STMem, OBCMem, BPLMem, DisMem) values (?, ?, '01', ?, '1', '1', ?, ?, ?, ?, ?, "
                       "2, 1, 3, 4, 0)",
                       {code, "G" + std::to_string(i), b, 1 + i % 3,
                        i % 4 ? "2007-05-10" : "2007-11-30", i % 2 ? 0 : 6, i % 2 ? 10 : 4, 10});
            // The last three characters of Bank_Code are the BankMaster code. For i = 7 it is
            // "011711003", which finds "003", BANK 3.
            c->execute("insert into SavApp (Group_Code, SavAcNo, Type, AcBal, Bank_Code, Branch) "
                       "values (?, ?, 'SAV', ?, ?, 'Onda')",
                       {code, "SB" + std::to_string(i), 100.5 + i % 1000,
                        "01" + b + "11" + "00" + std::to_string(1 + i % 5)});
            // A second account per group makes the Type filter do real work: half of the SavApp
            // rows must be passed over.
            c->execute("insert into SavApp (Group_Code, SavAcNo, Type, AcBal, Bank_Code, Branch) "
                       "values (?, ?, 'CC', 50, ?, 'Onda')",
                       {code, "CC" + std::to_string(i), "01" + b + "11001"});
        }
        // Building the indexes after the inserts spares the load from updating them row by row.
        CreateIndexes(*c);
        c->commitTrans();
        sqlite3_open_v2(h.dbPath().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        // A lock held by another connection is waited for up to five seconds instead of failing
        // the statement at once.
        sqlite3_busy_timeout(raw, 5000);
        h.loginAs(Harness::kUser, Harness::kPassword, "01", "10");
        h.open("frmrptSav");
        // The choices are clicked once here and stay set, so the benchmarks only fetch the open
        // windows and click Print.
        h.robot().click(h.window<frmrptSav>().optDistrict);
        h.open("frmrptGrpDtls");
        h.robot().click(h.window<frmrptGrpDtls>().optAllDist);
        h.app().clearMessages();
    }
    // The body runs before the members are destroyed, so raw is closed while the harness still
    // exists.
    ~Setup() { sqlite3_close(raw); }

    static std::string block(int b) { return std::to_string(10 + b); }
    void exec(const char* sql) { sqlite3_exec(raw, sql, nullptr, nullptr, nullptr); }
};

// The static is built on the first call, ahead of that benchmark's timed loop, and then shared by
// all of them. The library may call a benchmark function several times to settle its iteration
// count, and the load is not repeated.
Setup& setup() {
    static Setup s;
    return s;
}

void SavingsPrint(benchmark::State& state) {
    Setup& s = setup();
    auto& f = s.h.window<frmrptSav>();
    for (auto _ : state) {
        s.h.robot().click(f.cmdPrint);
        state.PauseTiming();
        // Clearing happens off the clock and keeps the message list from growing with the
        // iterations.
        s.h.app().clearMessages();
        state.ResumeTiming();
    }
}

void SavingsSqlite(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        s.exec("begin immediate");
        s.exec("delete from tmpGroupSav");
        sqlite3_stmt* st = nullptr;
        // A missing look-up gives '' rather than null, and the row is still written. The statement
        // is prepared anew in each iteration, so its preparation counts in the time.
        sqlite3_prepare_v2(
            s.raw,
            "insert into tmpGroupSav (Group_Code, Group_Name, SavAcNo, Bank_Name, Branch, SavBal, "
            "District_Name, Block_Name) select a.Group_Code, "
            "coalesce((select Group_Name from GroupDtls g where g.Group_Code = a.Group_Code), ''), "
            "a.SavAcNo, coalesce((select BankName from BankMaster where BankCode = substr(a.Bank_Code, -3)), ''), "
            "a.Branch, a.AcBal, "
            "coalesce((select District_Name from District where District_Code = substr(a.Group_Code, 1, 2)), ''), "
            "coalesce((select Block_Name from Block where District_Code = substr(a.Group_Code, 1, 2) "
            "and Block_Code = substr(a.Group_Code, 3, 2)), '') "
            "from SavApp a where a.Type = 'SAV' and a.Group_Code in "
            "(select Group_Code from GroupDtls where District_Code = ?)",
            -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "01", 2, SQLITE_STATIC);
        // An INSERT returns no rows, so this single step writes all 50,000 of them.
        sqlite3_step(st);
        sqlite3_finalize(st);
        s.exec("commit");
        benchmark::DoNotOptimize(velk::bench::runBare(s.raw, "select * from tmpGroupSav"));
        benchmark::DoNotOptimize(velk::bench::runBare(
            s.raw, "select Block_Name, sum(SavBal) from tmpGroupSav group by Block_Name"));
    }
}

void SavingsShow(benchmark::State& state) {
    Setup& s = setup();
    auto& f = s.h.window<frmrptSav>();
    for (auto _ : state) {
        state.PauseTiming();
        s.h.robot().click(f.cmdPrint);
        // The Print and the first 8,000 of the clock, 100 steps of 80, pass untimed. Only the next
        // step of 80, in which the report is completed, is measured.
        s.h.robot().advance(100 * 80);
        state.ResumeTiming();
        s.h.robot().advance(80);
        benchmark::DoNotOptimize(s.h.report("rptDistrictwise")->pageCount());
        state.PauseTiming();
        s.h.app().clearMessages();
        state.ResumeTiming();
    }
}

void SynopsisPrint(benchmark::State& state) {
    Setup& s = setup();
    auto& f = s.h.window<frmrptGrpDtls>();
    for (auto _ : state) {
        s.h.robot().click(f.cmdPrint);
        state.PauseTiming();
        // A wrong group count marks the run as failed, so a Print that skipped rows cannot pass
        // for a fast one.
        if (f.totals().totgrp != kGroups) state.SkipWithError("not every group counted");
        s.h.app().clearMessages();
        state.ResumeTiming();
    }
}

void SynopsisSqlite(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        s.exec("begin immediate");
        s.exec("delete from tmpgrpstat");
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(s.raw,
                           "select Stat_Code, FormDate, TotMem, MMem, WMem, SCMem, STMem, OBCMem, "
                           "BPLMem, DisMem from GroupDtls",
                           -1, &st, nullptr);
        // byType is indexed by Stat_Code itself, so element 0 stays unused. A code outside 1 to 3
        // still counts in groups and in the sums.
        long long groups = 0, byType[4] = {0, 0, 0, 0}, fresh = 0;
        double sums[8] = {0, 0, 0, 0, 0, 0, 0, 0};
        const int today = 2008 * 12 + 1;  // the harness's clock
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++groups;
            for (int c = 0; c < 8; ++c) sums[c] += sqlite3_column_double(st, 2 + c);
            const int type = sqlite3_column_int(st, 0);
            if (type >= 1 && type <= 3) ++byType[type];
            const auto* d = reinterpret_cast<const char*>(sqlite3_column_text(st, 1));
            if (d) {
                // Months are counted as year * 12 + month; atoi stops at the dash, so the text
                // must be yyyy-mm-dd. Against 24097 for today, "2007-11-30" gives 24095 and an age
                // of 3, which counts as fresh; "2007-05-10" gives 24089 and 9, which does not.
                const int formed = std::atoi(d) * 12 + std::atoi(d + 5);
                if (today - formed + 1 <= 6) ++fresh;
            }
        }
        sqlite3_finalize(st);
        // No columns are named, so the thirteen values follow the table's own column order. The
        // types are bound as 2, 1, 3, not in numeric order.
        sqlite3_prepare_v2(s.raw, "insert into tmpgrpstat values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                           -1, &st, nullptr);
        sqlite3_bind_int64(st, 1, groups);
        for (int c = 0; c < 8; ++c) sqlite3_bind_double(st, 2 + c, sums[c]);
        sqlite3_bind_int64(st, 10, byType[2]);
        sqlite3_bind_int64(st, 11, byType[1]);
        sqlite3_bind_int64(st, 12, byType[3]);
        sqlite3_bind_int64(st, 13, fresh);
        sqlite3_step(st);
        sqlite3_finalize(st);
        s.exec("commit");
        benchmark::DoNotOptimize(velk::bench::runBare(s.raw, "SELECT * FROM tmpgrpstat"));
    }
}

}  // namespace

BENCHMARK(SavingsPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(SavingsSqlite)->Unit(benchmark::kMillisecond);
// The count is fixed because the library sees only the timed part and would otherwise repeat the
// long untimed Print many times to gather enough of it.
BENCHMARK(SavingsShow)->Unit(benchmark::kMillisecond)->Iterations(3);  // each needs a Print first
BENCHMARK(SynopsisPrint)->Unit(benchmark::kMillisecond);
BENCHMARK(SynopsisSqlite)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    // The pairs name the benchmarks as registered above, window first. SavingsShow has no plain
    // SQLite counterpart and so is in no pair.
    return velk::bench::runWithRatios(argc, argv, "consolidated reports / plain SQLite",
                                      {{"SavingsPrint", "SavingsSqlite"},
                                       {"SynopsisPrint", "SynopsisSqlite"}});
}
