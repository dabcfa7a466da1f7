/*
 * Drives the three pages of the CC window as a user would and compares messages, boxes and table
 * rows. A release adds to CCEnhancement and raises the account's AcBal in SavApp; a drawal adds to
 * CCTran, lowers that balance and raises the CCL loan in LoanDetail; a repayment adds to LoanTran
 * and lowers the loan but not the balance. Because of this chain a drawal needs a release, or
 * seeded rows, before it, and a repayment needs a loan. The helpers release(), draw() and repay()
 * go through start() and leave the judging of the outcome to the test.
 */
#include "accounts/cc/frmCCCapture.h"

#include <functional>

#include "accounts/cc/cc_common.h"
#include "cc_fixture.h"

namespace velk::testing {
namespace {

using accounts::frmCCCapture;
// Page numbers of SSTab1, in the order of its captions.
constexpr int kReleased = 0, kWithdrawn = 1, kRepayment = 2;

// The accounts are chosen to catch a lookup that is too wide: 01011 has one CC account beside a
// savings and a PF account, and CC-9 is a CC account of another group. Tests that need a second CC
// account for 01011 add CC-2 themselves.
class CCCapture : public CCAccountsTest {
protected:
    void SetUp() override {
        // Comes first, as the accounts below are inserted into what the base class prepares.
        CCAccountsTest::SetUp();
        account("01011", "CC-1", "CC", "2023-01-10", 0);
        account("01011", "SB-1", "SAV", "2020-02-01", 700);
        account("01011", "PF-1", "PF", "2020-02-01", 0);
        account("01012", "CC-9", "CC", "2023-01-10", 0);
    }
    frmCCCapture& open() {
        h.open("frmCCCapture");
        return h.window<frmCCCapture>();
    }
    // Group and account, then the page: the code box is left on the way, as a user leaves it.
    void start(frmCCCapture& f, const std::string& group, const std::string& acNo, int p) {
        pickGroup(f, group);
        // The number may be one the list does not offer, such as CC-7; the refusal tests depend on
        // that.
        chooseAccount(f, acNo);
        page(f, p);
    }
    // The default date lies after the opening date 2023-01-10, so a test that gives no date is not
    // stopped by the date rule. The helper checks no message: a refused release shows only in what
    // the caller tests afterwards.
    void release(frmCCCapture& f, const std::string& group, const std::string& acNo,
                 const std::string& drdc, const std::string& bank,
                 regional::DateTime when = {2024, 2, 1}) {
        start(f, group, acNo, kReleased);
        date(f, "dtpTranDt", when);
        type(f, "txtDRDCSh", drdc);
        type(f, "txtBankLoan", bank);
        click(f, "cmdSave");
    }
    // The default date is a month after that of release(), and the number of members matters only
    // to the tests that read NoOfMem.
    void draw(frmCCCapture& f, const std::string& group, const std::string& acNo,
              const std::string& amount, const std::string& members = "5",
              regional::DateTime when = {2024, 3, 1}) {
        start(f, group, acNo, kWithdrawn);
        date(f, "dtpDraw", when);
        type(f, "txtDrawAmt", amount);
        type(f, "txtMem", members);
        click(f, "cmdDraw");
    }
    void repay(frmCCCapture& f, const std::string& group, const std::string& acNo,
               const std::string& principal, const std::string& interest) {
        start(f, group, acNo, kRepayment);
        date(f, "dtpPay", {2024, 4, 2});
        type(f, "txtPayAmt", principal);
        type(f, "txtInt", interest);
        click(f, "cmdPaySave");
    }
    // Limited to Type CC, so an account of another type with the same number would not be read.
    // The value is compared as text, for instance "5250.5".
    std::string balance(const std::string& group, const std::string& acNo) {
        return one("select AcBal from SavApp where Group_Code = ? and SavAcNo = ? and Type = 'CC'",
                   {group, acNo});
    }
    // Leaves out loans of other types, such as the project loan "PL" that may carry the same
    // account number.
    std::vector<Row> ccl(const std::string& group) {
        return h.query("select AccountNo, LoanAmt, BalAmt from LoanDetail "
                       "where Group_Code = ? and Type = 'CCL' order by AccountNo",
                       {group});
    }
};

TEST_F(CCCapture, OpensFromTheMenuAsASeparateWindowOnTheRepaymentPage) {
    h.exec("insert into District (District_Code, District_Name) values ('01', 'Bankura')");
    h.exec("insert into Block (Block_Code, Block_Name, District_Code) values ('01', 'Onda', '01')");
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    h.menu("mnuCCCap");
    auto& f = h.window<frmCCCapture>();
    EXPECT_EQ(f.caption, "CC Capturing");
    EXPECT_EQ(f.kind(), ui::FormKind::Separate);
    EXPECT_FALSE(f.modal());
    EXPECT_FALSE(f.showInTaskbar);
    EXPECT_EQ(f.width, 7830);
    EXPECT_EQ(f.height, 7545);
    EXPECT_EQ(f.SSTab1.items(), (std::vector<std::string>{"Released", "Withdrawn", "Repayment"}));
    // The window starts on its last page, not its first, so a test that wants another page has to
    // change to it.
    EXPECT_EQ(f.SSTab1.tab(), kRepayment);
    EXPECT_TRUE(f.txtGrpCode.locked);
    EXPECT_TRUE(f.txtGrpCode.hasFocus());
    for (auto* d : {&f.dtpTranDt, &f.dtpDraw, &f.dtpPay}) EXPECT_EQ(d->value(), today.dateOnly());
    // Only the front page's boxes take the focus.
    std::vector<std::string> order;
    // Nine readings for eight stops: the ninth is txtGrpCode again and closes the ring. Boxes of
    // the two hidden pages do not occur in it.
    for (int i = 0; i < 9; ++i) {
        order.push_back(f.activeControl()->name());
        h.robot().tab();
    }
    EXPECT_EQ(order, (std::vector<std::string>{"txtGrpCode", "cmbSavAcNo", "SSTab1", "dtpPay",
                                               "txtPayAmt", "txtInt", "cmdPaySave", "grdRepay",
                                               "txtGrpCode"}));
}

TEST_F(CCCapture, TheCodeBoxTakesNoTypingAndSOpensThePicker) {
    auto& f = open();
    h.robot().type(f.txtGrpCode, "12");
    EXPECT_EQ(f.txtGrpCode.text(), "");
    // Any key will not do: A must leave the picker closed.
    h.robot().press(vbKeyA);
    EXPECT_FALSE(h.isOpen("frmGroupPop"));
    pickGroup(f, "01012");
    EXPECT_EQ(f.txtGrpCode.text(), "01012");
    EXPECT_EQ(f.lblGrpName.caption, "Jaba Mahila");
}

// The account list and the three grids are refilled on leaving the code box only.
TEST_F(CCCapture, LeavingTheCodeBoxListsTheCCAccountsAndFillsTheThreeGrids) {
    account("01011", "CC-2", "CC", "2023-01-10", 0);
    // The second row has no account number and yet appears in the grid, as the releases are listed
    // by group. It is the older one although inserted later, which shows the sorting by date; the
    // row of 01012 must stay out.
    h.exec("insert into CCEnhancement (Date, Group_Code, AccountNo, DRDCSh, BankLoan, Total) "
           "values ('2024-02-01', '01011', 'CC-1', 1000, 4000, 5000), "
           "('2023-12-01', '01011', '', 100, 200, 300), "
           "('2024-02-01', '01012', 'CC-9', 1, 1, 2)");
    // Movements of both CC accounts of 01011 are expected in one grid, sorted by date and not by
    // account. The row of CC-9 belongs to another group.
    h.exec("insert into CCTran (Group_Code, CCAcNo, TranDate, Amount, SlNo, NoOfMem) values "
           "('01011', 'CC-2', '2024-03-01', 50, 1, 2), ('01011', 'CC-1', '2024-03-01', 70, 2, 3), "
           "('01011', 'CC-1', '2024-02-20', 20, 1, NULL), ('01012', 'CC-9', '2024-01-01', 9, 1, 1)");
    // The project loan of 500 must not reach the repayment grid, which shows CCL loans.
    h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) values "
           "('01011', 'CC-1', 90, 60, 'CCL'), ('01011', 'PF-1', 500, 500, 'PL')");
    auto& f = open();
    pickGroup(f, "01011");
    // Still empty although the group is chosen, because the focus has not left the code box. The
    // focus change in the next line is what fills the list and the grids.
    EXPECT_EQ(f.cmbSavAcNo.listCount(), 0);
    h.robot().focus(f.cmbSavAcNo);
    EXPECT_EQ(f.cmbSavAcNo.items(), (std::vector<std::string>{"CC-1", "CC-2"}));
    EXPECT_EQ(f.cmbSavAcNo.listIndex(), -1);
    EXPECT_EQ(cells(f.grdCCEnhancementDtls),
              (std::vector<std::vector<std::string>>{{"Date", "DRDCSh", "BankLoan", "Total"},
                                                     {"01/12/2023", "100", "200", "300"},
                                                     {"01/02/2024", "1000", "4000", "5000"},
                                                     {"", "", "", ""}}));
    EXPECT_EQ(cells(f.grdSavTranDtls),
              (std::vector<std::vector<std::string>>{{"TranDate", "Amount"},
                                                     {"20/02/2024", "20"},
                                                     {"01/03/2024", "50"},
                                                     {"01/03/2024", "70"},
                                                     {"", ""}}));
    EXPECT_EQ(cells(f.grdRepay), (std::vector<std::vector<std::string>>{
                                     {"LoanAmt", "BalAmt"}, {"90", "60"}, {"", ""}}));
    // A save does not refresh them.
    h.exec("update SavApp set AcBal = 1000 where SavAcNo = 'CC-1'");
    draw(f, "01011", "CC-1", "10");
    EXPECT_EQ(lastText(), "Record Inserted Successfully");
    // draw() leaves the code box before it saves, so the grids were refilled with the three old
    // movements: header, three rows and an empty one. The new drawal would make it 6.
    EXPECT_EQ(f.grdSavTranDtls.rows(), 5);
}

