// The group details report against plain SQLite in the same run, with 50,000 groups of
// district 01 (50 blocks of 1,000, each with a GP, a village and a savings account):
//   PrintWindow / PrintSqlite  Print of frmrptIndGrpDtls with only the district chosen: the
//                              work table emptied and refilled group by group and comIndGrp
//                              run into its snapshot (the progress timer is started, not run);
//                              bare: the Delete and one INSERT ... SELECT filling the same rows
//                              in one transaction, then the command's query stepped through
//   Render1000Pages            rptIndGrpDtls over 2,000 rows into 1,000 pages of the page model
//   PreviewAll                 after a Print, the preview of all 50,000 groups (25,000 pages)
//                              rendered and shown; run alone under /usr/bin/time -v for the
//                              memory a preview of that size holds
// Prints the ratio (target at most 3x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>

#include "bench/bare.h"
#include "bench/ratios.h"
#include "platform/report/render.h"
#include "reports/deVELK.h"
#include "reports/individual/frmrptIndGrpDtls.h"
#include "reports/layouts.h"
#include "support/harness.h"

using velk::testing::Harness;

namespace {

constexpr int kGroups = 50000, kBlocks = 50;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

struct Setup {
    Harness h;
    sqlite3* raw = nullptr;

    Setup() {
        h.connect().strDistCode = "01";
        auto c = velk::db::Connection::open(h.dbPath());
        c->beginTrans();
        c->execute("insert into District (District_Code, District_Name) values ('01','Bankura')");
        for (int b = 1; b <= kBlocks; ++b) {
            c->execute("insert into Block (Block_Code, Block_Name, District_Code) values (?, ?, '01')",
                       {two(b), "Block " + two(b)});
            c->execute("insert into GP (GP_Code, GP_Name, District_Code, Block_Code) values (?, ?, '01', ?)",
                       {std::to_string(b), "GP " + two(b), two(b)});
            c->execute("insert into Village (Village_Code, Village_Name, GP_Code, Block_Code, "
                       "District_Code) values (?, ?, ?, ?, '01')",
                       {std::to_string(b), "Village " + two(b), std::to_string(b), two(b)});
        }
        for (int i = 0; i < kGroups; ++i) {
            const int block = 1 + i % kBlocks, serial = 1 + i / kBlocks;
            const std::string code = "01" + two(block) + std::to_string(serial);
            c->execute(
                "insert into GroupDtls values (?, '01', ?, '2019-04-02', 'MAIN ROAD', 'R-7', "
                "'XIV', '01', ?, ?, ?, '002', 3, 4, 6, 2, 2, 2, 1, 3, 1, 2, 3, 3, 2, 10, 50, "
                "'01SHPI1', 'RINA', 'MINA', '98300', 'Y', 'EAST', 'E1')",
                {code, "GROUP " + std::to_string(i), two(block), std::to_string(block),
                 std::to_string(block)});
            c->execute("insert into SavApp (Group_Code, SavAcNo, Type, Date) values (?, ?, 'SAV', '2019-05-01')",
                       {code, "SB-" + std::to_string(i)});
        }
        // The look-ups' indexes, for both sides alike (the supplied file carries its own).
        c->execute("create index if not exists bench_savapp on SavApp (Group_Code, Type); "
                   "create index if not exists bench_block on Block (District_Code, Block_Code); "
                   "create index if not exists bench_gp on GP (District_Code, Block_Code, GP_Code); "
                   "create index if not exists bench_village on Village (District_Code, Block_Code, GP_Code, Village_Code); "
                   "create index if not exists bench_group on GroupDtls (District_Code)");
        c->commitTrans();
        sqlite3_open_v2(h.dbPath().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
        sqlite3_exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr, nullptr);
    }
    ~Setup() { sqlite3_close(raw); }
};

Setup& setup() {
    static Setup s;
    return s;
}

void PrintWindow(benchmark::State& state) {
    Setup& s = setup();
    s.h.open("frmrptIndGrpDtls");
    auto& f = s.h.window<velk::reports::frmrptIndGrpDtls>();
    for (auto _ : state) {
        s.h.robot().click(f.cmdPrint);
        state.PauseTiming();
        if (s.h.messages().back().text != "Printing") state.SkipWithError(s.h.messages().back().text.c_str());
        s.h.app().clearMessages();
        f.Timer1.enabled = false;
        state.ResumeTiming();
    }
}

const char* const kFill =
    "insert into tmpGroupDtls (Group_Name, FormDate, Block_Name, GP_Name, Village_Name, BkVill, "
    "SansadNo, MMem, WMem, SCMem, STMem, OBCMem, MinrMem, DisMem, TotMem, Illt, Pry, V2X, AbvX, "
    "BPLMem, SavAcNo, SavprMem, SubClusterName, ClusterName, SavAcDt) "
    "select g.Group_Name, g.FormDate, coalesce(b.Block_Name, ''), coalesce(p.GP_Name, ''), "
    "coalesce(v.Village_Name, 'N/M'), g.BkVill, g.SansadNo, g.MMem, g.WMem, g.SCMem, g.STMem, "
    "g.OBCMem, g.MinrMem, g.DisMem, g.TotMem, g.Illt, g.Pry, g.V2X, g.AbvX, g.BPLMem, "
    "coalesce(a.SavAcNo, 'NA'), g.SavprMem, g.SubClusterName, g.ClusterName, a.Date "
    "from GroupDtls g "
    "left join Block b on b.District_Code = g.District_Code and b.Block_Code = g.Block_Code "
    "left join GP p on p.District_Code = g.District_Code and p.Block_Code = g.Block_Code and p.GP_Code = g.GP_Code "
    "left join Village v on v.District_Code = g.District_Code and v.Block_Code = g.Block_Code "
    "and v.GP_Code = g.GP_Code and v.Village_Code = g.Village_Code "
    "left join SavApp a on a.rowid = (select rowid from SavApp where Group_Code = g.Group_Code "
    "and Type = 'SAV' limit 1) "
    "where g.District_Code = ?";

void PrintSqlite(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        sqlite3_exec(s.raw, "BEGIN IMMEDIATE; Delete from tmpGroupDtls", nullptr, nullptr, nullptr);
        velk::bench::runBare(s.raw, kFill, {"01"});
        sqlite3_exec(s.raw, "COMMIT", nullptr, nullptr, nullptr);
        benchmark::DoNotOptimize(velk::bench::runBare(s.raw, "SELECT tmpGroupDtls.* FROM tmpGroupDtls"));
    }
}

