/*
 * Drives the frmProjTran dialog with simulated keys and clicks, then checks its controls, the
 * message list and the tables ProjTran, PFTran, LoanDetail and LoanTran. The fixture seeds
 * accounts and one passed grade; after that a test opens the form modeless and mostly works
 * through the sanction and repay helpers, which both use start to set group, account and page
 * before they click a save button. Leaving the group code box is the step that lists the accounts,
 * fills the grids and decides whether a sanction is allowed, so the group has to come first.
 * Messages pile up in one list until clearMessages is called, and tests that look at their number
 * depend on that.
 */
#include "accounts/project/frmProjTran.h"

#include "cc_fixture.h"

namespace velk::testing {
namespace {

using accounts::frmProjTran;
// Indexes of the SSTab1 pages in caption order: 0 is "Project Details", 1 is "Loan Repayment".
// They serve both to turn the page and to pick the save button that belongs to it.
constexpr int kSanction = 0, kRepayment = 1;

// 01011 is the eligible group of these tests; 01012 has a project fund account but no passed
// grade, so it can repay but not take a sanction. The helpers check nothing themselves and leave
// the form open for the test to inspect.
class ProjTran : public CCAccountsTest {
protected:
    void SetUp() override {
        CCAccountsTest::SetUp();
        account("01011", "PF-1", "PF", "2022-01-01", 0);
        // A savings account in the same group gives the refusal tests a number that exists but is
        // not a PF account. PF-9 below does the same for a PF account of another group.
        account("01011", "SB-1", "SAV", "2022-01-01", 300);
        account("01012", "PF-9", "PF", "2022-01-01", 0);
        passed("01011", "Grade-II", "A");
    }
    // As the menu opens it, but modeless, so that a test can go on after each step.
    frmProjTran& open() {
        // static_cast makes no check at run time, so the name given to form() must be the one that
        // belongs to frmProjTran.
        auto& f = static_cast<frmProjTran&>(h.app().form("frmProjTran"));
        // The caption is data as well as a title: a sanction stores it as Activity, and the fund
        // credit and the loan are seen with "Project" but not with "Training". It must be set
        // before a save.
        f.caption = "Project";
        f.show();
        return f;
    }
    // The group is picked before the account because leaving the code box refills the account
    // list. The number need not be one that the list offers: tests pass "pf-1" and "PF-7" through
    // here too.
    void start(frmProjTran& f, const std::string& group, const std::string& acNo, int p) {
        pickGroup(f, group);
        chooseAccount(f, acNo);
        page(f, p);
    }
    // The amounts are all strings, so swapped arguments still compile: subsidy goes to txtSancAmt
    // and bankLoan to txtBankLoan. With "1000" and "4000" the stored row has Subsidy 1000,
    // BankLoan 4000 and Total 5000.
    void sanction(frmProjTran& f, const std::string& group, const std::string& acNo,
                  const std::string& subsidy, const std::string& bankLoan,
                  const std::string& details = "Poultry") {
        start(f, group, acNo, kSanction);
        type(f, "txtDetails", details);
        // A fixed date replaces the default of today, so that the stored dates can be compared
        // with constants.
        date(f, "dtpDt", {2024, 5, 2});
        type(f, "txtBankLoan", bankLoan);
        type(f, "txtSancAmt", subsidy);
        click(f, "cmdSave");
    }
    // Principal comes first in the arguments although the interest is typed first. Only the
    // principal lowers the loan's balance; the interest is just recorded.
    void repay(frmProjTran& f, const std::string& group, const std::string& acNo,
               const std::string& principal, const std::string& interest) {
        start(f, group, acNo, kRepayment);
        type(f, "txtInt", interest);
        type(f, "txtPayAmt", principal);
        date(f, "dtpPay", {2024, 6, 1});
        click(f, "cmdPaySave");
    }
    // Type is the last sort key, so for one account number the CCL row comes before the PL row.
    // The expected lists rely on that order.
    std::vector<Row> loans() {
        return h.query("select Group_Code, AccountNo, LoanAmt, BalAmt, Type from LoanDetail "
                       "order by Group_Code, AccountNo, Type");
    }
};

TEST_F(ProjTran, TheMenuShowsItModalWithItsCaptionOnTheRepaymentPage) {
    h.exec("insert into District (District_Code, District_Name) values ('01', 'Bankura')");
    h.exec("insert into Block (Block_Code, Block_Name, District_Code) values ('01', 'Onda', '01')");
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    // Drops whatever the login showed, so that the count of 2 further down covers the dialog
    // alone.
    h.app().clearMessages();
    bool ran = false;
    // The handler has to be registered before the menu call, because the dialog is modal and the
    // checks can run only while it is up. The flag ran proves that they did; without it a dialog
    // that never opened would skip them silently.
    h.robot().onModal("frmProjTran", [&] {
        ran = true;
        auto& f = h.window<frmProjTran>();
        EXPECT_EQ(f.caption, "Project");
        EXPECT_TRUE(f.modal());
        EXPECT_FALSE(f.showInTaskbar);
        EXPECT_EQ(f.width, 7005);
        EXPECT_EQ(f.height, 8895);
        EXPECT_EQ(f.SSTab1.items(),
                  (std::vector<std::string>{"Project Details", "Loan Repayment"}));
        EXPECT_EQ(f.SSTab1.tab(), kRepayment);
        EXPECT_TRUE(f.txtGrpCode.hasFocus());
        EXPECT_TRUE(f.cmdSave.enabled);
        EXPECT_EQ(f.dtpDt.value(), today.dateOnly());
        EXPECT_EQ(f.dtpPay.value(), today.dateOnly());
        // Tab passes over the page behind.
        auto walk = [&](int n) {
            std::vector<std::string> order;
            for (int i = 0; i < n; ++i) {
                order.push_back(f.activeControl()->name());
                h.robot().tab();
            }
            return order;
        };
        // The code box is first and ninth in this walk, so nine presses leave it twice while it is
        // empty. Each exit shows the refusal, which makes the two messages counted next.
        EXPECT_EQ(walk(9), (std::vector<std::string>{"txtGrpCode", "SSTab1", "grdRepay",
                                                     "txtInt", "cmdPaySave", "txtPayAmt",
                                                     "dtpPay", "cmbSavAcNo", "txtGrpCode"}));
        // Leaving the empty code box found no eligible group: the sanction button is skipped.
        EXPECT_EQ(h.messages().size(), 2u);
        EXPECT_EQ(lastText(), "This Group is not Eligable for Project");
        h.robot().clickTab(f.SSTab1, kSanction);
        // Clicking the tab put the focus on SSTab1, where this walk starts. cmbSavAcNo turns up in
        // both walks because one account list serves both pages.
        EXPECT_EQ(walk(7), (std::vector<std::string>{"SSTab1", "grdTranProjDtls", "txtDetails",
                                                     "dtpDt", "txtBankLoan", "txtSancAmt",
                                                     "cmbSavAcNo"}));
        h.robot().close(f);
    });
    h.menu("mnuProjDtls");
    EXPECT_TRUE(ran);
    EXPECT_FALSE(h.isOpen("frmProjTran"));
}

TEST_F(ProjTran, OnlyAPassedGradeTwoMakesAGroupEligible) {
    // Each of these groups misses one half of the condition: 01012 has the right grade with status
    // D, 01013 has status A with the wrong grade.
    passed("01012", "Grade-II", "D");
    passed("01013", "Grade-I", "A");
    auto& f = open();
    struct Case {
        const char* group;
        // Refused and eligible groups alternate on one form, so the button must be seen to go off
        // and come back on, not just keep its first state.
        bool eligible;
    } cases[] = {{"01012", false}, {"01011", true}, {"01013", false}, {"01011", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.group);
        h.app().clearMessages();
        pickGroup(f, c.group);
        // The check runs when the code box is left, so the focus is moved on before the buttons
        // are looked at.
        h.robot().focus(f.cmbSavAcNo);
        EXPECT_EQ(f.cmdSave.enabled, c.eligible);
        // Eligibility governs sanctions only; an existing loan can be repaid by a group that has
        // not passed.
        EXPECT_TRUE(f.cmdPaySave.enabled);
        if (c.eligible) {
            EXPECT_TRUE(h.messages().empty());
        } else {
            ASSERT_EQ(h.messages().size(), 1u);
            EXPECT_EQ(lastText(), "This Group is not Eligable for Project");
            EXPECT_EQ(h.messages().back().title, "Not Eligable");
            EXPECT_EQ(h.messages().back().icon, vbCritical);
        }
    }
    // Every exit from the box asks again, an empty box too.
    h.app().clearMessages();
    f.txtGrpCode.setText("");
    // The focus goes back to the box first, since otherwise the Tab would not be an exit from it.
    h.robot().focus(f.txtGrpCode);
    h.robot().tab();
    EXPECT_EQ(lastText(), "This Group is not Eligable for Project");
    EXPECT_FALSE(f.cmdSave.enabled);
    // The accounts of 01011, listed for the last case above, must not stay on offer once the code
    // is empty.
    EXPECT_EQ(f.cmbSavAcNo.listCount(), 0);
}

// S with Shift held opens the picker too; other keys do nothing.
TEST_F(ProjTran, SInEitherCaseOpensThePicker) {
    auto& f = open();
    h.robot().focus(f.txtGrpCode);
    // No handler for frmGroupPop is registered yet, so a picker opened by this key would find
    // nothing to answer it.
    h.robot().press(vbKeyA);
    EXPECT_EQ(f.txtGrpCode.text(), "");
    bool opened = false;
    h.robot().onModal("frmGroupPop", [&] {
        opened = true;
        // Row 2 is the second group, 01012, so a picker that returned the first row whatever was
        // clicked would be noticed.
        h.robot().clickCell(h.window<registers::frmGroupPop>().GrdGroup, 2, 1);
    });
    h.robot().press(vbKeyS, vbShiftMask);
    EXPECT_TRUE(opened);
    EXPECT_EQ(f.txtGrpCode.text(), "01012");
    EXPECT_EQ(f.lblGrpName.caption, "Jaba Mahila");
}

// Another caption is recorded as the sanction's kind, with no fund credit and no loan.
TEST_F(ProjTran, UnderAnotherCaptionASanctionWritesItsRowAlone) {
    auto& f = open();
    // open() has just set "Project", so the caption is changed afterwards and before the save
    // reads it.
    f.caption = "Training";
    sanction(f, "01011", "PF-1", "10", "90");
    // The total is worked out as for a project, 10 + 90 = 100.
    EXPECT_EQ(h.query("select Activity, Total from ProjTran"),
              (std::vector<Row>{{"Training", "100"}}));
    // Counts cannot be negative, so a sum of 0 means that each table is empty. Other tests add up
    // counts in the same way.
    EXPECT_EQ(count("PFTran") + count("LoanDetail"), 0u);
}

TEST_F(ProjTran, LeavingTheCodeBoxListsThePFAccountsAndFillsBothGrids) {
    account("01011", "PF-2", "PF", "2022-01-01", 0);
    // The later sanction is inserted first, to show that the grid sorts by date. The Training row
    // and the row of 01012 are there to be left out.
    h.exec("insert into ProjTran (Group_Code, Details, Subsidy, BankLoan, Total, Activity, Date) "
           "values ('01011', 'Goatery', 100, 400, 500, 'Project', '2024-02-01'), "
           "('01011', 'Dairy', 10, 40, 50, 'Project', '2023-02-01'), "
           "('01011', 'Other kind', 1, 1, 2, 'Training', '2023-02-01'), "
           "('01012', 'Theirs', 1, 1, 2, 'Project', '2023-02-01')");
    // The CCL loan belongs to the same group and must not appear in the repayment grid, which
    // shows project loans.
    h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) values "
           "('01011', 'PF-1', 440, 300, 'PL'), ('01011', 'CC-1', 70, 70, 'CCL')");
    auto& f = open();
    pickGroup(f, "01011");
    h.robot().focus(f.cmbSavAcNo);
    // SB-1 is missing since only PF accounts are listed. An index of -1 means that nothing is
    // preselected, so the user has to choose.
    EXPECT_EQ(f.cmbSavAcNo.items(), (std::vector<std::string>{"PF-1", "PF-2"}));
    EXPECT_EQ(f.cmbSavAcNo.listIndex(), -1);
    // cells() includes the heading row and the blank row at the end. Dates are shown day first:
    // the stored 2023-02-01 appears as 01/02/2023.
    EXPECT_EQ(cells(f.grdTranProjDtls),
              (std::vector<std::vector<std::string>>{
                  {"Date", "Details", "Subsidy", "BankLoan", "Total"},
                  {"01/02/2023", "Dairy", "10", "40", "50"},
                  {"01/02/2024", "Goatery", "100", "400", "500"},
                  {"", "", "", "", ""}}));
    EXPECT_EQ(cells(f.grdRepay), (std::vector<std::vector<std::string>>{
                                     {"LoanAmt", "BalAmt"}, {"440", "300"}, {"", ""}}));
    // A group without sanctions or loans empties both.
    pickGroup(f, "01013");
    h.robot().focus(f.cmbSavAcNo);
    // Even the heading cell is blank, so the grid is emptied completely and not just cut back to
    // its headings.
    EXPECT_EQ(f.grdTranProjDtls.textMatrix(0, 0), "");
    EXPECT_EQ(f.grdRepay.textMatrix(0, 0), "");
    EXPECT_EQ(f.cmbSavAcNo.listCount(), 0);
}