TEST_F(CCCapture, ReleasesSumIntoTheLimitAndRaiseTheBalance) {
    auto& f = open();
    release(f, "01011", "CC-1", "1000", "4000");
    EXPECT_EQ(lastText(), "Record Inserted Successfully");
    EXPECT_EQ(h.messages().back().title, "New Record");
    EXPECT_EQ(h.messages().back().icon, vbInformation);
    // The window is cleared but for the list items, the name and the grids.
    EXPECT_EQ(f.txtGrpCode.text(), "");
    EXPECT_EQ(f.cmbSavAcNo.text(), "");
    EXPECT_EQ(f.txtDRDCSh.text(), "");
    EXPECT_EQ(f.txtMem.text(), "");
    EXPECT_EQ(f.cmbSavAcNo.listCount(), 1);
    EXPECT_EQ(f.lblGrpName.caption, "Asha");
    // The number is matched without regard to case or a trailing blank and is stored in the
    // account's own spelling, CC-1. The date is the opening day itself, which is still allowed.
    release(f, "01011", "cc-1 ", "250.5", "0", {2023, 1, 10});
    EXPECT_EQ(h.query("select Date, Group_Code, AccountNo, DRDCSh, BankLoan, Total "
                      "from CCEnhancement order by Total"),
              (std::vector<Row>{{"2023-01-10", "01011", "CC-1", "250.5", "0", "250.5"},
                                {"2024-02-01", "01011", "CC-1", "1000", "4000", "5000"}}));
    // 1000 + 4000 from the first release and 250.5 + 0 from the second.
    EXPECT_EQ(balance("01011", "CC-1"), "5250.5");
    EXPECT_EQ(count("CCTran") + count("LoanDetail") + count("LoanTran"), 0u);
    // The limit: exactly the two releases can be drawn.
    draw(f, "01011", "CC-1", "5250.5");
    EXPECT_EQ(lastText(), "Record Inserted Successfully");
    EXPECT_EQ(balance("01011", "CC-1"), "0");
}