void Render1000Pages(benchmark::State& state) {
    Setup& s = setup();
    auto& app = s.h.app();
    auto& env = velk::reports::deVELKOf(app);
    // 2,000 of the rows a Print wrote, two sections to a page.
    env.add("comBench", "SELECT tmpGroupDtls.* FROM tmpGroupDtls LIMIT 2000");
    auto rows = env.run("comBench");
    const auto& layout = velk::reports::LayoutOf(app, "rptIndGrpDtls");
    for (auto _ : state) {
        auto doc = velk::report::render(layout, *rows);
        if (doc.pageCount() != 1000) state.SkipWithError("not 1,000 pages");
        benchmark::DoNotOptimize(doc.pages.data());
    }
}

void PreviewAll(benchmark::State& state) {
    Setup& s = setup();
    s.h.open("frmrptIndGrpDtls");
    auto& f = s.h.window<velk::reports::frmrptIndGrpDtls>();
    s.h.robot().click(f.cmdPrint);
    s.h.app().clearMessages();
    f.Timer1.enabled = false;
    for (auto _ : state) {
        auto& p = velk::reports::ShowLayout(s.h.app(), "rptIndGrpDtls", true);
        if (p.document().pageCount() != kGroups / 2) state.SkipWithError("not 25,000 pages");
        size_t items = 0, longTexts = 0;
        for (const auto& page : p.document().pages) {
            items += page.items.size();
            for (const auto& it : page.items) longTexts += it.text.size() > 15;
        }
        state.counters["items"] = static_cast<double>(items);
        state.counters["longTexts"] = static_cast<double>(longTexts);
    }
}

}  // namespace

BENCHMARK(PrintSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(PrintWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(Render1000Pages)->Unit(benchmark::kMillisecond);
BENCHMARK(PreviewAll)->Unit(benchmark::kMillisecond)->Iterations(1);

int main(int argc, char** argv) {
    return velk::bench::runWithRatios(argc, argv, "window / plain SQLite, target at most 3x",
                                      {{"PrintWindow", "PrintSqlite"}});
}
