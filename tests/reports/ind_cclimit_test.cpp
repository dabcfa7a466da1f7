// The CC limit report through the robot: a row per CC limit release in the period (both days
// counted) with the group's CC account, the headings in block-name order, releases by date.
#include <algorithm>

#include "reports/individual/frmIndCCLimit.h"
#include "reports/ind_b_fixture.h"

namespace velk::testing {
namespace {

using reports::frmIndCCLimit;

class CCLimitReport : public IndReportBTest {
protected:
    void SetUp() override {
        IndReportBTest::SetUp();
        h.exec("insert into CCEnhancement (Date, Group_Code, AccountNo, DRDCSh, BankLoan, Total) values "
               "('2008-03-31','0101001','CC-1',1,1,1), ('2008-09-01','0101001','OTHER-AC',10,20,35), "
               "('2008-04-01','0101001','CC-1',4,5,9), ('2009-03-31 09:00:00','0101001','CC-1',NULL,NULL,NULL), "
               "('2009-04-01','0101001','CC-1',1,1,1), ('2007-01-01','0101002','CC-2',1,1,1), "
               "('2008-05-01','0102001',NULL,5,6,11), ('2008-07-07','0103001',NULL,7,8,15), "
               "('2008-06-01','0101003','CC-1',1,2,3)");
    }
    frmIndCCLimit& open() { return openReport<frmIndCCLimit>("mnuIndCCLimit", "frmIndCCLimit"); }
    std::vector<std::string> table() {
        return rows("tmpCCEnhance",
                    "Group_Name, Block_Name, GP_Name, MouzaName, Samsad, Date, BankLoan, DRDCSh, "
                    "Total, CCAcNo, CCOpenDate");
    }
};

TEST_F(CCLimitReport, OpensAsAboutMyAppWithMouzaAndTheTwoPickersAtTheirDesignDay) {
    expectOpened(open(), "About MyApp", 4800, "Mouza", true);
}

TEST_F(CCLimitReport, ARowPerReleaseInThePeriodWithTheGroupsCCAccountAndNullsAsZero) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    setPeriod(f, kFirst, kLast);
    printAndWait(f);
    EXPECT_EQ(table(), (std::vector<std::string>{
                           // the release's own account is not read; Total as stored
                           "ASHA|Onda|Onda GP|Mouza A|XIV|2008-09-01|20|10|35|CC-1|2020-06-01",
                           "ASHA|Onda|Onda GP|Mouza A|XIV|2008-04-01|5|4|9|CC-1|2020-06-01",
                           "ASHA|Onda|Onda GP|Mouza A|XIV|2009-03-31 09:00:00|0|0|0|CC-1|2020-06-01",
                           // JABA's release is outside the period; MALA has no CC account
                           "MALA|Bishnupur|Bishnupur GP|Mouza B|XIV|2008-05-01|6|5|11||(null)",
                           // nothing registered: empty names, not "N/M"
                           "RUPA||||XIV|2008-07-07|8|7|15||(null)",
                           "ASHA|Onda|Onda GP|Mouza A|XIV|2008-06-01|2|1|3|CC-1|2020-06-01",
                       }));
    const report::Document* d = h.report("rptIndCCLimit");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "CC Limit");
    EXPECT_FALSE(d->landscape);
    EXPECT_TRUE(d->contains("Details of CC Utilization from 01/04/2008 To 31/03/2009"));
    EXPECT_FALSE(d->contains("JABA"));
    // Headings in block-name order (RUPA's empty block first), one over both ASHA; under it the
    // releases by date, each printed Date | DRDC Sh | Bank Loan | Total.
    const auto t = d->texts(0);
    auto at = [&](const std::string& s) { return std::find(t.begin(), t.end(), s) - t.begin(); };
    EXPECT_LT(at("RUPA"), at("MALA"));
    EXPECT_LT(at("MALA"), at("ASHA"));
    EXPECT_EQ(d->count("ASHA"), 1);
    const std::vector<std::string> dates{"01/04/2008", "01/06/2008", "01/09/2008", "31/03/2009 09:00:00"};
    for (size_t i = 1; i < dates.size(); ++i) EXPECT_LT(at(dates[i - 1]), at(dates[i])) << dates[i];
    const auto line = at("01/09/2008");
    EXPECT_EQ(std::vector<std::string>(t.begin() + line, t.begin() + line + 4),
              (std::vector<std::string>{"01/09/2008", "10", "20", "35"}));
}

TEST_F(CCLimitReport, OnlyThePeriodsDaysAndAFromAfterToFindsNothingYetShowsTheEmptyReport) {
    struct Case {
        regional::DateTime from, to;
        std::vector<std::string> dates;
        const char* heading;
    };
    const Case cases[] = {
        {{2008, 4, 1}, {2008, 4, 1}, {"2008-04-01"}, "Details of CC Utilization from 01/04/2008 To 01/04/2008"},
        {{2009, 3, 31}, {2009, 3, 31}, {"2009-03-31 09:00:00"}, "Details of CC Utilization from 31/03/2009 To 31/03/2009"},
        {{2009, 3, 31}, {2008, 4, 1}, {}, "Details of CC Utilization from 31/03/2009 To 01/04/2008"},
    };
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    for (const auto& c : cases) {
        setPeriod(f, c.from, c.to);
        h.app().clearMessages();
        printAndWait(f);
        EXPECT_EQ(texts(), (std::vector<std::string>{"Printing", "Showing Details"}));
        EXPECT_EQ(rows("tmpCCEnhance", "Date"), c.dates) << c.heading;
        const report::Document* d = h.report("rptIndCCLimit");
        EXPECT_TRUE(d->contains(c.heading)) << c.heading;
        EXPECT_EQ(d->count("Gram Panchayat Name:"), c.dates.empty() ? 0 : 1) << c.heading;
    }
}

// Two pages: ASHA's twenty more releases push RUPA's and MALA's headings (they come first)
// and ASHA's over the first portrait page.
TEST_F(CCLimitReport, PageModelMatchesItsGoldenText) {
    for (int day = 1; day <= 20; ++day)
        h.exec("insert into CCEnhancement (Date, Group_Code, AccountNo, DRDCSh, BankLoan, Total) "
               "values (?, '0101001', 'CC-1', ?, 1000, ?)",
               {"2008-10-" + std::string(day < 10 ? "0" : "") + std::to_string(day), day, day + 1000});
    auto& f = open();
    setPeriod(f, kFirst, kLast);
    printAndWait(f);
    const report::Document* d = h.report("rptIndCCLimit");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pageCount(), 2);
    expectGolden(*d, "ind_cclimit.golden");
}

}  // namespace
}  // namespace velk::testing