TEST_F(CCCapture, AReleaseBeforeTheOpeningDateIsRefused) {
    auto& f = open();
    // One day before the opening date. The boxes keep their text after the refusal, so the user
    // can correct the date and save again.
    release(f, "01011", "CC-1", "1000", "4000", {2023, 1, 9});
    EXPECT_EQ(lastText(), "Transaction Cannot be less than account opening date");
    EXPECT_EQ(h.messages().back().title, "Wrong Transaction Date");
    EXPECT_EQ(h.messages().back().icon, vbCritical);
    EXPECT_EQ(count("CCEnhancement"), 0u);
    EXPECT_EQ(balance("01011", "CC-1"), "0");
    EXPECT_EQ(f.txtDRDCSh.text(), "1000");
    EXPECT_EQ(f.txtGrpCode.text(), "01011");
}

TEST_F(CCCapture, DrawalsAreNumberedPerAccountAndRaiseTheCCLoan) {
    account("01011", "CC-2", "CC", "2023-01-10", 0);
    auto& f = open();
    // The two releases give the group a limit of 6000 and the accounts balances of 5000 and 1000.
    release(f, "01011", "CC-1", "3000", "2000");
    release(f, "01011", "CC-2", "0", "1000");
    draw(f, "01011", "CC-1", "1200", "7");
    draw(f, "01011", "CC-1", "300", "4", {2023, 1, 10});
    draw(f, "01011", "CC-2", "400", "2");
    // SlNo follows the order of saving, not the dates: the drawal dated 2023-01-10 was saved
    // second and gets 2. CC-2 starts again at 1.
    EXPECT_EQ(h.query("select Group_Code, CCAcNo, TranDate, Amount, SlNo, NoOfMem from CCTran "
                      "order by CCAcNo, SlNo"),
              (std::vector<Row>{{"01011", "CC-1", "2024-03-01", "1200", "1", "7"},
                                {"01011", "CC-1", "2023-01-10", "300", "2", "4"},
                                {"01011", "CC-2", "2024-03-01", "400", "1", "2"}}));
    // Drawals on one account add up in a single loan row, 1200 + 300 = 1500, in both LoanAmt and
    // BalAmt. The balance falls by the same sum, 5000 - 1500 = 3500.
    EXPECT_EQ(ccl("01011"), (std::vector<Row>{{"CC-1", "1500", "1500"}, {"CC-2", "400", "400"}}));
    EXPECT_EQ(balance("01011", "CC-1"), "3500");
    EXPECT_EQ(balance("01011", "CC-2"), "600");
    EXPECT_EQ(f.txtDrawAmt.text(), "");
    // The repaid-to-CC window's rows share the sequence and count as drawn.
    h.exec("insert into CCTran (Group_Code, CCAcNo, TranDate, Amount, SlNo) values "
           "('01011', 'CC-1', '2024-03-05', 100, 3)");
    // Blanks around the number are ignored, and the row just inserted with SlNo 3 makes 4 the next
    // one. The amount drawn covers the whole group: 1200 + 300 + 400 + 100 = 2000. A group without
    // movements gets 1 and 0.
    EXPECT_EQ(accounts::nextCCTranSlNo(*h.connect().gConnection, "01011", " CC-1 "), 4);
    EXPECT_EQ(accounts::ccDrawnSoFar(*h.connect().gConnection, "01011"), 2000);
    EXPECT_EQ(accounts::nextCCTranSlNo(*h.connect().gConnection, "01013", "X"), 1);
    EXPECT_EQ(accounts::ccDrawnSoFar(*h.connect().gConnection, "01013"), 0);
    draw(f, "01011", "CC-1", "10");
    EXPECT_EQ(one("select max(SlNo) from CCTran where CCAcNo = 'CC-1'"), "4");
}

