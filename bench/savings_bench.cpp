// The savings deposit save against plain SQLite in the same run, with 1,000,000 SavTran rows
// in the database (1,000 groups with one savings account and 1,000 movements each):
//   DepositWindow / DepositSqlite   one deposit saved in the open window (blank and amount
//                                   checks, the account, its opening date, the next serial,
//                                   the movement row and the balance, in one transaction, and
//                                   the confirmation) and the same statements bare, in their
//                                   own BEGIN IMMEDIATE ... COMMIT
// Prints the ratio (target at most 3x). VELK_BENCH_NO_INDEX=1: without the indexes below.
//
// velk_bench_savings --race [N]: two processes save N deposits of 1 each (default 300) into
// one account of one file at the same time; the balance must count every deposit once, the
// serials run 1..2N without a gap or a repeat, and the last movement's Bal equals AcBal.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "accounts/savings/frmSavTran.h"
#include "bench/bare.h"
#include "bench/ratios.h"
#include "support/harness.h"

using velk::accounts::frmSavTran;
using velk::testing::Harness;

namespace {

constexpr int kGroups = 1000, kPerGroup = 1000;

std::string groupCode(int i) { return "0101" + std::to_string(1000 + i); }

void exec(sqlite3* db, const char* sql) {
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s: %s\n", sql, err ? err : "?");
        sqlite3_free(err);
    }
}

// The look-ups the save makes: a group's accounts, and an account's movements by serial and
// by kind. The supplied file is to carry these (named here until its schema does).
void addIndexes(sqlite3* db) {
    exec(db, "create index if not exists SavApp_Group on SavApp (Group_Code, SavAcNo, Type)");
    exec(db, "create index if not exists SavTran_Account on SavTran (Group_Code, SavAcNo, SlNo)");
    exec(db, "create index if not exists SavTran_Remark on SavTran (Group_Code, Remark)");
}

