// The group register and the group picker against plain SQLite in the same run, with 50,000
// groups in the database (50 blocks of 1,000 groups, every column filled):
//   SaveWindow / SaveSqlite          one New-mode save in the open register (under its write
//                                    lock: next serial, look-up of the code, insert, commit) and
//                                    the same statements bare, in the same write transaction
//   PickerAllWindow / PickerAllSqlite  S in the register's code box: the picker loads and is
//                                    closed; bare: the list query stepped with every cell read
//   PickerFilterWindow / ...Sqlite   one letter typed into the picker's name filter (about
//                                    1,900 matching groups) and its query bare
//   PickerOpenQt, PickerFilterQt     the picker as the user sees it, through the Qt front end:
//                                    opened with its table made, synced, shown and painted
//                                    (target under 100 ms), and a letter typed into the filter
//                                    through Qt with the table following (target under 50 ms)
// Prints the ratios (target at most 3x for the save).
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <string>
#include <vector>

#ifdef VELK_BENCH_QT
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "platform/qt/frontend.h"
#endif

#include "bench/bare.h"
#include "bench/ratios.h"
#include "registers/frmGroupDtls.h"
#include "registers/frmGroupPop.h"
#include "support/harness.h"

using velk::registers::frmGroupDtls;
using velk::registers::frmGroupPop;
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
            c->execute("insert into Block (Block_Code, Block_Name, District_Code) values "
                       "(?, ?, '01')", {two(b), "Block " + two(b)});
            c->execute("insert into GP (GP_Code, GP_Name, District_Code, Block_Code) values "
                       "(?, ?, '01', ?)", {std::to_string(b), "GP " + two(b), two(b)});
            c->execute("insert into Village (Village_Code, Village_Name, GP_Code, Block_Code, "
                       "District_Code) values (?, ?, ?, ?, '01')",
                       {std::to_string(b), "Village " + two(b), std::to_string(b), two(b)});
        }
        c->execute("insert into NGO (NGO_Code, NGO_Name, District_Code, Block_Code) values "
                   "('01SHPI1', 'Seva', '01', '01')");
        for (int i = 0; i < kGroups; ++i) {
            const int block = 1 + i % kBlocks, serial = 1 + i / kBlocks;
            const std::string name = std::string(1, static_cast<char>('A' + i % 26)) +
                                     "GROUP " + std::to_string(i);
            c->execute(
                "insert into GroupDtls values (?, '01', ?, '2019-04-02', 'MAIN ROAD', 'R-7', "
                "'XIV', '01', ?, ?, ?, '002', 3, 4, 6, 2, 2, 2, 1, 3, 1, 2, 3, 3, 2, 10, 50, "
                "'01SHPI1', 'RINA', 'MINA', '98300', 'Y', 'EAST', 'E1')",
                {"01" + two(block) + std::to_string(serial), name, two(block),
                 std::to_string(block), std::to_string(block)});
        }
        c->commitTrans();
        raw = velk::bench::openBare(h.dbPath());
    }
    ~Setup() { sqlite3_close(raw); }

    // The code each benchmarked save gives its group: block 01's next serial.
    static std::string newCode() { return "0101" + std::to_string(kGroups / kBlocks + 1); }
    void removeNewGroup() { h.exec("delete from GroupDtls where Group_Code = ?", {newCode()}); }
};

Setup& setup() {
    static Setup s;
    return s;
}

