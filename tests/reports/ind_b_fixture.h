// The report fixture with what the CC utilisation, CC limit, project details and loan repayment
// reports add: a second ASHA (0101003) that shares every grouping value of the first (its
// place, sansad, CC account number and opening date), so the two print under one heading; the
// period 01/04/2008 to 31/03/2009; and reading a work table and a golden page model.
//   groups: ASHA 0101001 and 0101003 (CC-1 opened 01/06/2020), JABA 0101002 (CC-2, its
//   village row has no name), MALA 0102001 (no CC account), RUPA 0103001 (block, GP and village
//   not registered)
#pragma once

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/golden.h"
#include "reports/report_fixture.h"

namespace velk::testing {

class IndReportBTest : public ReportTest {
protected:
    const regional::DateTime kFirst{2008, 4, 1}, kLast{2009, 3, 31};

    void SetUp() override {
        ReportTest::SetUp();
        addGroup("0101003", "ASHA", "01", "01", "1", "1", "2020-05-18", 1, 1);
        h.exec("insert into SavApp (Group_Code, SavAcNo, Type, Date) values "
               "('0101003','CC-1','CC','2020-06-01')");
    }

    // A separate window as opened from its menu item: its title, place and width, Label4 and, when it has
    // them, the two date pickers at their design day.
    void expectOpened(reports::ReportWindow& f, const char* caption, int width, const char* label4,
                      bool pickers) {
        EXPECT_EQ(f.kind(), ui::FormKind::Separate);
        EXPECT_EQ(f.caption, caption);
        EXPECT_EQ(f.left, 2340);
        EXPECT_EQ(f.top, 1935);
        EXPECT_EQ(f.width, width);
        EXPECT_EQ(f.Label4.caption, label4);
        EXPECT_EQ(f.find("dtpFrom") != nullptr, pickers);
        EXPECT_EQ(f.find("dtpTo") != nullptr, pickers);
        if (!pickers) return;
        EXPECT_EQ(f.dtpFrom->text(), "14/12/2007");
        EXPECT_EQ(f.dtpTo->text(), "14/12/2007");
    }

    // Picks the period with the mouse.
    void setPeriod(reports::ReportWindow& f, const regional::DateTime& from,
                   const regional::DateTime& to) {
        h.robot().setDate(*f.dtpFrom, from);
        h.robot().setDate(*f.dtpTo, to);
    }

    // The work table's rows as stored, in the order written; a Null shows as "(null)".
    std::vector<std::string> rows(const std::string& table, const std::string& columns) {
        std::vector<std::string> out;
        for (const auto& r : h.query("select " + columns + " from " + table + " order by rowid")) {
            std::string line;
            for (size_t i = 0; i < r.size(); ++i)
                line += (i ? "|" : "") + (r[i] ? *r[i] : std::string("(null)"));
            out.push_back(line);
        }
        return out;
    }

    // Compares a preview's page model with tests/reports/<name>.
    void expectGolden(const report::Document& d, const std::string& name) {
        expectGoldenText(d.toText(), "tests/reports/" + name);
    }
};

}  // namespace velk::testing
