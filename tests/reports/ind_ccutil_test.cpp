// The CC utilisation report through the robot: one row per group with its first CC account and
// what it drew and repaid in the period (both days counted), the period heading, the preview.
#include "reports/individual/frmrptIndCCUtil.h"
#include "reports/ind_b_fixture.h"

namespace velk::testing {
namespace {

using reports::frmrptIndCCUtil;

class CCUtilReport : public IndReportBTest {
protected:
    void SetUp() override {
        IndReportBTest::SetUp();
        // JABA's second CC account opened with no date; RUPA's account has none either.
        h.exec("insert into SavApp (Group_Code, SavAcNo, Type, Date) values "
               "('0101002','CC-3','CC','2020-07-01'), ('0103001','CC-9','CC',NULL)");
        // ASHA: the day before, the first day, the last day at 17:30, the day after.
        h.exec("insert into CCTran (Group_Code, CCAcNo, TranDate, Amount) values "
               "('0101001','CC-1','2008-03-31',1000), ('0101001','CC-1','2008-04-01',200), "
               "('0101001','CC-1','2009-03-31 17:30:00',30), ('0101001','CC-1','2009-04-01',4000), "
               "('0101002','CC-2','2008-05-05',100), ('0101002','CC-3','2008-06-06',50), "
               "('0101003','CC-1','2008-07-01',7)");
        h.exec("insert into LoanTran (Group_Code, AccountNo, TranDate, Prin, Intr, Type) values "
               "('0101001','CC-1','2008-04-01',100,10,'CCL'), ('0101001','CC-1','2009-03-31',50,NULL,'CCL'), "
               "('0101001','CC-1','2009-04-01',999,1,'CCL'), ('0101001','PL-1','2008-06-01',500,5,'PL'), "
               "('0102001','CC-X','2008-09-09',20,2,'CCL')");
    }
    frmrptIndCCUtil& open() { return openReport<frmrptIndCCUtil>("mnuCCUtil", "frmrptIndCCUtil"); }
    std::vector<std::string> table() {
        return rows("tmoIndCCUtil",
                    "Group_Name, Block_Name, GP_Name, MouzaName, Samsad, TotalDrawn, TotalRepay, "
                    "CCAcNo, OpeningDate");
    }
};

TEST_F(CCUtilReport, OpensAsAnEmptyTitledSeparateWindowWithTheTwoPickersAtTheirDesignDayEveryTime) {
    expectOpened(open(), "", 4815, "Village", true);
    // Picked days last while the window is open; opened afresh, it shows the design day again.
    setPeriod(open(), kFirst, kLast);
    h.menu("mnuCCUtil");
    EXPECT_EQ(open().dtpTo->text(), "31/03/2009");
    h.robot().close(open());
    expectOpened(open(), "", 4815, "Village", true);
}

TEST_F(CCUtilReport, OneRowPerGroupWithTheFirstAccountAndThePeriodsTotalsOfAllItsAccounts) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    setPeriod(f, kFirst, kLast);
    printAndWait(f);
    EXPECT_EQ(table(), (std::vector<std::string>{
                           // both days counted, the last one with a time of day; interest repaid
                           // counts, the project loan does not
                           "ASHA|Onda|Onda GP|Mouza A|XIV|230|160|CC-1|2020-06-01",
                           // the village row is there without a name: no "N/M"; both accounts'
                           // drawals under the first one's number
                           "JABA|Onda|Onda GP|(null)|XIV|150|0|CC-2|2020-06-03",
                           // no CC account, yet a CC loan repayment
                           "MALA|Bishnupur|Bishnupur GP|Mouza B|XIV|0|22||(null)",
                           // the village row missing: "N/M"; an account without a date
                           "RUPA|||N/M|XIV|0|0|CC-9|(null)",
                           "ASHA|Onda|Onda GP|Mouza A|XIV|7|0|CC-1|2020-06-01",
                       }));
    const report::Document* d = h.report("rptIndCCUtil");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "CC Utilization");
    EXPECT_TRUE(d->landscape);
    EXPECT_EQ(h.window("rptIndCCUtil").windowState, ui::WindowState::Maximized);
    EXPECT_TRUE(d->contains("Details of CC Utilization from 01/04/2008 To 31/03/2009"));
    // The two ASHA share every grouping value: one heading over their two lines.
    EXPECT_EQ(d->count("Gram Panchayat Name:"), 4);
    EXPECT_EQ(d->count("Total Drawn"), 4);
    EXPECT_EQ(d->count("230"), 1);
    EXPECT_EQ(d->count("7"), 1);
}

struct PeriodCase {
    regional::DateTime from, to;
    const char* asha;  // ASHA's TotalDrawn|TotalRepay
    const char* heading;
};

TEST_F(CCUtilReport, ThePeriodCountsItsOwnDaysOnlyAndTheHeadingShowsThemAsPicked) {
    const PeriodCase cases[] = {
        {{2008, 4, 1}, {2008, 4, 1}, "200|110", "Details of CC Utilization from 01/04/2008 To 01/04/2008"},
        {{2009, 3, 31}, {2009, 3, 31}, "30|50", "Details of CC Utilization from 31/03/2009 To 31/03/2009"},
        {{2008, 4, 2}, {2009, 3, 30}, "0|0", "Details of CC Utilization from 02/04/2008 To 30/03/2009"},
        // From after To: no check, nothing found, the days printed as picked
        {{2009, 3, 31}, {2008, 4, 1}, "0|0", "Details of CC Utilization from 31/03/2009 To 01/04/2008"},
    };
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    choose(f.cmbVill, "Mouza A=1");  // typed: ASHA and her twin
    for (const auto& c : cases) {
        setPeriod(f, c.from, c.to);
        h.app().clearMessages();
        printAndWait(f);
        EXPECT_EQ(texts(), (std::vector<std::string>{"Printing", "Showing Details"}));
        const auto got = rows("tmoIndCCUtil", "TotalDrawn, TotalRepay");
        ASSERT_EQ(got.size(), 2u) << c.heading;
        EXPECT_EQ(got[0], c.asha) << c.heading;
        EXPECT_TRUE(h.report("rptIndCCUtil")->contains(c.heading)) << c.heading;
    }
}

// Two pages: the headings of ASHA (two lines), JABA and MALA fill the first landscape page.
TEST_F(CCUtilReport, PageModelMatchesItsGoldenText) {
    auto& f = open();
    setPeriod(f, kFirst, kLast);
    printAndWait(f);
    const report::Document* d = h.report("rptIndCCUtil");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pageCount(), 2);
    expectGolden(*d, "ind_ccutil.golden");
}

}  // namespace
}  // namespace velk::testing