// The project loan on the same account is neither taken nor retyped by a drawal.
TEST_F(CCCapture, ADrawalLeavesAProjectLoanOfTheSameNumberAlone) {
    account("01011", "X-7", "CC", "2023-01-10", 0);
    h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) values "
           "('01011', 'X-7', 900, 800, 'PL')");
    auto& f = open();
    // Releases 1000, so the drawal of 250 passes. It then has to open a CCL row of its own beside
    // the PL row with the same group and number.
    release(f, "01011", "X-7", "500", "500");
    draw(f, "01011", "X-7", "250");
    EXPECT_EQ(h.query("select LoanAmt, BalAmt, Type from LoanDetail order by Type"),
              (std::vector<Row>{{"250", "250", "CCL"}, {"900", "800", "PL"}}));
}

// The limit and the amount drawn so far are the group's; opening date and balance the account's.
TEST_F(CCCapture, DrawalTestsRunInOrderAndRefuseWithoutWriting) {
    // The setup is a list of steps separated by ";". "R:" is a release to CC-1, "G:" a release to
    // the other group 01012, "T:" an earlier movement given as account and amount, "B:" the
    // balance of CC-1. For "R:1000;T:CC-2:600" the limit is 1000 and 600 is used: 401 makes 1001
    // and is refused, 400 fits exactly. The movement is on CC-2 and the release on CC-1, which
    // shows that the limit is counted per group.
    struct Case {
        const char* name;
        std::string setup;  // releases and earlier movements
        std::string amount;
        regional::DateTime when;
        const char* message;  // nullptr: saved
    } cases[] = {
        {"no release: limit 0", "", "1", {2024, 3, 1},
         "Drawn Amount Can't be greater then CC Limit Amount"},
        {"above the limit", "R:1000", "1000.01", {2024, 3, 1},
         "Drawn Amount Can't be greater then CC Limit Amount"},
        {"drawn so far plus this above the limit", "R:1000;T:CC-2:600", "401", {2024, 3, 1},
         "Drawn Amount Can't be greater then CC Limit Amount"},
        {"exactly to the limit", "R:1000;T:CC-2:600", "400", {2024, 3, 1}, nullptr},
        {"limit test before the date test", "R:10", "11", {2023, 1, 9},
         "Drawn Amount Can't be greater then CC Limit Amount"},
        {"before the opening date", "R:1000", "10", {2023, 1, 9},
         "Transaction Cannot be less than account opening date"},
        {"on the opening date", "R:1000", "10", {2023, 1, 10}, nullptr},
        {"above the balance", "R:1000;B:99", "100", {2024, 3, 1},
         "Amount going to withdraw is more than current balance"},
        {"equal to the balance", "R:1000;B:100", "100", {2024, 3, 1}, nullptr},
        {"a release of another group is no limit", "G:5000", "1", {2024, 3, 1},
         "Drawn Amount Can't be greater then CC Limit Amount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one database, so rows of the previous one would add to this case's limit
        // and drawn amount.
        h.exec("delete from CCEnhancement; delete from CCTran; delete from LoanDetail; "
                "update SavApp set AcBal = 0");
        account("01011", "CC-2", "CC", "2023-01-10", 0);
        // -1 stands for "no balance given". The first release then sets the balance to its own
        // amount, a "B:" step replaces it, and if neither occurs the account gets 0.
        double bal = -1;
        std::string s = c.setup;
        for (size_t at = 0; at < s.size();) {
            // For the last step find() returns npos, which min() turns into the end of the string.
            // The position then moves one past the end and the loop stops; an empty setup never
            // enters it.
            const size_t end = std::min(s.find(';', at), s.size());
            const std::string step = s.substr(at, end - at);
            at = end + 1;
            if (step.rfind("R:", 0) == 0) {
                h.exec("insert into CCEnhancement (Date, Group_Code, AccountNo, DRDCSh, BankLoan, "
                       "Total) values ('2024-01-01', '01011', 'CC-1', 0, ?, ?)",
                       {step.substr(2), step.substr(2)});
                if (bal < 0) bal = std::stod(step.substr(2));
            } else if (step.rfind("G:", 0) == 0) {
                h.exec("insert into CCEnhancement (Date, Group_Code, DRDCSh, BankLoan, Total) "
                       "values ('2024-01-01', '01012', 0, ?, ?)",
                       {step.substr(2), step.substr(2)});
                // Gives CC-1 enough balance, so that nothing but the missing limit of its own
                // group can refuse the drawal.
                bal = 5000;
            } else if (step.rfind("T:", 0) == 0) {
                // The search starts at 2 to skip the colon after "T": "T:CC-2:600" gives the
                // account "CC-2" and the amount "600".
                const auto colon = step.find(':', 2);
                h.exec("insert into CCTran (Group_Code, CCAcNo, TranDate, Amount, SlNo) values "
                       "('01011', ?, '2024-02-01', ?, 1)",
                       {step.substr(2, colon - 2), step.substr(colon + 1)});
            } else if (step.rfind("B:", 0) == 0) {
                bal = std::stod(step.substr(2));
            }
        }
        h.exec("update SavApp set AcBal = ? where SavAcNo = 'CC-1'", {bal < 0 ? 0.0 : bal});
        // Taken after the setup, since "T:" steps have already put rows into the table and a
        // refused case cannot simply expect 0.
        const auto before = h.query("select count(*) from CCTran");
        auto& f = open();
        draw(f, "01011", "CC-1", c.amount, "3", c.when);
        if (c.message) {
            EXPECT_EQ(lastText(), c.message);
            EXPECT_EQ(h.messages().back().icon, vbCritical);
            EXPECT_EQ(h.query("select count(*) from CCTran"), before);
            EXPECT_EQ(count("LoanDetail"), 0u);
            EXPECT_EQ(f.txtDrawAmt.text(), c.amount);
            EXPECT_EQ(f.txtGrpCode.text(), "01011");
        } else {
            EXPECT_EQ(lastText(), "Record Inserted Successfully");
            EXPECT_EQ(ccl("01011").size(), 1u);
        }
        h.robot().close(f);
    }
    const auto& titles = h.messages();
    // The first message of the whole run, from the case without a release. That works because the
    // loop does not clear the messages.
    EXPECT_EQ(titles[0].title, "Amount Exceeded");
}

TEST_F(CCCapture, ARepaymentLowersTheLoanByItsPrincipalAndClearsNothing) {
    auto& f = open();
    release(f, "01011", "CC-1", "1000", "1000");
    // Leaves a balance of 2000 - 1500 = 500 and a loan of 1500; the small release that follows
    // raises the balance to 502.
    draw(f, "01011", "CC-1", "1500");
    release(f, "01011", "CC-1", "1", "1");  // the release page's boxes are typed ...
    // Text left on the release page, which the repayment must replace with "0".
    type(f, "txtDRDCSh", "77");
    repay(f, "01011", "CC-1", "600", "45.5");
    EXPECT_EQ(lastText(), "Record Inserted Successfully");
    // Principal and interest go into their own columns and Amount stays NULL. The interest of 45.5
    // is recorded but does not reduce the loan, 1500 - 600 = 900, and the CC balance is not
    // touched at all.
    EXPECT_EQ(h.query("select Group_Code, AccountNo, TranDate, Amount, Prin, Intr, TranType, "
                      "Type from LoanTran"),
              (std::vector<Row>{{"01011", "CC-1", "2024-04-02", std::nullopt, "600", "45.5",
                                 "Installment", "CCL"}}));
    EXPECT_EQ(ccl("01011"), (std::vector<Row>{{"CC-1", "1500", "900"}}));
    EXPECT_EQ(balance("01011", "CC-1"), "502");
    // Nothing is emptied; the other pages show "0".
    EXPECT_EQ(f.txtGrpCode.text(), "01011");
    EXPECT_EQ(f.cmbSavAcNo.text(), "CC-1");
    EXPECT_EQ(f.txtPayAmt.text(), "600");
    for (auto* t : {&f.txtDRDCSh, &f.txtBankLoan, &f.txtDrawAmt, &f.txtMem})
        EXPECT_EQ(t->text(), "0") << t->name();
    // A principal equal to the balance leaves 0; more than it is refused.
    type(f, "txtPayAmt", "900.01");
    click(f, "cmdPaySave");
    EXPECT_EQ(lastText(), "Enter the Amount Properly");
    EXPECT_EQ(h.messages().back().title, "Wrong Amount");
    EXPECT_EQ(count("LoanTran"), 1u);
    type(f, "txtPayAmt", "900");
    click(f, "cmdPaySave");
    EXPECT_EQ(ccl("01011"), (std::vector<Row>{{"CC-1", "1500", "0"}}));
    // A loan paid off, or none at all, is refused and keeps the boxes.
    for (const char* acNo : {"CC-1", "CC-9"}) {
        // The std::string is needed, as comparing two const char* would compare addresses and not
        // the text.
        const std::string group = acNo == std::string("CC-1") ? "01011" : "01012";
        repay(f, group, acNo, "1", "0");
        EXPECT_EQ(lastText(), "There is no Loan to repay for this account");
        EXPECT_EQ(h.messages().back().title, "Loan");
        EXPECT_EQ(h.messages().back().icon, vbCritical);
        EXPECT_EQ(f.txtPayAmt.text(), "1");
    }
    EXPECT_EQ(count("LoanTran"), 2u);
}

// The user may leave a refusal on the screen for minutes: another program must be able to save
// all that time, and a confirmed save must not keep the file either.
TEST_F(CCCapture, ARefusalOnTheScreenKeepsNoOtherProgramFromSaving) {
    // These rows carry a case past the tests that come before the one it aims at. A drawal on CC-7
    // without the limit, for example, would be stopped by the limit test and never reach the
    // account test.
    const std::string limit =
        "insert into CCEnhancement (Date, Group_Code, AccountNo, DRDCSh, BankLoan, Total) "
        "values ('2024-01-01', '01011', 'CC-1', 0, 1000, 1000)";
    const std::string loan = "insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, "
                             "Type) values ('01011', 'CC-1', 50, 50, 'CCL')";
    struct Case {
        const char* name;
        std::string setup;
        std::function<void(frmCCCapture&)> act;
        const char* message;
    };
    const Case cases[] = {
        {"release on no CC account", "", [&](auto& f) { release(f, "01011", "CC-7", "1", "1"); },
         "There is no Account related to this number and Type of Account"},
        {"release before the opening", "",
         [&](auto& f) { release(f, "01011", "CC-1", "1", "1", {2023, 1, 9}); },
         "Transaction Cannot be less than account opening date"},
        {"drawal above the limit", "", [&](auto& f) { draw(f, "01011", "CC-1", "1"); },
         "Drawn Amount Can't be greater then CC Limit Amount"},
        {"drawal on no CC account", limit, [&](auto& f) { draw(f, "01011", "CC-7", "1"); },
         "There is no Account related to this number and Type of Account"},
        {"drawal before the opening", limit + "; update SavApp set AcBal = 1000",
         [&](auto& f) { draw(f, "01011", "CC-1", "1", "5", {2023, 1, 9}); },
         "Transaction Cannot be less than account opening date"},
        {"drawal above the balance", limit, [&](auto& f) { draw(f, "01011", "CC-1", "1"); },
         "Amount going to withdraw is more than current balance"},
        {"repayment on no CC account", loan, [&](auto& f) { repay(f, "01011", "CC-7", "1", "0"); },
         "There is no Account related to this number and Type of Account"},
        {"repayment of no loan", "", [&](auto& f) { repay(f, "01011", "CC-1", "1", "0"); },
         "There is no Loan to repay for this account"},
        {"repayment above the loan", loan, [&](auto& f) { repay(f, "01011", "CC-1", "60", "0"); },
         "Enter the Amount Properly"},
        {"a drawal that is saved", limit + "; update SavApp set AcBal = 1000",
         [&](auto& f) { draw(f, "01011", "CC-1", "10"); }, "Record Inserted Successfully"},
    };
    // Has to be a reference obtained before the first case: the list is filled while messages are
    // on the screen and is looked at once after the loop. An empty list means that no message of
    // these cases appeared while the file was held.
    auto& held = boxesThatHoldTheFile();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        h.exec("delete from CCEnhancement; delete from CCTran; delete from LoanDetail; "
               "delete from LoanTran; update SavApp set AcBal = 0");
        if (!c.setup.empty()) h.exec(c.setup);
        auto& f = open();
        c.act(f);
        EXPECT_EQ(lastText(), c.message);
        h.robot().close(f);
    }
    EXPECT_EQ(held, std::vector<std::string>{});
    EXPECT_FALSE(h.connect().gConnection->inTransaction());
}