TEST_F(ProjTran, ASanctionWritesItsRowTheFundCreditAndTheProjectLoanTogether) {
    auto& f = open();
    sanction(f, "01011", "PF-1", "1000", "4000", " Poultry farm ");
    EXPECT_TRUE(h.messages().empty());  // no confirmation
    EXPECT_EQ(h.query("select Group_Code, Details, Subsidy, BankLoan, Total, Activity, Date "
                      "from ProjTran"),
              (std::vector<Row>{
                  {"01011", "Poultry farm", "1000", "4000", "5000", "Project", "2024-05-02"}}));
    // The fund is credited with subsidy and bank loan together, 1000 + 4000 = 5000, while the loan
    // below is the bank's 4000 alone.
    EXPECT_EQ(h.query("select Group_Code, PFAcNo, TranDate, Amount from PFTran"),
              (std::vector<Row>{{"01011", "PF-1", "2024-05-02", "5000"}}));
    EXPECT_EQ(loans(), (std::vector<Row>{{"01011", "PF-1", "4000", "4000", "PL"}}));
    // The credit is a row in PFTran; the balance held in SavApp is not touched by the save.
    EXPECT_EQ(one("select AcBal from SavApp where SavAcNo = 'PF-1'"), "0");
    // Cleared but for the name, the grids and the list items.
    for (auto* t : {&f.txtGrpCode, &f.txtSancAmt, &f.txtBankLoan, &f.txtDetails, &f.txtPayAmt,
                    &f.txtInt})
        EXPECT_EQ(t->text(), "") << t->name();
    EXPECT_EQ(f.cmbSavAcNo.text(), "");
    EXPECT_EQ(f.cmbSavAcNo.listCount(), 1);
    EXPECT_EQ(f.lblGrpName.caption, "Asha");
    EXPECT_EQ(f.grdTranProjDtls.textMatrix(0, 0), "");
    // A second sanction raises the same loan; a bank loan of 0 credits the subsidy alone.
    sanction(f, "01011", "pf-1", "500", "2500");
    // Quotes, a semicolon and a comment mark must come back unchanged, which shows that the text
    // is handled as data and not as part of the statement.
    const std::string odd = "Goat's \"shed\"; drop table ProjTran; --";
    sanction(f, "01011", "PF-1", "300", "0", odd);
    // 4000 + 2500 + 0 = 6500 in a single row: "pf-1" typed in lower case found the loan of PF-1
    // instead of starting another.
    EXPECT_EQ(loans(), (std::vector<Row>{{"01011", "PF-1", "6500", "6500", "PL"}}));
    EXPECT_EQ(one("select Details from ProjTran where Total = 300"), odd);
    // The three credits are 300 + 0, 500 + 2500 and 1000 + 4000. The one entered as "pf-1" is
    // stored under the account's own spelling.
    EXPECT_EQ(h.query("select PFAcNo, Amount from PFTran order by Amount"),
              (std::vector<Row>{{"PF-1", "300"}, {"PF-1", "3000"}, {"PF-1", "5000"}}));
    EXPECT_EQ(count("ProjTran"), 3u);
    // LoanTran is for repayments; a sanction adds nothing there.
    EXPECT_EQ(count("LoanTran"), 0u);
}

