// The windows that fill a list from a whole table when they open, against plain SQLite in the
// same run, with 50,000 groups in one district (two savings accounts each, branches of 50
// names, 37,000 applications of which 11,900 are pending):
//   AchPassWindow / AchPassSqlite           Gradation Passed opened (its list of the groups
//                                           with a pending application) and closed; bare: the
//                                           list's query stepped with every cell read
//   AchievementWindow / AchievementSqlite   Gradation Apply opened (its grid of the pending
//                                           applications) and closed; bare: the grid's query
//   SavAppWindow / SavAppSqlite             Opening of Bank Account opened (its banks and the
//                                           branches of every account) and closed; bare: both
//                                           queries
//   AchPassQt, AchievementQt, SavAppQt      the same windows through the Qt front end: opened,
//                                           synced, shown and painted, then closed (target
//                                           under 100 ms for an opening)
// Prints the ratios (target at most 3x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <QApplication>
#include <cstdlib>
#include <string>

#include "bench/bare.h"
#include "bench/ratios.h"
#include "platform/qt/frontend.h"
#include "support/harness.h"

using velk::testing::Harness;

namespace {

// The rows as one script: groups in 50 blocks, their accounts and applications.
const char* const kSeed = R"(
create temp table n(i integer primary key);
with recursive c(i) as (select 0 union all select i + 1 from c where i < 49999)
  insert into n select i from c;
insert into District values ('01', 'Bankura');
insert into BankMaster (BankCode, BankName) values ('001', 'State Bank'), ('002', 'Gramin Bank');
insert into GroupDtls (Group_Code, DRDC_ID, Group_Name, FormDate, District_Code, Block_Code,
    GP_Code, Village_Code, NGO_Code)
  select '01' || printf('%02d', 1 + i % 50) || (1 + i / 50), '01',
         char(65 + i % 26) || 'GROUP ' || i, date('2015-01-01', '+' || (i % 2000) || ' days'),
         '01', printf('%02d', 1 + i % 50), 1 + i % 50, 1 + i % 50, '01SHPI1' from n;
insert into SavApp select Group_Code, 'SB' || rowid, FormDate, 500, '0101001', 'Branch ' || GP_Code,
    'SAV' from GroupDtls;
insert into SavApp select Group_Code, 'SB2-' || rowid, FormDate, 300, '0101001', 'Branch ' || GP_Code,
    'SAV' from GroupDtls;
insert into Achievements select 'Grade-I', FormDate, Group_Code, 'A', FormDate from GroupDtls
  where rowid % 2 = 0;
insert into Achievements select 'Grade-II', FormDate, Group_Code, 'D', null from GroupDtls
  where rowid % 6 = 0;
insert into Achievements select 'Grade-I', FormDate, Group_Code, 'D', null from GroupDtls
  where rowid % 2 = 1 and rowid % 7 = 0;
)";

struct Setup {
    Harness h;
    sqlite3* raw = nullptr;

    Setup() {
        h.connect().strDistCode = "01";
        raw = velk::bench::openBare(h.dbPath());
        sqlite3_exec(raw, "begin", nullptr, nullptr, nullptr);
        char* err = nullptr;
        if (sqlite3_exec(raw, kSeed, nullptr, nullptr, &err) != SQLITE_OK) {
            std::fprintf(stderr, "seed: %s\n", err ? err : "");
            std::exit(1);
        }
        sqlite3_exec(raw, "commit", nullptr, nullptr, nullptr);
    }
    ~Setup() { sqlite3_close(raw); }
};

Setup& setup() {
    static Setup s;
    return s;
}

void openAndClose(const char* window) {
    auto& s = setup();
    s.h.open(window);
    s.h.robot().close(s.h.window(window));
}

void openAndCloseQt(const char* window, benchmark::State& state) {
    auto& s = setup();
    velk::qt::install(s.h.app());
    for (auto _ : state) {
        s.h.open(window);
        QCoreApplication::processEvents();  // synced, shown and painted
        state.PauseTiming();
        s.h.robot().close(s.h.window(window));
        s.h.app().settle();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    velk::qt::uninstall(s.h.app());
}

const char* const kAchPassList =
    "Select GroupDtls.Group_Name, GroupDtls.Group_Code from Achievements inner join "
    "GroupDtls on Achievements.Group_Code = GroupDtls.Group_Code "
    "where Achievements.Status='D' order by Achievements.Group_Code";

void AchPassWindow(benchmark::State& state) {
    for (auto _ : state) openAndClose("frmAchPass");
}
void AchPassSqlite(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(velk::bench::runBare(setup().raw, kAchPassList));
}
void AchPassQt(benchmark::State& state) { openAndCloseQt("frmAchPass", state); }

void AchievementWindow(benchmark::State& state) {
    for (auto _ : state) openAndClose("frmAchievement");
}
void AchievementSqlite(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(velk::bench::runBare(
            setup().raw, "Select * from Achievements where Status='D'order by AchDate"));
}
void AchievementQt(benchmark::State& state) { openAndCloseQt("frmAchievement", state); }

void SavAppWindow(benchmark::State& state) {
    for (auto _ : state) openAndClose("frmSavApp");
}
void SavAppSqlite(benchmark::State& state) {
    for (auto _ : state) {
        size_t sink = velk::bench::runBare(setup().raw, "Select * from BankMaster order by BankCode");
        sink += velk::bench::runBare(setup().raw, "Select distinct Branch from SavApp order by Branch");
        benchmark::DoNotOptimize(sink);
    }
}
void SavAppQt(benchmark::State& state) { openAndCloseQt("frmSavApp", state); }

BENCHMARK(AchPassSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(AchPassWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(AchPassQt)->Unit(benchmark::kMillisecond);
BENCHMARK(AchievementSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(AchievementWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(AchievementQt)->Unit(benchmark::kMillisecond);
BENCHMARK(SavAppSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(SavAppWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(SavAppQt)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    char name[] = "velk_bench_lists";
    char* qtArgv[] = {name, nullptr};
    QApplication qt(qtArgc, qtArgv);
    setup();  // the rows written before the first measurement
    // The Qt rows are the openings as the user waits for them (target under 100 ms each).
    return velk::bench::runWithRatios(argc, argv, "window / plain SQLite, target at most 3x",
                                      {{"AchPassWindow", "AchPassSqlite"},
                                       {"AchPassQt", "AchPassSqlite"},
                                       {"AchievementWindow", "AchievementSqlite"},
                                       {"AchievementQt", "AchievementSqlite"},
                                       {"SavAppWindow", "SavAppSqlite"},
                                       {"SavAppQt", "SavAppSqlite"}});
}