TEST_F(CCCapture, ARepaymentOfAnEmptyBalanceIsRefused) {
    // BalAmt is not given and so is NULL. It has to be treated like a loan with nothing left to
    // repay, although LoanAmt is 100.
    h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, Type) values "
           "('01011', 'CC-1', 100, 'CCL')");
    auto& f = open();
    repay(f, "01011", "CC-1", "1", "1");
    EXPECT_EQ(lastText(), "There is no Loan to repay for this account");
    EXPECT_EQ(count("LoanTran"), 0u);
}

// Each save writes "0" into the other pages' boxes, then walks the code box, the account list
// and the page's boxes.
TEST_F(CCCapture, TheOtherPagesTakeZeroBeforeTheBlankCheck) {
    // "zeroed" names the boxes of the other two pages and "kept" those of the page being saved.
    // The zeros keep the blank check from stopping at a box the user cannot see.
    struct Case {
        int page;
        const char* button;
        std::vector<const char*> zeroed, kept;
    } cases[] = {
        {kReleased, "cmdSave", {"txtDrawAmt", "txtMem", "txtPayAmt", "txtInt"},
         {"txtDRDCSh", "txtBankLoan"}},
        {kWithdrawn, "cmdDraw", {"txtDRDCSh", "txtBankLoan", "txtPayAmt", "txtInt"},
         {"txtDrawAmt", "txtMem"}},
        {kRepayment, "cmdPaySave", {"txtDRDCSh", "txtBankLoan", "txtDrawAmt", "txtMem"},
         {"txtPayAmt", "txtInt"}},
    };
    auto& f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        // One window serves the three cases, so the zeros written by the previous case have to go
        // first. The text is set directly, because boxes on hidden pages cannot be typed into.
        for (const char* box : {"txtGrpCode", "txtDRDCSh", "txtBankLoan", "txtDrawAmt", "txtMem",
                                "txtPayAmt", "txtInt"})
            static_cast<ui::TextBox&>(f.control(box)).setText("");
        f.cmbSavAcNo.setText("");
        h.app().clearMessages();
        // Nothing picked: the code box comes first.
        page(f, c.page);
        click(f, c.button);
        EXPECT_EQ(lastText(), "Enter Value");
        // The zeros are there although the save was refused: they are written before the check and
        // are not taken back.
        for (const char* box : c.zeroed) EXPECT_EQ(f.control(box).text(), "0") << box;
        for (const char* box : c.kept) EXPECT_EQ(f.control(box).text(), "") << box;
        // A group but no account: the list next.
        pickGroup(f, "01011");
        page(f, c.page);
        click(f, c.button);
        EXPECT_EQ(lastText(), "Select Value");
        // Then the page's first empty box.
        chooseAccount(f, "CC-1");
        page(f, c.page);
        // With the first box filled, the message must come from the second, so the check does not
        // end at the first box of the page.
        static_cast<ui::TextBox&>(f.control(c.kept[0])).setText("5");
        click(f, c.button);
        EXPECT_EQ(lastText(), "Enter Value");
        // Three clicks and three messages since the clearing above: one refusal does not lead on
        // to the next test.
        EXPECT_EQ(h.messages().size(), 3u);
    }
    EXPECT_EQ(count("CCEnhancement") + count("CCTran") + count("LoanTran"), 0u);
}

