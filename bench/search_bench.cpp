// The free search against plain SQLite and a bare libxlsxwriter loop in the same run, with
// 100,000 bank accounts in SavApp (every column filled, all of them found):
//   SearchWindow / SearchSqlite   Search in the search window: the query composed and run, the
//                                 result window opened and its grid filled with every row; bare:
//                                 the same query stepped with every cell copied out as text
//   ArrangeWindow / ArrangeSqlite Arrange by balance and group code: the ordered query run and the
//                                 grid refilled; bare: the ordered query stepped, cells copied
//   ExportWindow / ExportBare     Print: the rows written into a workbook file (the query run
//                                 again, every cell a text, the file written); bare: the query
//                                 stepped and each cell written with worksheet_write_string,
//                                 the workbook closed
// Prints the ratios (target at most 3x).
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <xlsxwriter.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/bare.h"
#include "bench/ratios.h"
#include "reports/search/frmReportSearch.h"
#include "reports/search/frmSearchResult.h"
#include "support/harness.h"

using velk::reports::frmReportSearch;
using velk::reports::frmSearchResult;
using velk::testing::Harness;

namespace {

constexpr int kAccounts = 100000;
constexpr const char* kQuery = "select * from SavApp where AcBal >= ?";

struct Setup {
    Harness h;
    sqlite3* raw = nullptr;

    Setup() {
        auto c = velk::db::Connection::open(h.dbPath());
        c->beginTrans();
        const char* types[] = {"SAV", "CC", "PF"};
        for (int i = 0; i < kAccounts; ++i)
            c->execute("insert into SavApp values (?, ?, '2008-03-05', ?, '01001', 'Onda', ?)",
                       {"01" + std::to_string(1000000 + i / 2), "AC" + std::to_string(i),
                        static_cast<double>(i % 5000) + 0.5, types[i % 3]});
        c->commitTrans();
        sqlite3_open_v2(h.dbPath().c_str(), &raw, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX,
                        nullptr);
        h.open("frmReportSearch");
        auto& s = h.window<frmReportSearch>();
        h.robot().pick(s.cmbTable, "SavApp");
        h.robot().type(s.cmbFld[0], "AcBal");
        h.robot().type(s.cmbOptr[0], ">=");
        h.robot().type(s.txtVal[0], "0");
    }
    ~Setup() { sqlite3_close(raw); }
    void search() { h.robot().click(h.window<frmReportSearch>().cmdSearch); }
};

Setup& setup() {
    static Setup s;
    return s;
}

void SearchWindow(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        s.search();
        benchmark::DoNotOptimize(s.h.window<frmSearchResult>().grdSearch.rows());
    }
}

void SearchSqlite(benchmark::State& state) {
    Setup& s = setup();
    for (auto _ : state) {
        std::vector<std::string> cells;
        cells.reserve(kAccounts * 7);
        benchmark::DoNotOptimize(velk::bench::runBare(s.raw, kQuery, {"0"}, &cells));
    }
}

void ArrangeWindow(benchmark::State& state) {
    Setup& s = setup();
    s.search();
    auto& r = s.h.window<frmSearchResult>();
    s.h.robot().pick(r.lstDump, "AcBal");
    s.h.robot().click(r.cmdTransfer);
    s.h.robot().pick(r.lstDump, "Group_Code");
    s.h.robot().click(r.cmdTransfer);
    for (auto _ : state) {
        s.h.robot().click(r.cmdArrange);
        benchmark::DoNotOptimize(r.grdSearch.rows());
    }
}

void ArrangeSqlite(benchmark::State& state) {
    Setup& s = setup();
    const std::string sql = std::string(kQuery) + " order by AcBal,Group_Code";
    for (auto _ : state) {
        std::vector<std::string> cells;
        cells.reserve(kAccounts * 7);
        benchmark::DoNotOptimize(velk::bench::runBare(s.raw, sql.c_str(), {"0"}, &cells));
    }
}

void ExportWindow(benchmark::State& state) {
    Setup& s = setup();
    s.search();
    auto& r = s.h.window<frmSearchResult>();
    for (auto _ : state) {
        s.h.robot().click(r.cmdPrint);
        state.PauseTiming();
        s.h.app().clearMessages();
        for (const auto& f : std::filesystem::directory_iterator(s.h.tempDir()))
            if (f.path().extension() == ".xlsx") std::filesystem::remove(f.path());
        state.ResumeTiming();
    }
}

void ExportBare(benchmark::State& state) {
    Setup& s = setup();
    const std::string path = s.h.tempDir() + "/bare.xlsx";
    for (auto _ : state) {
        lxw_workbook* wb = workbook_new(path.c_str());
        lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(s.raw, kQuery, -1, &st, nullptr);
        sqlite3_bind_text(st, 1, "0", 1, SQLITE_STATIC);
        lxw_row_t row = 3;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
                worksheet_write_string(ws, row, static_cast<lxw_col_t>(c + 1), text ? text : "",
                                       nullptr);
            }
            ++row;
        }
        sqlite3_finalize(st);
        workbook_close(wb);
    }
}

}  // namespace

BENCHMARK(SearchWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(SearchSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(ArrangeWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(ArrangeSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportWindow)->Unit(benchmark::kMillisecond);
BENCHMARK(ExportBare)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    return velk::bench::runWithRatios(argc, argv, "search / plain SQLite and libxlsxwriter",
                                      {{"SearchWindow", "SearchSqlite"},
                                       {"ArrangeWindow", "ArrangeSqlite"},
                                       {"ExportWindow", "ExportBare"}});
}