// The fund credit and the loan are the chosen account's; a CC loan of that number stays.
TEST_F(ProjTran, TheChosenPFAccountTakesTheCreditAndItsOwnProjectLoan) {
    // With two PF accounts in the group, choosing the second one exposes code that would simply
    // take the first.
    account("01011", "PF-2", "PF", "2022-01-01", 0);
    // This loan shares group and number with the chosen account and differs only in Type. If Type
    // were ignored, the sanction would raise it from 50 to 950 and there would be no PL row.
    h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) values "
           "('01011', 'PF-2', 50, 50, 'CCL')");
    auto& f = open();
    sanction(f, "01011", "PF-2", "100", "900");
    EXPECT_EQ(one("select PFAcNo from PFTran"), "PF-2");
    EXPECT_EQ(loans(), (std::vector<Row>{{"01011", "PF-2", "50", "50", "CCL"},
                                         {"01011", "PF-2", "900", "900", "PL"}}));
}

// A bank loan is never recorded without its credit and its loan row.
TEST_F(ProjTran, ASanctionOnANumberThatIsNoPFAccountOfTheGroupIsRefused) {
    // The group is made eligible so that the refusal seen is the one about the account and not the
    // one about the grade.
    passed("01013", "Grade-II", "A");
    auto& f = open();
    // Each pair fails in its own way: PF-1 belongs to another group, SB-1 is the group's own but a
    // savings account, and PF-9 is a PF account of 01012.
    for (auto [group, acNo] : {std::pair{"01013", "PF-1"}, std::pair{"01011", "SB-1"},
                               std::pair{"01011", "PF-9"}}) {
        SCOPED_TRACE(std::string(group) + " " + acNo);
        h.app().clearMessages();
        sanction(f, group, acNo, "100", "900");
        EXPECT_EQ(lastText(), "There is no Account related to this number and Type of Account");
        EXPECT_EQ(h.messages().back().title, "Account");
        EXPECT_EQ(h.messages().back().icon, vbCritical);
        EXPECT_EQ(f.txtBankLoan.text(), "900");
        // The account is checked before the loan is looked up; otherwise the message here would be
        // the one about having no loan to repay.
        repay(f, group, acNo, "1", "1");
        EXPECT_EQ(lastText(), "There is no Account related to this number and Type of Account");
    }
    EXPECT_EQ(count("ProjTran") + count("PFTran") + count("LoanDetail") + count("LoanTran"), 0u);
}