TEST_F(CCCapture, BadInputInEveryBoxIsRefusedBeforeAnythingIsWritten) {
    // Limit, balance and loan are supplied so that a drawal or a repayment with "1" in its boxes
    // could be saved. What remains to refuse it is the one bad text.
    h.exec("insert into CCEnhancement (Date, Group_Code, AccountNo, DRDCSh, BankLoan, Total) "
           "values ('2024-01-01', '01011', 'CC-1', 0, 5000, 5000)");
    h.exec("update SavApp set AcBal = 5000 where SavAcNo = 'CC-1'");
    h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) values "
           "('01011', 'CC-1', 100, 100, 'CCL')");
    // Amounts must be plain, not negative and not too long: the exponent form "1e3", the comma in
    // "1,5" and the 16-digit number are refused. The number of members must be whole and has a
    // message of its own. The text with SQL in it is simply not a number.
    struct Case {
        int page;
        const char* box;
        const char* text;
        const char* message;
        const char* title;
    } cases[] = {
        {kReleased, "txtDRDCSh", "abc", "Enter Amount properly", "Wrong Amount"},
        {kReleased, "txtDRDCSh", "-5", "Enter Amount properly", "Wrong Amount"},
        {kReleased, "txtBankLoan", "1000000000000000", "Enter Amount properly", "Wrong Amount"},
        {kReleased, "txtBankLoan", "1,5", "Enter Amount properly", "Wrong Amount"},
        {kWithdrawn, "txtDrawAmt", "10'; drop table CCTran; --", "Enter Amount properly",
         "Wrong Amount"},
        {kWithdrawn, "txtDrawAmt", "-1", "Enter Amount properly", "Wrong Amount"},
        {kWithdrawn, "txtMem", "2.5", "Enter or Select value Properly", "Error"},
        {kWithdrawn, "txtMem", "five", "Enter or Select value Properly", "Error"},
        {kRepayment, "txtPayAmt", "1e3", "Enter Amount properly", "Wrong Amount"},
        {kRepayment, "txtInt", "-0.5", "Enter Amount properly", "Wrong Amount"},
        {kRepayment, "txtInt", "x", "Enter Amount properly", "Wrong Amount"},
    };
    auto& f = open();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + c.text);
        start(f, "01011", "CC-1", c.page);
        for (const char* box : {"txtDRDCSh", "txtBankLoan", "txtDrawAmt", "txtMem", "txtPayAmt",
                                "txtInt"})
            if (f.control(box).shown()) type(f, box, "1");
        type(f, c.box, c.text);
        click(f, c.page == kReleased ? "cmdSave" : c.page == kWithdrawn ? "cmdDraw" : "cmdPaySave");
        EXPECT_EQ(lastText(), c.message);
        EXPECT_EQ(h.messages().back().title, c.title);
        EXPECT_EQ(h.messages().back().icon, vbCritical);
        // The refused text stays exactly as typed, so the user can see and correct it.
        EXPECT_EQ(f.control(c.box).text(), c.text);
    }
    EXPECT_EQ(count("CCEnhancement"), 1u);
    EXPECT_EQ(count("CCTran") + count("LoanTran"), 0u);
    EXPECT_EQ(balance("01011", "CC-1"), "5000");
}

