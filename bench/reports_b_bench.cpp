// Four report windows' Print against plain SQLite in the same run, for 50,000 groups of one
// district (50 blocks of 10 GPs of 10 villages, 10 groups a village; every 100th group's
// village not registered), each group with a CC account, four drawals, three CC loan
// repayments, two limit releases, two projects and two loan accounts:
//   CCUtilWindow / CCUtilSqlite     frmrptIndCCUtil's Print / one INSERT ... SELECT into
//                                   tmoIndCCUtil
//   CCLimitWindow / CCLimitSqlite   frmIndCCLimit's Print / the same for tmpCCEnhance
//   ProjWindow / ProjSqlite         frmrptIndLoanDtls's Print / the same for tmpIndProjDtls
//   RepayWindow / RepaySqlite       frmIndLoanRepay's Print / the same for tmpIndLoanRepay
//   ...Command                      of a Print, the grouped command's run alone
// A Print is the user's click: the work table emptied and refilled group by group in one
// transaction, the environment discarded and the grouped command run over the new rows (the
// timer that then shows the preview is not timed). The bare side empties the work table and
// fills the same rows in one statement in one transaction. The set-up adds the indexes the
// fills need (the supplied schema holds none yet): the masters by code, each group's rows in
// SavApp, CCTran, LoanTran, CCEnhancement, ProjTran and LoanDetail.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

#include "bench/bare.h"
#include "bench/ratios.h"
#include "reports/ReportWindow.h"
#include "reports/deVELK.h"
#include "support/harness.h"

using velk::reports::ReportWindow;
using velk::testing::Harness;

namespace {

constexpr int kBlocks = 50, kGPs = 10, kVillages = 10, kPerVillage = 10;

void exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n%s\n", sql, err ? err : "");
        sqlite3_free(err);
        std::abort();
    }
}