// The dialog's refusals may stay on the screen for minutes: another program must be able to
// save all that time.
TEST_F(ProjTran, ARefusalOnTheScreenKeepsNoOtherProgramFromSaving) {
    // A balance of 50 lets the repayment of 60 below be refused for its amount.
    h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) values "
           "('01011', 'PF-1', 100, 50, 'PL')");
    // Kept as a reference and taken before the first refusal, so the check at the end sees what
    // was added while the boxes were up.
    auto& held = boxesThatHoldTheFile();
    auto& f = open();
    sanction(f, "01011", "PF-7", "100", "900");
    repay(f, "01011", "PF-7", "1", "1");
    repay(f, "01011", "PF-1", "60", "0");
    // This call gives two messages, one on leaving the code box and one from the save, hence five
    // texts for four calls.
    repay(f, "01012", "PF-9", "1", "0");
    std::vector<std::string> shown;
    for (const auto& m : h.messages()) shown.push_back(m.text);
    EXPECT_EQ(shown, (std::vector<std::string>{
                         "There is no Account related to this number and Type of Account",
                         "There is no Account related to this number and Type of Account",
                         "Enter the Amount Properly", "This Group is not Eligable for Project",
                         "There is no Loan to repay for this account"}));
    EXPECT_EQ(held, std::vector<std::string>{});
    EXPECT_FALSE(h.connect().gConnection->inTransaction());
    EXPECT_EQ(count("ProjTran") + count("PFTran") + count("LoanTran"), 0u);
}