// The register in New mode with a whole group entered (the save clears it again).
void enterGroup(frmGroupDtls& f) {
    auto& r = setup().h.robot();
    r.pick(f.cmbType, "Mixed Group=3");
    r.pick(f.cmbFormed, "SHPI=002");
    r.pick(f.cmbDist, "Bankura=01");
    r.pick(f.cmbBlock, "Block 01=01");
    r.pick(f.cmbGP, "GP 01=1");
    r.pick(f.cmbVill, 0);
    r.pick(f.cmbNGO, 0);
    const std::pair<velk::ui::TextBox*, const char*> boxes[] = {
        {&f.txtGrpName, "BENCH"}, {&f.txtSansadNo, "XIV"}, {&f.txtAddress, "MAIN ROAD"},
        {&f.txtRegnNo, "R-7"},    {&f.txtPhNo, "98300"},   {&f.txtMMem, "4"},
        {&f.txtWMem, "6"},        {&f.txtSCMem, "2"},      {&f.txtSTMem, "2"},
        {&f.txtOBCMem, "2"},      {&f.txtDisMem, "1"},     {&f.txtBPLMem, "3"},
        {&f.txtMinority, "1"},    {&f.txtIllt, "2"},       {&f.txtPry, "3"},
        {&f.txtV2X, "3"},         {&f.txtAbvX, "2"},       {&f.txtSavMem, "50"},
        {&f.txtTotMem, "10"},     {&f.txtLeaderName, "RINA"}, {&f.txtCashier, "MINA"},
    };
    for (const auto& [box, text] : boxes) box->setText(text);
    f.cmbCluster.setText("EAST");
    f.cmbSUbCluster.setText("E1");
    f.cmbBkVill.setText("Y");
}

frmGroupDtls& registerWindow() {
    auto& s = setup();
    auto& f = static_cast<frmGroupDtls&>(s.h.open("frmGroupDtls"));
    return f;
}

void SaveWindow(benchmark::State& state) {
    auto& s = setup();
    auto& f = registerWindow();
    s.h.robot().click(f.optNew);
    for (auto _ : state) {
        state.PauseTiming();
        enterGroup(f);
        state.ResumeTiming();
        s.h.robot().click(f.cmdSave);
        state.PauseTiming();
        if (s.h.messages().back().title != "New Group Details")
            state.SkipWithError(s.h.messages().back().text.c_str());
        s.h.app().clearMessages();
        s.removeNewGroup();
        state.ResumeTiming();
    }
}

void SaveSqlite(benchmark::State& state) {
    auto& s = setup();
    const std::string code = Setup::newCode();
    for (auto _ : state) {
        size_t sink = 0;
        {
            velk::bench::BareTransaction save(s.raw);
            sink += velk::bench::runBare(
                s.raw,
                "select max(cast(trim(substr(Group_Code, 5)) as real)) from GroupDtls "
                "where District_Code = ? and Block_Code = ?",
                {"01", "01"});
            sink += velk::bench::runBare(s.raw,
                                         "select Group_Code from GroupDtls where Group_Code = ?",
                                         {code});
            sink += velk::bench::runBare(s.raw, "select * from GroupDtls where Group_Code = ?",
                                         {code});
            sink += velk::bench::runBare(
                s.raw,
                "insert into GroupDtls values (?, 'D-BAN', 'BENCH', '2019-04-02', "
                "'MAIN ROAD', 'R-7', 'XIV', '01', '01', '1', '1', '002', 3, 4, 6, 2, 2, 2, "
                "1, 3, 1, 2, 3, 3, 2, 10, 50, '01SHPI1', 'RINA', 'MINA', '98300', 'Y', "
                "'EAST', 'E1')",
                {code});
        }
        benchmark::DoNotOptimize(sink);
        state.PauseTiming();
        s.removeNewGroup();
        state.ResumeTiming();
    }
}

void PickerAllWindow(benchmark::State& state) {
    auto& s = setup();
    auto& f = registerWindow();
    s.h.robot().click(f.optExt);
    s.h.robot().focus(f.txtGrpCode);
    for (auto _ : state) {
        s.h.robot().onModal("frmGroupPop",
                            [&] { s.h.robot().close(s.h.window<frmGroupPop>()); });
        s.h.robot().press(velk::ui::vbKeyS);
    }
    s.h.robot().click(f.optNew);
}

void PickerAllSqlite(benchmark::State& state) {
    auto& s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(
            velk::bench::runBare(s.raw, "select * from GroupDtls order by Group_Code"));
}

