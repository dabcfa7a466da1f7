// The loan repayment report through the robot: exactly one row per group, the loan amounts
// less the balances over all its LoanDetail rows, LoanTran not read.
#include "reports/individual/frmIndLoanRepay.h"
#include "reports/ind_b_fixture.h"

namespace velk::testing {
namespace {

using reports::frmIndLoanRepay;

class LoanRepayReport : public IndReportBTest {
protected:
    void SetUp() override {
        IndReportBTest::SetUp();
        h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) values "
               "('0101001','PL-1',5000,3000,'PL'), ('0101001','CC-1',1000,400,'CCL'), "
               "('0101002','PL-2',3000,1000,'PL'), ('0101002','PL-3',2000,500,'PL'), "
               "('0103001','PL-9',NULL,NULL,'PL'), ('0101003','PL-4',4000,4000,'PL')");
        // Repayment movements play no part.
        h.exec("insert into LoanTran (Group_Code, AccountNo, TranDate, Prin, Intr, Type) values "
               "('0101001','PL-1','2008-05-05',700,70,'PL'), ('0102001','PL-5','2008-05-05',9,9,'PL')");
    }
    frmIndLoanRepay& open() { return openReport<frmIndLoanRepay>("mnuIndLoanRepay", "frmIndLoanRepay"); }
    std::vector<std::string> table() {
        return rows("tmpIndLoanRepay", "Group_Name, Block_Name, GP_Name, MouzaName, Samsad, Paid");
    }
};

TEST_F(LoanRepayReport, OpensAsAboutMyAppWithMouzaAndNoDatePickers) {
    expectOpened(open(), "About MyApp", 4845, "Mouza", false);
}

TEST_F(LoanRepayReport, OneRowPerGroupLoanLessBalanceOverAllItsLoansAndARepaymentShowsNextPrint) {
    auto& f = open();
    choose(f.cmbDistrict, "Bankura=01");
    printAndWait(f);
    EXPECT_EQ(table(), (std::vector<std::string>{
                           "ASHA|Onda|Onda GP|Mouza A|XIV|2600",  // a project and a CC loan
                           "JABA|Onda|Onda GP|(null)|XIV|3500",   // two project loans
                           "MALA|Bishnupur|Bishnupur GP|Mouza B|XIV|0",  // no loan row
                           "RUPA||||XIV|0",                       // Null amounts only
                           "ASHA|Onda|Onda GP|Mouza A|XIV|0",     // nothing repaid yet
                       }));
    const report::Document* d = h.report("rptIndLoanRepay");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->caption, "DataReport1");
    EXPECT_TRUE(d->landscape);
    // One heading over both ASHA, with their two amounts under "Total Repay".
    EXPECT_EQ(d->count("Gram Panchayat Name:"), 4);
    EXPECT_EQ(d->count("Total Repay"), 4);
    EXPECT_EQ(d->count("ASHA"), 1);
    EXPECT_EQ(d->count("0"), 3);

    h.exec("update LoanDetail set BalAmt = 2500 where AccountNo = 'PL-1'");
    h.exec("delete from LoanDetail where AccountNo = 'CC-1'");
    printAndWait(f);
    const auto again = table();
    ASSERT_EQ(again.size(), 5u);  // refilled, not doubled
    EXPECT_EQ(again[0], "ASHA|Onda|Onda GP|Mouza A|XIV|2500");
    EXPECT_TRUE(h.report("rptIndLoanRepay")->contains("2500"));
}

// Two landscape pages: four headings of 2160 twips (2448 with ASHA's second row) overflow the
// first.
TEST_F(LoanRepayReport, PageModelMatchesItsGoldenText) {
    auto& f = open();
    printAndWait(f);
    const report::Document* d = h.report("rptIndLoanRepay");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->pageCount(), 2);
    expectGolden(*d, "ind_repay.golden");
}

}  // namespace
}  // namespace velk::testing
