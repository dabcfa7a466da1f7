// A CC drawal against plain SQLite in the same run, with 1,000,000 CCTran rows in the database
// (10,000 groups of 100 movements each, one CC account a group):
//   DrawWindow / DrawSqlite   one drawal saved in the open CC capturing window (the limit, the
//                             amount drawn so far, the account, the next serial, the CCTran
//                             row, the CC loan row, the balance, in one transaction) and the
//                             same statements bare in one transaction
// The CCTran rows are found through an index on (Group_Code, CCAcNo, SlNo), which the set-up
// adds: the supplied schema holds none yet. Prints the ratio (target at most 3x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <string>
#include <vector>

#include "accounts/cc/frmCCCapture.h"
#include "bench/bare.h"
#include "bench/ratios.h"
#include "support/harness.h"

using velk::accounts::frmCCCapture;
using velk::testing::Harness;

namespace {

constexpr int kGroups = 10000, kPerGroup = 100;
const std::string kGroup = "0101777";  // a group in the middle of the table
const std::string kAccount = "CC-777";

std::string groupCode(int i) { return "0101" + std::to_string(i); }

void exec(sqlite3* db, const char* sql) { sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

struct Setup {
    Harness h;
    sqlite3* raw = nullptr;
    long long lastRowid = 0;

    Setup() {
        sqlite3_open_v2(h.dbPath().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; BEGIN");
        sqlite3_stmt *grp, *acc, *tran, *rel;
        sqlite3_prepare_v2(raw, "insert into GroupDtls (Group_Code, Group_Name, FormDate) "
                                "values (?, 'Bench group', '2019-04-02')", -1, &grp, nullptr);
        sqlite3_prepare_v2(raw, "insert into SavApp (Group_Code, SavAcNo, Date, AcBal, Type) "
                                "values (?, ?, '2020-01-01', 1e12, 'CC')", -1, &acc, nullptr);
        sqlite3_prepare_v2(raw, "insert into CCEnhancement (Date, Group_Code, AccountNo, DRDCSh, "
                                "BankLoan, Total) values ('2020-02-01', ?, ?, 0, 1e12, 1e12)",
                           -1, &rel, nullptr);
        sqlite3_prepare_v2(raw, "insert into CCTran (Group_Code, CCAcNo, TranDate, Amount, SlNo, "
                                "NoOfMem) values (?, ?, '2021-03-01', 250, ?, 4)", -1, &tran,
                           nullptr);
        for (int g = 1; g <= kGroups; ++g) {
            const std::string code = groupCode(g), acNo = "CC-" + std::to_string(g);
            for (sqlite3_stmt* st : {grp, acc, rel}) {
                sqlite3_bind_text(st, 1, code.c_str(), -1, SQLITE_TRANSIENT);
                if (st != grp) sqlite3_bind_text(st, 2, acNo.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_step(st);
                sqlite3_reset(st);
            }
            for (int s = 1; s <= kPerGroup; ++s) {
                sqlite3_bind_text(tran, 1, code.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(tran, 2, acNo.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int(tran, 3, s);
                sqlite3_step(tran);
                sqlite3_reset(tran);
            }
        }
        for (sqlite3_stmt* st : {grp, acc, rel, tran}) sqlite3_finalize(st);
        exec(raw, "create index CCTran_Account on CCTran (Group_Code, CCAcNo, SlNo);"
                  "create index CCEnhancement_Group on CCEnhancement (Group_Code);"
                  "create index SavApp_Group on SavApp (Group_Code, SavAcNo);"
                  "create index LoanDetail_Group on LoanDetail (Group_Code, AccountNo); COMMIT");
        sqlite3_stmt* st;
        sqlite3_prepare_v2(raw, "select max(rowid) from CCTran", -1, &st, nullptr);
        sqlite3_step(st);
        lastRowid = sqlite3_column_int64(st, 0);
        sqlite3_finalize(st);
    }
    ~Setup() { sqlite3_close(raw); }

    // Each timed save adds one movement; it goes again before the next.
    void removeNewMovement() {
        h.exec("delete from CCTran where rowid > ?", {lastRowid});
    }
};

Setup& setup() {
    static Setup s;
    return s;
}

void DrawWindow(benchmark::State& state) {
    auto& s = setup();
    auto& f = static_cast<frmCCCapture&>(s.h.open("frmCCCapture"));
    s.h.robot().clickTab(f.SSTab1, 1);
    f.dtpDraw.setValue({2024, 3, 1});
    for (auto _ : state) {
        state.PauseTiming();
        // The boxes as a user leaves them: the group picked, the account chosen, the page's
        // boxes typed, the focus in the last box.
        f.txtGrpCode.setText(kGroup);
        f.cmbSavAcNo.setText(kAccount);
        f.txtDrawAmt.setText("1");
        f.txtMem.setText("3");
        s.h.robot().focus(f.txtMem);
        s.h.app().clearMessages();
        state.ResumeTiming();
        s.h.robot().click(f.cmdDraw);
        state.PauseTiming();
        s.removeNewMovement();
        if (s.h.messages().empty() || s.h.messages().back().title != "New Record") {
            state.SkipWithError(s.h.messages().empty() ? "no message"
                                                       : s.h.messages().back().text.c_str());
            break;
        }
        state.ResumeTiming();
    }
}

void DrawSqlite(benchmark::State& state) {
    auto& s = setup();
    using velk::bench::runBare;
    for (auto _ : state) {
        exec(s.raw, "BEGIN IMMEDIATE");
        size_t sink =
            runBare(s.raw, "select sum(Total) from CCEnhancement where Group_Code = ?", {kGroup});
        sink += runBare(s.raw, "select sum(Amount) from CCTran where Group_Code = ?", {kGroup});
        sink += runBare(s.raw,
                        "select Date, AcBal from SavApp where Group_Code = ? and Type = 'CC' "
                        "and SavAcNo = ?",
                        {kGroup, kAccount});
        sink += runBare(s.raw,
                        "select max(SlNo) from CCTran where Group_Code = ? and CCAcNo = ?",
                        {kGroup, kAccount});
        sink += runBare(s.raw,
                        "insert into CCTran (Group_Code, CCAcNo, TranDate, Amount, SlNo, NoOfMem) "
                        "values (?, ?, '2024-03-01', 1, 101, 3)",
                        {kGroup, kAccount});
        sink += runBare(s.raw,
                        "select LoanAmt, BalAmt from LoanDetail where Group_Code = ? and "
                        "AccountNo = ? and Type = 'CCL'",
                        {kGroup, kAccount});
        sink += runBare(s.raw,
                        "update LoanDetail set LoanAmt = LoanAmt + 1, BalAmt = BalAmt + 1 "
                        "where Group_Code = ? and AccountNo = ? and Type = 'CCL'",
                        {kGroup, kAccount});
        sink += runBare(s.raw,
                        "update SavApp set AcBal = AcBal - 1 where Group_Code = ? and "
                        "SavAcNo = ? and Type = 'CC'",
                        {kGroup, kAccount});
        exec(s.raw, "COMMIT");
        benchmark::DoNotOptimize(sink);
        state.PauseTiming();
        s.removeNewMovement();
        state.ResumeTiming();
    }
}

BENCHMARK(DrawWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(DrawSqlite)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return velk::bench::runWithRatios(argc, argv, "CC capturing window / plain SQLite",
                                      {{"DrawWindow", "DrawSqlite"}});
}