std::string code2(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

struct Setup {
    Harness h;
    sqlite3* raw = nullptr;
    std::map<std::string, std::string> printed;  // each work table's rows after the window's Print

    Setup() {
        sqlite3_open_v2(h.dbPath().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        // As the layer's connections: rollback journal, full sync.
        exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN");
        exec(raw, "insert into District (District_Code, District_Name) values ('01','Bankura')");
        sqlite3_stmt *blk, *gp, *vil, *grp;
        sqlite3_prepare_v2(raw, "insert into Block (District_Code, Block_Code, Block_Name) values "
                                "('01', ?1, 'Block ' || ?1)", -1, &blk, nullptr);
        sqlite3_prepare_v2(raw, "insert into GP (District_Code, Block_Code, GP_Code, GP_Name) "
                                "values ('01', ?1, ?2, 'GP ' || ?1 || ?2)", -1, &gp, nullptr);
        sqlite3_prepare_v2(raw, "insert into Village (District_Code, Block_Code, GP_Code, "
                                "Village_Code, Village_Name) values ('01', ?1, ?2, ?3, "
                                "'Mouza ' || ?1 || ?2 || ?3)", -1, &vil, nullptr);
        sqlite3_prepare_v2(raw, "insert into GroupDtls (Group_Code, Group_Name, District_Code, "
                                "Block_Code, GP_Code, Village_Code, FormDate, SansadNo) values "
                                "(?1, 'Group ' || ?1, '01', ?2, ?3, ?4, '2019-04-02', 'XIV')",
                           -1, &grp, nullptr);
        auto step = [](sqlite3_stmt* st, std::initializer_list<std::string> values) {
            int i = 0;
            for (const auto& v : values) sqlite3_bind_text(st, ++i, v.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(st);
            sqlite3_reset(st);
        };
        int n = 0;
        for (int b = 1; b <= kBlocks; ++b) {
            const std::string bc = code2(b);
            step(blk, {bc});
            for (int p = 1; p <= kGPs; ++p) {
                const std::string pc = code2(p);
                step(gp, {bc, pc});
                for (int v = 1; v <= kVillages; ++v) {
                    const std::string vc = code2(v);
                    step(vil, {bc, pc, vc});
                    for (int k = 0; k < kPerVillage; ++k, ++n)
                        step(grp, {"G" + std::to_string(100000 + n), bc, pc, n % 100 ? vc : "99"});
                }
            }
        }
        for (sqlite3_stmt* st : {blk, gp, vil, grp}) sqlite3_finalize(st);
        // Each group's own rows, made from the groups in one statement per table.
        exec(raw, "insert into SavApp (Group_Code, SavAcNo, Type, Date) select Group_Code, "
                  "'CC-' || Group_Code, 'CC', '2008-01-05' from GroupDtls");
        exec(raw, "insert into CCTran (Group_Code, CCAcNo, TranDate, Amount) select Group_Code, "
                  "'CC-' || Group_Code, d, 100 from GroupDtls, (select '2008-03-01' d union all "
                  "select '2008-05-01' union all select '2008-11-01' union all select '2009-06-01')");
        exec(raw, "insert into LoanTran (Group_Code, AccountNo, TranDate, Prin, Intr, Type) select "
                  "Group_Code, 'CC-' || Group_Code, d, 40, 4, 'CCL' from GroupDtls, (select "
                  "'2008-06-01' d union all select '2008-12-01' union all select '2010-01-01')");
        exec(raw, "insert into CCEnhancement (Date, Group_Code, AccountNo, DRDCSh, BankLoan, Total) "
                  "select d, Group_Code, 'CC-' || Group_Code, 1000, 4000, 5000 from GroupDtls, "
                  "(select '2008-07-01' d union all select '2010-07-01')");
        exec(raw, "insert into ProjTran (Group_Code, Details, Subsidy, BankLoan, Total, Activity, "
                  "Date) select Group_Code, 'Goatery', 2000, 3000, 5000, 'A1', d from GroupDtls, "
                  "(select '2008-09-01' d union all select '2011-09-01')");
        exec(raw, "insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) select "
                  "Group_Code, t || '-' || Group_Code, 5000, 3000, t from GroupDtls, (select 'PL' t "
                  "union all select 'CCL')");
        exec(raw, "create index Block_Code on Block (District_Code, Block_Code);"
                  "create index GP_Code on GP (District_Code, Block_Code, GP_Code);"
                  "create index Village_Code on Village (District_Code, Block_Code, GP_Code, "
                  "Village_Code);"
                  "create index GroupDtls_District on GroupDtls (District_Code);"
                  "create index SavApp_Group on SavApp (Group_Code, Type);"
                  "create index CCTran_Group on CCTran (Group_Code, TranDate);"
                  "create index LoanTran_Group on LoanTran (Group_Code, TranDate);"
                  "create index CCEnhancement_Group on CCEnhancement (Group_Code, Date);"
                  "create index ProjTran_Group on ProjTran (Group_Code, Date);"
                  "create index LoanDetail_Group on LoanDetail (Group_Code); COMMIT; ANALYZE");
        h.connect().strDistCode = "01";
    }
    ~Setup() { sqlite3_close(raw); }

    // A work table's rows in the order written, every value as SQLite's text of it.
    std::string rows(const char* table) {
        std::vector<std::string> cells;
        velk::bench::runBare(raw, (std::string("select * from ") + table + " order by rowid").c_str(),
                             {}, &cells);
        std::string all;
        for (const auto& c : cells) all += c + '\x1f';
        return all;
    }

    // The window opened from scratch, the period (where it has one) 01/04/2008 to 31/03/2009,
    // no list chosen: every group of the working district.
    ReportWindow& open(const char* name) {
        auto& f = static_cast<ReportWindow&>(h.open(name));
        if (f.dtpFrom) {
            f.dtpFrom->setValue({2008, 4, 1});
            f.dtpTo->setValue({2009, 3, 31});
        }
        return f;
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void print(benchmark::State& state, const char* window, const char* table) {
    auto& s = setup();
    ReportWindow& f = s.open(window);
    // The focus leaves the empty district list once ("Select Value"), before the timing.
    s.h.robot().focus(f.cmdPrint);
    for (auto _ : state) {
        s.h.app().clearMessages();
        s.h.robot().click(f.cmdPrint);
        state.PauseTiming();
        if (s.h.messages().size() != 1 || s.h.messages()[0].text != "Printing") {
            std::string all;
            for (const auto& m : s.h.messages()) all += m.text + " | ";
            state.SkipWithError(all.empty() ? "no message" : all.c_str());
            break;
        }
        state.ResumeTiming();
    }
    s.printed[table] = s.rows(table);
    s.h.robot().close(f);
}

void bare(benchmark::State& state, const char* table, const char* insertSelect) {
    auto& s = setup();
    const std::string empty = std::string("delete from ") + table;
    for (auto _ : state) {
        exec(s.raw, "BEGIN IMMEDIATE");
        exec(s.raw, empty.c_str());
        const size_t sink = velk::bench::runBare(s.raw, insertSelect);
        exec(s.raw, "COMMIT");
        benchmark::DoNotOptimize(sink);
    }
    // The same rows as the window wrote, when it has run first.
    auto it = s.printed.find(table);
    if (it != s.printed.end() && it->second != s.rows(table))
        state.SkipWithError("not the rows the window wrote");
}

// Of a Print, the part after the fill: the environment discarded and the command run over the
// rows the bare side left (the same rows as the window's).
void command(benchmark::State& state, const char* name) {
    auto& s = setup();
    for (auto _ : state) {
        velk::reports::discardDeVELK(s.h.app());
        benchmark::DoNotOptimize(velk::reports::deVELKOf(s.h.app()).run(name));
    }
}

// The place columns of every work row: the group's names as the look-ups find them.
#define PLACE(noVillage)                                                                        \
    "g.Group_Name, coalesce((select Block_Name from Block b where b.District_Code = "            \
    "g.District_Code and b.Block_Code = g.Block_Code), ''), coalesce((select GP_Name from GP p " \
    "where p.District_Code = g.District_Code and p.Block_Code = g.Block_Code and p.GP_Code = "   \
    "g.GP_Code), ''), "                                                                         \
    "coalesce((select Village_Name from Village v where v.District_Code = g.District_Code and "  \
    "v.Block_Code = g.Block_Code and v.GP_Code = g.GP_Code and v.Village_Code = "                \
    "g.Village_Code), " noVillage "), g.SansadNo"
// The first CC account the read returns.
#define CC_ACCOUNT(column)                                                                      \
    "(select " column " from SavApp s where s.Group_Code = g.Group_Code and s.Type = 'CC' "     \
    "limit 1)"

void CCUtilWindow(benchmark::State& state) { print(state, "frmrptIndCCUtil", "tmoIndCCUtil"); }
void CCUtilSqlite(benchmark::State& state) {
    bare(state, "tmoIndCCUtil",
         "insert into tmoIndCCUtil select " PLACE("'N/M'") ", "
         "coalesce((select sum(Amount) from CCTran c where c.Group_Code = g.Group_Code and "
         "c.TranDate between '2008-04-01' and '2009-03-31 23:59:59'), 0), "
         "(select coalesce(sum(Prin), 0) + coalesce(sum(Intr), 0) from LoanTran l where "
         "l.Group_Code = g.Group_Code and l.TranDate between '2008-04-01' and "
         "'2009-03-31 23:59:59' and l.Type = 'CCL'), "
         "coalesce(" CC_ACCOUNT("SavAcNo") ", ''), " CC_ACCOUNT("Date") " "
         "from GroupDtls g where g.District_Code = '01'");
}

void CCLimitWindow(benchmark::State& state) { print(state, "frmIndCCLimit", "tmpCCEnhance"); }
void CCLimitSqlite(benchmark::State& state) {
    bare(state, "tmpCCEnhance",
         "insert into tmpCCEnhance select " PLACE("''") ", e.Date, coalesce(e.BankLoan, 0), "
         "coalesce(e.DRDCSh, 0), coalesce(e.Total, 0), coalesce(" CC_ACCOUNT("SavAcNo") ", ''), "
         CC_ACCOUNT("Date") " from GroupDtls g join CCEnhancement e on e.Group_Code = "
         "g.Group_Code and e.Date between '2008-04-01' and '2009-03-31 23:59:59' "
         "where g.District_Code = '01'");
}

void ProjWindow(benchmark::State& state) { print(state, "frmrptIndLoanDtls", "tmpIndProjDtls"); }
void ProjSqlite(benchmark::State& state) {
    bare(state, "tmpIndProjDtls",
         "insert into tmpIndProjDtls select " PLACE("''") ", j.Date, coalesce(j.Details, 'NA'), "
         "coalesce(j.BankLoan, 0), coalesce(j.Subsidy, 0), coalesce(j.Total, 0) from GroupDtls g "
         "join ProjTran j on j.Group_Code = g.Group_Code and j.Date between '2008-04-01' and "
         "'2009-03-31 23:59:59' where g.District_Code = '01'");
}

void RepayWindow(benchmark::State& state) { print(state, "frmIndLoanRepay", "tmpIndLoanRepay"); }
void RepaySqlite(benchmark::State& state) {
    bare(state, "tmpIndLoanRepay",
         "insert into tmpIndLoanRepay select " PLACE("''") ", (select coalesce(sum(LoanAmt), 0) "
         "- coalesce(sum(BalAmt), 0) from LoanDetail d where d.Group_Code = g.Group_Code) "
         "from GroupDtls g where g.District_Code = '01'");
}

void CCUtilCommand(benchmark::State& state) { command(state, "comIndCCUtil_Grouping"); }
void CCLimitCommand(benchmark::State& state) { command(state, "comIndCCEnhance_Grouping"); }
void ProjCommand(benchmark::State& state) { command(state, "comIndProj_Grouping"); }
void RepayCommand(benchmark::State& state) { command(state, "comIndLoanRepay_Grouping"); }

BENCHMARK(CCUtilWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(CCUtilSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(CCUtilCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(CCLimitWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(CCLimitSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(CCLimitCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(ProjCommand)->Unit(benchmark::kMillisecond);
BENCHMARK(RepayWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaySqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(RepayCommand)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return velk::bench::runWithRatios(argc, argv, "report window Print / INSERT ... SELECT",
                                      {{"CCUtilWindow", "CCUtilSqlite"},
                                       {"CCLimitWindow", "CCLimitSqlite"},
                                       {"ProjWindow", "ProjSqlite"},
                                       {"RepayWindow", "RepaySqlite"}});
}