TEST_F(ProjTran, ARepaymentLowersTheBalanceByItsPrincipal) {
    // Both loans carry the same group and number, so the repayment has to find its row by Type.
    h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) values "
           "('01012', 'PF-9', 1000, 800, 'PL'), ('01012', 'PF-9', 70, 70, 'CCL')");
    auto& f = open();
    // A group that is not eligible still repays.
    repay(f, "01012", "PF-9", "300", "25.75");
    EXPECT_FALSE(f.cmdSave.enabled);
    // Principal and interest have their own columns, and Amount is stored as null.
    EXPECT_EQ(h.query("select Group_Code, AccountNo, TranDate, Amount, Prin, Intr, TranType, "
                      "Type from LoanTran"),
              (std::vector<Row>{{"01012", "PF-9", "2024-06-01", std::nullopt, "300", "25.75",
                                 "Installment", "PL"}}));
    // 800 - 300 = 500: the interest of 25.75 does not reduce the balance, and LoanAmt keeps the
    // 1000 first lent.
    EXPECT_EQ(loans(), (std::vector<Row>{{"01012", "PF-9", "70", "70", "CCL"},
                                         {"01012", "PF-9", "1000", "500", "PL"}}));
    for (auto* t : {&f.txtGrpCode, &f.txtPayAmt, &f.txtInt, &f.txtSancAmt, &f.txtDetails})
        EXPECT_EQ(t->text(), "") << t->name();
    // More than the balance is refused; exactly the balance leaves 0.
    repay(f, "01012", "PF-9", "500.5", "0");
    // The balance is 500 by now, so 500.5 is just over it.
    EXPECT_EQ(lastText(), "Enter the Amount Properly");
    EXPECT_EQ(h.messages().back().title, "Wrong Amount");
    EXPECT_EQ(h.messages().back().icon, vbCritical);
    EXPECT_EQ(f.txtPayAmt.text(), "500.5");
    repay(f, "01012", "PF-9", "500", "0");
    EXPECT_EQ(one("select BalAmt from LoanDetail where Type = 'PL'"), "0");
    // Paid off, or no loan at all: refused, and the boxes stay.
    for (auto [group, acNo] : {std::pair{"01012", "PF-9"}, std::pair{"01011", "PF-1"}}) {
        h.app().clearMessages();
        repay(f, group, acNo, "10", "1");
        // A loan row with balance 0 is treated like no row at all: PF-9 has just been paid off,
        // and PF-1 never had a loan.
        EXPECT_EQ(lastText(), "There is no Loan to repay for this account");
        EXPECT_EQ(h.messages().back().title, "Loan");
        EXPECT_EQ(h.messages().back().icon, vbCritical);
        EXPECT_EQ(f.txtPayAmt.text(), "10");
        EXPECT_EQ(f.txtGrpCode.text(), group);
    }
    // The two accepted payments, 300 and 500; the refused ones left no row.
    EXPECT_EQ(count("LoanTran"), 2u);
}

