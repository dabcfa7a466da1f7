// The gradation report through the robot: its window, the rows of tmpGrade, and its preview.
#include "reports/individual/frmrptIndGrad.h"
#include "reports/ind_a_fixture.h"

namespace velk::testing {
namespace {

using reports::frmrptIndGrad;

// Two routes are checked: the work table as the print left it, and the page model of the preview
// built from it.
class GradationReport : public IndReportsA {
protected:
    frmrptIndGrad& open() { return openReport<frmrptIndGrad>("mnuIndGrad", "frmrptIndGrad"); }
    // Ordering by rowid pins the order in which the report wrote its rows. Columns count from
    // zero, so AchDate is 6 and ApplyDt is 7.
    std::vector<Row> rows() {
        return h.query("select Group_Name, Block_Name, GP_Name, MouzaName, SamsadNo, Gradation, "
                       "AchDate, ApplyDt from tmpGrade order by rowid");
    }
};

TEST_F(GradationReport, IsASeparateWindowWithAnEmptyTitle) {
    expectWindow(open(), "", ui::FormKind::Separate, 4770);
}

TEST_F(GradationReport, WritesTheGradeIRowsOnlyWithThePassDateOnceThereIsOne) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.cmdPrint);
    const std::vector<Row> want{
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", "Grade-I", nullptr, "2021-03-01"}),
        row({"JABA", "Onda", "Onda GP", nullptr, "XIV", "Grade-I", "2021-09-03", "2021-03-03"}),
        row({"RUPA", "", "", "", "XIV", "Grade-I", nullptr, "2021-03-05"}),
        row({"ASHA", "Onda", "Onda GP", "Mouza A", "XIV", "Grade-I", "2021-09-02", "2021-03-02"}),
    };
    // Group_Name alone doesn't tell the two ASHA groups apart; their dates and places in the list
    // do.
    EXPECT_EQ(rows(), want);  // MALA has Grade-II only

    // ASHA's pass recorded: the next Print shows its date; printing again doubles nothing.
    h.exec("update Achievements set Status = 'A', AchDate = '2022-01-15' "
           "where Group_Code = '0101001' and Gradation = 'Grade-I'");
    h.robot().click(f.cmdPrint);
    const auto again = rows();
    // Four rows, not eight: the first print's rows don't pile up under the second's. The assertion
    // is fatal because the next line indexes the first row.
    ASSERT_EQ(again.size(), 4u);
    EXPECT_EQ(again[0][6], "2022-01-15");
}

TEST_F(GradationReport, PrintsOneHeadingForTheTwinsOverTheirTwoRows) {
    // The filler must be in the database before the print; its one row carries the report onto a
    // second page.
    addFillerGroups(1);
    auto& f = open();
    const report::Document& d = printDistrict(f, "rptIndGrad");
    EXPECT_EQ(d.caption, "DataReport1");
    EXPECT_TRUE(d.landscape);
    EXPECT_EQ(d.count("Gram Panchayat Name:"), 4);  // ASHA with TWIN, JABA, RUPA, FILL1
    // Two rows under the twins' shared heading and one each for JABA, RUPA and FILL1.
    EXPECT_EQ(d.count("Grade-I"), 5);
    EXPECT_FALSE(d.contains("Grade-II"));
    // The twin's pass date, stored as 2021-09-02, is printed day first.
    EXPECT_TRUE(d.contains("02/09/2021"));
    EXPECT_FALSE(d.contains("MALA"));
    ASSERT_EQ(d.pageCount(), 2);
    EXPECT_EQ(d.pageOf("01/05/2021"), 2);  // FILL1's application
    expectGolden(d, "ind_grad_rptIndGrad.golden");
}

}  // namespace
}  // namespace velk::testing