// Groups with a savings account each and their movements, written straight to the file.
void fill(const std::string& path, int groups, int perGroup) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
    exec(db, "BEGIN");
    exec(db, "insert into District (District_Code, District_Name) values ('01','Bankura')");
    sqlite3_stmt *g = nullptr, *a = nullptr, *t = nullptr;
    sqlite3_prepare_v2(db,
                       "insert into GroupDtls (Group_Code, Group_Name, FormDate, District_Code, "
                       "Block_Code, GP_Code, Village_Code) values (?, ?, '2020-01-01', '01', "
                       "'01', '1', '1')",
                       -1, &g, nullptr);
    sqlite3_prepare_v2(db,
                       "insert into SavApp (Group_Code, SavAcNo, Date, AcBal, Bank_Code, Branch, "
                       "Type) values (?, 'SB-1', '2020-02-01', ?, '01011001', 'Onda', 'SAV')",
                       -1, &a, nullptr);
    sqlite3_prepare_v2(db,
                       "insert into SavTran (Group_Code, SavAcNo, TranDate, RAmt, Bal, SlNo, "
                       "NoOfMem, Remark) values (?, 'SB-1', '2021-01-01', 10, ?, ?, 0, 'Deposit')",
                       -1, &t, nullptr);
    for (int i = 0; i < groups; ++i) {
        const std::string code = groupCode(i);
        sqlite3_bind_text(g, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(g, 2, ("GROUP " + std::to_string(i)).c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_step(g);
        sqlite3_reset(g);
        sqlite3_bind_text(a, 1, code.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(a, 2, 10LL * perGroup);
        sqlite3_step(a);
        sqlite3_reset(a);
        for (int s = 1; s <= perGroup; ++s) {
            sqlite3_bind_text(t, 1, code.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(t, 2, 10LL * s);
            sqlite3_bind_int64(t, 3, s);
            sqlite3_step(t);
            sqlite3_reset(t);
        }
    }
    sqlite3_finalize(g);
    sqlite3_finalize(a);
    sqlite3_finalize(t);
    exec(db, "COMMIT");
    // VELK_BENCH_NO_INDEX=1 measures the file as the schema makes it today, without them.
    if (!std::getenv("VELK_BENCH_NO_INDEX")) addIndexes(db);
    exec(db, "ANALYZE");
    sqlite3_close(db);
}

struct Setup {
    Harness h;
    sqlite3* raw = nullptr;

    Setup() {
        fill(h.dbPath(), kGroups, kPerGroup);
        sqlite3_open_v2(h.dbPath().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        exec(raw, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;");
    }
    ~Setup() { sqlite3_close(raw); }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The window with a deposit entered as the user leaves it before Save (the save clears the
// boxes; the kind and the date stay).
void enter(frmSavTran& f, const std::string& group, const char* amount) {
    f.txtGrpCode.setText(group);
    f.cmbSavAcNo.setText("SB-1");
    f.txtAmt.setText(amount);
}

frmSavTran& window(Harness& h) {
    auto& f = static_cast<frmSavTran&>(h.open("frmSavTran"));
    h.robot().setDate(f.dtpTranDt, {2024, 4, 1});
    h.robot().click(f.optDep);
    return f;
}

void DepositWindow(benchmark::State& state) {
    auto& s = setup();
    auto& f = window(s.h);
    int i = 0;
    for (auto _ : state) {
        state.PauseTiming();
        enter(f, groupCode(i++ % kGroups), "25");
        s.h.app().clearMessages();
        state.ResumeTiming();
        s.h.robot().click(f.cmdSave);
        state.PauseTiming();
        if (s.h.messages().empty() || s.h.messages().back().title != "Current Balance")
            state.SkipWithError("the deposit was not saved");
        state.ResumeTiming();
    }
}

void DepositSqlite(benchmark::State& state) {
    auto& s = setup();
    int i = 0;
    for (auto _ : state) {
        const std::string code = groupCode(i++ % kGroups);
        exec(s.raw, "BEGIN IMMEDIATE");
        std::vector<std::string> acct, last;
        size_t sink = velk::bench::runBare(
            s.raw, "select AcBal, Date from SavApp where Group_Code = ? and Type = 'SAV' and "
                   "SavAcNo = ?",
            {code, "SB-1"}, &acct);
        sink += velk::bench::runBare(
            s.raw, "select max(SlNo) from SavTran where Group_Code = ? and SavAcNo = ?",
            {code, "SB-1"}, &last);
        const std::string bal = std::to_string(std::stod(acct.at(0)) + 25);
        const std::string serial = std::to_string(std::stoll(last.at(0)) + 1);
        sink += velk::bench::runBare(
            s.raw, "insert into SavTran (Group_Code, SavAcNo, TranDate, RAmt, PAmt, Bal, SlNo, "
                   "NoOfMem, Remark) values (?, 'SB-1', '2024-04-01', 25, NULL, ?, ?, 0, "
                   "'Deposit')",
            {code, bal, serial});
        sink += velk::bench::runBare(
            s.raw, "update SavApp set AcBal = ? where Group_Code = ? and SavAcNo = ? and "
                   "Type = 'SAV'",
            {bal, code, "SB-1"});
        exec(s.raw, "COMMIT");
        benchmark::DoNotOptimize(sink);
    }
}

BENCHMARK(DepositWindow)->Unit(benchmark::kMicrosecond);
BENCHMARK(DepositSqlite)->Unit(benchmark::kMicrosecond);

// One process's share of the race: `n` deposits of 1 through its own window and connection.
int deposit(const std::string& path, int n) {
    Harness h;
    h.connect().dbPath = path;
    auto& f = window(h);
    for (int i = 0; i < n; ++i) {
        enter(f, groupCode(0), "1");
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
        if (h.messages().empty() || h.messages().back().title != "Current Balance") {
            std::fprintf(stderr, "deposit %d: %s\n", i,
                         h.messages().empty() ? "no message" : h.messages().back().text.c_str());
            return 1;
        }
    }
    return 0;
}

int race(int n) {
    // The shared file: a supplied database with one group, its account and no movements,
    // made and closed before the fork, so that no connection crosses into the child.
    char dir[] = "/tmp/velk-race-XXXXXX";
    if (!mkdtemp(dir)) return 1;
    const std::string path = std::string(dir) + "/VELK.db";
    {
        Harness h;
        fill(h.dbPath(), 1, 0);
        std::filesystem::copy_file(h.dbPath(), path);
    }
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) _exit(deposit(path, n));
    const int mine = deposit(path, n);
    int status = 0;
    waitpid(child, &status, 0);
    const bool childOk = WIFEXITED(status) && WEXITSTATUS(status) == 0;

    auto conn = velk::db::Connection::open(path);
    auto one = [&](const char* sql) {
        auto rs = conn->openRecordset(sql);
        return rs->eof() ? std::string("-") : rs->field(0).text();
    };
    const std::string bal = one("select AcBal from SavApp");
    const std::string rows = one("select count(*) from SavTran");
    const std::string serials = one("select count(distinct SlNo) from SavTran");
    const std::string first = one("select min(SlNo) from SavTran");
    const std::string lastSl = one("select max(SlNo) from SavTran");
    const std::string lastBal = one("select Bal from SavTran order by SlNo desc limit 1");
    std::printf("race: 2 processes x %d deposits of 1: AcBal %s, rows %s, distinct serials %s, "
                "serials %s..%s, last Bal %s\n",
                n, bal.c_str(), rows.c_str(), serials.c_str(), first.c_str(), lastSl.c_str(),
                lastBal.c_str());
    const std::string want = std::to_string(2 * n);
    const bool ok = mine == 0 && childOk && bal == want && rows == want && serials == want &&
                    first == "1" && lastSl == want && lastBal == want;
    std::printf("race: %s\n", ok ? "every deposit counted once" : "FAILED");
    conn.reset();
    std::filesystem::remove_all(dir);
    return ok ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::strcmp(argv[1], "--race") == 0)
        return race(argc >= 3 ? std::atoi(argv[2]) : 300);
    return velk::bench::runWithRatios(argc, argv, "savings deposit / plain SQLite",
                                      {{"DepositWindow", "DepositSqlite"}});
}