// A save first puts 0, or NA for the details, into the empty boxes of the page that is not being
// saved, so that they cannot trip the blank check. The filling stays even when the save is then
// refused.
TEST_F(ProjTran, TheOtherPageTakesZeroOrNABeforeTheBlankCheck) {
    auto& f = open();
    // Repayment with nothing picked: the code box first; the sanction page is filled.
    page(f, kRepayment);
    // The refusal from leaving the empty code box is dropped here, so that the final count of 4
    // covers exactly the four refused saves.
    h.app().clearMessages();
    click(f, "cmdPaySave");
    EXPECT_EQ(lastText(), "Enter Value");
    EXPECT_EQ(f.txtSancAmt.text(), "0");
    EXPECT_EQ(f.txtBankLoan.text(), "0");
    EXPECT_EQ(f.txtDetails.text(), "NA");
    EXPECT_EQ(f.txtPayAmt.text(), "");
    // A group but no account chosen: the list next, for either save.
    pickGroup(f, "01011");
    page(f, kSanction);
    click(f, "cmdSave");
    EXPECT_EQ(lastText(), "Select Value");
    EXPECT_EQ(f.txtPayAmt.text(), "0");
    EXPECT_EQ(f.txtInt.text(), "0");
    page(f, kRepayment);
    click(f, "cmdPaySave");
    EXPECT_EQ(lastText(), "Select Value");
    // Then the page's boxes.
    chooseAccount(f, "PF-1");
    page(f, kSanction);
    // The first repayment save left NA in this box, so it has to be emptied again to be blank.
    f.txtDetails.setText("");
    click(f, "cmdSave");
    EXPECT_EQ(lastText(), "Enter Value");
    EXPECT_EQ(h.messages().size(), 4u);
    EXPECT_EQ(count("ProjTran") + count("LoanTran"), 0u);
}