// A group without a CC account, or a number that is none of its CC accounts.
TEST_F(CCCapture, ANumberThatIsNoCCAccountOfTheGroupIsRefused) {
    // Both groups get a limit, a loan under the number used and plenty of balance, so that the
    // limit, balance and loan tests would let the entries through and the account test has to
    // refuse them.
    h.exec("insert into CCEnhancement (Date, Group_Code, DRDCSh, BankLoan, Total) values "
           "('2024-01-01', '01011', 0, 5000, 5000), ('2024-01-01', '01013', 0, 5000, 5000)");
    h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) values "
           "('01011', 'SB-1', 100, 100, 'CCL'), ('01013', 'CC-1', 100, 100, 'CCL')");
    h.exec("update SavApp set AcBal = 5000");
    auto& f = open();
    // Three ways to miss: a number that is a CC account of another group, an account of the right
    // group but of type SAV, and the CC account of 01012 used with 01011.
    for (auto [group, acNo] : {std::pair{"01013", "CC-1"}, std::pair{"01011", "SB-1"},
                               std::pair{"01011", "CC-9"}}) {
        SCOPED_TRACE(std::string(group) + " " + acNo);
        release(f, group, acNo, "10", "10");
        EXPECT_EQ(lastText(), "There is no Account related to this number and Type of Account");
        EXPECT_EQ(h.messages().back().title, "Account");
        EXPECT_EQ(h.messages().back().icon, vbCritical);
        h.app().clearMessages();
        draw(f, group, acNo, "10");
        EXPECT_EQ(lastText(), "There is no Account related to this number and Type of Account");
        repay(f, group, acNo, "10", "1");
        EXPECT_EQ(lastText(), "There is no Account related to this number and Type of Account");
    }
    EXPECT_EQ(count("CCEnhancement"), 2u);
    EXPECT_EQ(count("CCTran") + count("LoanTran"), 0u);
    // Four accounts with 5000 each, so the sum shows that no balance moved, whichever account a
    // wrong write might have hit.
    EXPECT_EQ(one("select sum(AcBal) from SavApp"), "20000");
}