void PickerFilterWindow(benchmark::State& state) {
    auto& s = setup();
    auto& f = registerWindow();
    s.h.robot().click(f.optExt);
    s.h.robot().focus(f.txtGrpCode);
    s.h.robot().onModal("frmGroupPop", [&] {
        auto& pop = s.h.window<frmGroupPop>();
        for (auto _ : state) {
            pop.txtGroupName.setText("K");
            state.PauseTiming();
            pop.txtGroupName.setText("");
            state.ResumeTiming();
        }
        s.h.robot().close(pop);
    });
    s.h.robot().press(velk::ui::vbKeyS);
    s.h.robot().click(f.optNew);
}

void PickerFilterSqlite(benchmark::State& state) {
    auto& s = setup();
    for (auto _ : state)
        benchmark::DoNotOptimize(velk::bench::runBare(s.raw,
                                     "select * from GroupDtls where Group_Name like ? "
                                     "order by Group_Code",
                                     {"K%"}));
}

#ifdef VELK_BENCH_QT
// The picker shown through the Qt front end, as S in a group window shows it.
frmGroupPop& showPicker(Setup& s) {
    s.h.open("frmGroupPop");
    QCoreApplication::processEvents();  // shown and painted
    return s.h.window<frmGroupPop>();
}

void closePicker(Setup& s) {
    s.h.window<frmGroupPop>().unload();
    s.h.app().settle();
    QCoreApplication::processEvents();
}

// The Qt front end on the picker alone: the register the headless runs left open is closed
// first (its focus handlers would run, and show their boxes, each time the picker closes).
void installQt(Setup& s) {
    if (s.h.isOpen("frmGroupDtls")) s.h.window<frmGroupDtls>().unload();
    s.h.app().settle();
    velk::qt::install(s.h.app());
}

void PickerOpenQt(benchmark::State& state) {
    auto& s = setup();
    installQt(s);
    for (auto _ : state) {
        showPicker(s);
        state.PauseTiming();
        closePicker(s);
        state.ResumeTiming();
    }
    velk::qt::uninstall(s.h.app());
}

void PickerFilterQt(benchmark::State& state) {
    auto& s = setup();
    installQt(s);
    auto& pop = showPicker(s);
    auto* filter = qobject_cast<QLineEdit*>(velk::qt::widgetOf(pop.txtGroupName));
    for (auto _ : state) {
        QTest::keyClick(filter, Qt::Key_K);  // typed through Qt; the table follows
        QCoreApplication::processEvents();
        state.PauseTiming();
        pop.txtGroupName.setText("");
        s.h.app().settle();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    closePicker(s);
    velk::qt::uninstall(s.h.app());
}
#endif

BENCHMARK(SaveSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(PickerAllSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(PickerAllWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(PickerFilterSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(PickerFilterWindow)->Unit(benchmark::kMillisecond);
#ifdef VELK_BENCH_QT
BENCHMARK(PickerOpenQt)->Unit(benchmark::kMillisecond);
BENCHMARK(PickerFilterQt)->Unit(benchmark::kMillisecond);
#endif

}  // namespace

int main(int argc, char** argv) {
#ifdef VELK_BENCH_QT
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    int qtArgc = 1;
    char name[] = "velk_bench_group";
    char* qtArgv[] = {name, nullptr};
    QApplication qt(qtArgc, qtArgv);
#endif
    // PickerOpenQt is the picker's opening time (target under 100 ms), PickerFilterQt a
    // filter keystroke (under 50 ms); both with the Qt view.
    return velk::bench::runWithRatios(argc, argv, "window / plain SQLite, target at most 3x",
                                      {{"SaveWindow", "SaveSqlite"},
                                       {"PickerAllWindow", "PickerAllSqlite"},
                                       {"PickerOpenQt", "PickerAllSqlite"},
                                       {"PickerFilterWindow", "PickerFilterSqlite"},
                                       {"PickerFilterQt", "PickerFilterSqlite"}});
}