TEST_F(ProjTran, BadInputInEveryBoxIsRefusedBeforeAnythingIsWritten) {
    // The account has a loan to repay, so a refused repayment can only be about the amounts.
    h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) values "
           "('01011', 'PF-1', 100, 100, 'PL')");
    struct Case {
        int page;
        const char* box;
        const char* text;
    } cases[] = {
        {kSanction, "txtSancAmt", "ten"},       {kSanction, "txtSancAmt", "-100"},
        {kSanction, "txtBankLoan", "1e15"},     {kSanction, "txtBankLoan", "5000000000000000"},
        {kRepayment, "txtPayAmt", "12abc"},     {kRepayment, "txtPayAmt", "-1"},
        {kRepayment, "txtInt", "1,25"},         {kRepayment, "txtInt", "' or 1=1 --"},
    };
    auto& f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        start(f, "01011", "PF-1", c.page);
        // A refused save keeps its text, so the visible boxes are reset to a valid amount before
        // one of them gets the bad value. Boxes on the hidden page cannot be typed into and are
        // passed over.
        for (const char* box : {"txtSancAmt", "txtBankLoan", "txtPayAmt", "txtInt"})
            if (f.control(box).shown()) type(f, box, "1");
        if (c.page == kSanction) type(f, "txtDetails", "Poultry");
        type(f, c.box, c.text);
        click(f, c.page == kSanction ? "cmdSave" : "cmdPaySave");
        EXPECT_EQ(lastText(), "Enter Amount properly");
        EXPECT_EQ(h.messages().back().title, "Wrong Amount");
        EXPECT_EQ(h.messages().back().icon, vbCritical);
        EXPECT_EQ(f.control(c.box).text(), c.text);
    }
    EXPECT_EQ(count("ProjTran") + count("PFTran") + count("LoanTran"), 0u);
    EXPECT_EQ(loans(), (std::vector<Row>{{"01011", "PF-1", "100", "100", "PL"}}));
}

TEST_F(ProjTran, AFailingWriteLeavesNothingOfASanctionOrARepayment) {
    auto& f = open();
    // By the time this insert fails, the fund credit and the loan are already written, so the zero
    // counts below show that they were rolled back.
    failOn("insert", "ProjTran");  // the last of the three writes
    sanction(f, "01011", "PF-1", "1000", "4000");
    EXPECT_NE(lastText().find("disk full"), std::string::npos) << lastText();
    EXPECT_EQ(h.messages().back().icon, vbCritical);
    EXPECT_EQ(count("ProjTran") + count("PFTran") + count("LoanDetail"), 0u);
    EXPECT_EQ(f.txtBankLoan.text(), "4000");
    h.exec("drop trigger fail_ProjTran");
    // The boxes kept their content, so one click repeats the whole sanction. It leaves one row in
    // each of the three tables, 3 in all.
    click(f, "cmdSave");
    EXPECT_EQ(count("ProjTran") + count("PFTran") + count("LoanDetail"), 3u);

    // This needs the loan of 4000 from the retried sanction. The payment row and the new balance
    // must fail together, or a payment would be on record with the debt unchanged.
    failOn("update", "LoanDetail");
    repay(f, "01011", "PF-1", "400", "10");
    EXPECT_NE(lastText().find("disk full"), std::string::npos) << lastText();
    EXPECT_EQ(count("LoanTran"), 0u);
    EXPECT_EQ(loans(), (std::vector<Row>{{"01011", "PF-1", "4000", "4000", "PL"}}));
    EXPECT_EQ(f.txtPayAmt.text(), "400");
}

}  // namespace
}  // namespace velk::testing