// With two CC accounts the tests and the balance change are the chosen account's.
TEST_F(CCCapture, TheChosenAccountCarriesTheTestsAndTheBalance) {
    account("01011", "CC-2", "CC", "2024-01-01", 0);
    auto& f = open();
    // Dated on the day CC-2 was opened, the earliest it allows. The releases give the group a
    // limit of 800 + 100 = 900.
    release(f, "01011", "CC-2", "0", "800", {2024, 1, 1});
    release(f, "01011", "CC-1", "0", "100", {2024, 1, 1});
    EXPECT_EQ(balance("01011", "CC-1"), "100");
    EXPECT_EQ(balance("01011", "CC-2"), "800");
    // CC-2 opened later than CC-1: its own date refuses.
    draw(f, "01011", "CC-2", "100", "1", {2023, 12, 31});
    EXPECT_EQ(lastText(), "Transaction Cannot be less than account opening date");
    // Within CC-1's date but above its balance; the group's limit is 900.
    draw(f, "01011", "CC-1", "500", "1", {2023, 12, 31});
    EXPECT_EQ(lastText(), "Amount going to withdraw is more than current balance");
    draw(f, "01011", "CC-2", "500");
    EXPECT_EQ(balance("01011", "CC-1"), "100");
    EXPECT_EQ(balance("01011", "CC-2"), "300");
    EXPECT_EQ(one("select CCAcNo from CCTran"), "CC-2");
}

TEST_F(CCCapture, AFailingWriteLeavesNothingOfADrawal) {
    auto& f = open();
    release(f, "01011", "CC-1", "1000", "1000");
    // Set after the release, which itself updates SavApp and would fail too. A drawal writes to
    // CCTran, LoanDetail and SavApp, and the failure of the last named must undo the other two.
    failOn("update", "SavApp");
    draw(f, "01011", "CC-1", "300");
    EXPECT_NE(lastText().find("disk full"), std::string::npos) << lastText();
    EXPECT_EQ(h.messages().back().icon, vbCritical);
    EXPECT_EQ(count("CCTran") + count("LoanDetail"), 0u);
    EXPECT_EQ(balance("01011", "CC-1"), "2000");
    EXPECT_EQ(f.txtDrawAmt.text(), "300");
    // After the fault is gone the same save goes through.
    h.exec("drop trigger fail_SavApp");
    // Clicked without new entries, as the failed save left the boxes filled. 2000 - 300 = 1700
    // shows that the drawal was booked once and not twice.
    click(f, "cmdDraw");
    EXPECT_EQ(lastText(), "Record Inserted Successfully");
    EXPECT_EQ(balance("01011", "CC-1"), "1700");
}

TEST_F(CCCapture, AFailingWriteLeavesNothingOfAReleaseOrARepayment) {
    auto& f = open();
    // The release adds its row to CCEnhancement and updates the balance. When the update fails,
    // the row must not remain, or the limit would rise without the money being in the account.
    failOn("update", "SavApp");
    release(f, "01011", "CC-1", "1000", "1000");
    EXPECT_NE(lastText().find("disk full"), std::string::npos) << lastText();
    EXPECT_EQ(count("CCEnhancement"), 0u);
    h.exec("drop trigger fail_SavApp");
    h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) values "
           "('01011', 'CC-1', 100, 100, 'CCL')");
    // Now the loan update fails, so the entry in LoanTran has to vanish with it; otherwise a
    // repayment would be on record while the loan still stood at 100.
    failOn("update", "LoanDetail");
    repay(f, "01011", "CC-1", "40", "2");
    EXPECT_NE(lastText().find("disk full"), std::string::npos) << lastText();
    EXPECT_EQ(count("LoanTran"), 0u);
    EXPECT_EQ(ccl("01011"), (std::vector<Row>{{"CC-1", "100", "100"}}));
}

}  // namespace
}  // namespace velk::testing
