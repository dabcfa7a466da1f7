// The CC windows behind hidden items: repaid to CC, CC enhancement, and the CC fund window
// whose caption is its mode.
#include "accounts/cc/cc_common.h"
#include "accounts/cc/frmCCApp.h"
#include "accounts/cc/frmCCEnhancement.h"
#include "accounts/cc/frmCCFund.h"
#include "core/mdiVELK.h"
#include "hidden_fixture.h"

namespace velk::testing {
namespace {

using accounts::frmCCApp;
using accounts::frmCCEnhancement;
using accounts::frmCCFund;

using Table = std::vector<std::vector<std::string>>;

// ---- repaid to CC

class CCApp : public HiddenTest {
protected:
    // Opens the window and fills its boxes without saving, so a test can clear the messages or set
    // up a failure before it clicks cmdSave. An empty group skips the picker and leaves the code
    // box blank. The account goes in as text, which lets a test give one the list does not offer,
    // such as CC-9.
    frmCCApp& fill(const std::string& group, const std::string& account,
                   const std::string& amount) {
        auto& f = open<frmCCApp>();
        if (!group.empty()) pickAndLeave(f.txtGrpCode, group);
        enter(f.cmbSavAcNo, account);
        enter(f.txtAmt, amount);
        return f;
    }
};

TEST_F(CCApp, ARepaymentAddsACCTranRowAndShowsTheUnchangedBalance) {
    auto& f = open<frmCCApp>();
    EXPECT_EQ(f.caption, "Current Account Capturing");
    EXPECT_EQ(f.kind(), ui::FormKind::Separate);
    EXPECT_EQ(f.dtpTranDt.text(), "15/01/2008");  // the clock's date at load
    pickAndLeave(f.txtGrpCode, "01011");
    EXPECT_EQ(f.txtGrpCode.text(), "01011");
    EXPECT_EQ(f.lblGrpName.caption, "ASHA");
    // Only the group's CC accounts are offered.
    EXPECT_EQ(f.cmbSavAcNo.items(), (std::vector<std::string>{"CC-1", "CC-2"}));
    h.robot().pick(f.cmbSavAcNo, "CC-1");
    h.robot().setDate(f.dtpTranDt, {2008, 1, 20});
    h.robot().retype(f.txtAmt, " 200 ");
    // Dropping earlier boxes here makes the count of one below mean that the save itself showed a
    // single box.
    h.app().clearMessages();
    h.robot().click(f.cmdSave);

    ASSERT_EQ(h.messages().size(), 1u);
    expectMessage("Current Balance of 01011 is 1000", "Current Balance", vbInformation);
    // The amount is compared inside the SQL, so the cell reads "1" for a match and the test does
    // not depend on how the number is formatted as text. The date is stored as year-month-day
    // although the window shows it day first, and NoOfMem stays null for a repayment.
    EXPECT_EQ(rows("select Group_Code, CCAcNo, TranDate, Amount = 200, SlNo, NoOfMem from CCTran"),
              (Table{{"01011", "CC-1", "2008-01-20", "1", "1", "<null>"}}));
    // No balance changes: the account, and no loan row.
    EXPECT_EQ(one("select AcBal from SavApp where SavAcNo = 'CC-1'"), "1000");
    EXPECT_EQ(count("LoanDetail"), 0);
    // The boxes are emptied; the date, the name, the list items and the grid stay.
    EXPECT_EQ(f.txtGrpCode.text(), "");
    EXPECT_EQ(f.cmbSavAcNo.text(), "");
    EXPECT_EQ(f.txtAmt.text(), "");
    EXPECT_EQ(f.lblGrpName.caption, "ASHA");
    EXPECT_EQ(f.dtpTranDt.text(), "20/01/2008");
    EXPECT_EQ(f.cmbSavAcNo.listCount(), 2);
}

// The next serial is the highest one of that account plus one, not the number of its rows: CC-2
// holds a single row with serial 7, so its next row gets 8. Repayments are added to the drawn
// total like drawals, giving 400 + 30 + 200 + 10 = 640.
TEST_F(CCApp, RowsShareOneSerialPerAccountWithTheDrawalsAndCountAsDrawn) {
    // A drawal of CC capturing on CC-1, and rows on the other account.
    h.exec("insert into CCTran (Group_Code, CCAcNo, TranDate, Amount, SlNo, NoOfMem) values "
           "('01011','CC-1','2008-01-02',400,1,5), ('01011','CC-2','2008-01-02',30,7,2)");
    h.robot().click(fill("01011", " CC-1 ", "200").cmdSave);  // typed with blanks: stored trimmed
    h.robot().click(fill("01011", "CC-2", "10").cmdSave);
    EXPECT_EQ(rows("select CCAcNo, SlNo from CCTran order by rowid"),
              (Table{{"CC-1", "1"}, {"CC-2", "7"}, {"CC-1", "2"}, {"CC-2", "8"}}));
    // A second connection to the same file sees only committed rows, so the numbers below also
    // show that both saves were committed.
    auto conn = db::Connection::open(h.dbPath());
    EXPECT_EQ(accounts::nextCCTranSlNo(*conn, "01011", "CC-1"), 3);
    // An account without rows starts at 1.
    EXPECT_EQ(accounts::nextCCTranSlNo(*conn, "01011", "CC-9"), 1);
    // What CC capturing counts as drawn: every row of every account of the group.
    EXPECT_EQ(accounts::ccDrawnSoFar(*conn, "01011"), 640);
    // A group without rows gives 0, although a plain SQL sum over no rows would be null.
    EXPECT_EQ(accounts::ccDrawnSoFar(*conn, "01013"), 0);
}

TEST_F(CCApp, LeavingTheAccountListShowsItsMovementsByDateThenSerial) {
    // The CC-1 rows go in with the latest first, so insertion order would give 300, 100, 50. The
    // two rows of 5 January tie on the date and their serials put 50 before 100. The CC-2 row has
    // the earliest date and would come first if the grid were not limited to the chosen account.
    h.exec("insert into CCTran (Group_Code, CCAcNo, TranDate, Amount, SlNo) values "
           "('01011','CC-1','2008-02-01',300,3), ('01011','CC-1','2008-01-05',100,2), "
           "('01011','CC-1','2008-01-05',50,1), ('01011','CC-2','2008-01-01',9,1)");
    auto& f = open<frmCCApp>();
    pickAndLeave(f.txtGrpCode, "01011");
    EXPECT_EQ(f.grdSavTranDtls.rows(), 2);  // not filled by the group box
    h.robot().pick(f.cmbSavAcNo, "CC-1");
    // Picking an item keeps the focus in the list; moving on with Tab is the leaving that fills
    // the grid.
    h.robot().tab();
    // The expected grid has a heading row, the three movements and one blank row at the end.
    EXPECT_EQ(cells(f.grdSavTranDtls), (Table{{"TranDate", "Amount"},
                                              {"05/01/2008", "50"},
                                              {"05/01/2008", "100"},
                                              {"01/02/2008", "300"},
                                              {"", ""}}));
}

// One refused save: what goes into the boxes, then the text and title of the message expected. The
// CC fund cases further down use it too and leave account empty, since their save helper takes no
// account.
struct Refusal {
    const char* group;
    const char* account;
    const char* amount;
    const char* text;
    const char* title;
};

TEST_F(CCApp, ARefusedRepaymentStoresNothing) {
    // Each case but the last spoils one box. The last has both an unknown account and a bad
    // amount, and the message is about the amount: the number is checked before the account is
    // looked up.
    const Refusal cases[] = {
        {"", "CC-1", "200", "Enter Value", "Bank Value"},
        {"01011", "", "200", "Select Value", "Blank VAlue"},
        {"01011", "CC-1", "", "Enter Value", "Bank Value"},
        {"01011", "CC-1", "two", "Enter Amount properly", "Wrong Amount"},
        {"01011", "CC-1", "-5", "Enter Amount properly", "Wrong Amount"},
        {"01011", "CC-1", "1000000000000000", "Enter Amount properly", "Wrong Amount"},
        {"01011", "SB-1", "200", "There is no Account related to this number and Type of Account",
         "Account"},
        {"01011", "CC-9", "200", "There is no Account related to this number and Type of Account",
         "Account"},
        {"01011", "NONE", "abc", "Enter Amount properly", "Wrong Amount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.account) + " / " + c.amount);
        // A new window for each case, closed at the end of the loop, keeps one case's text from
        // reaching the next.
        auto& f = fill(c.group, c.account, c.amount);
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
        ASSERT_EQ(h.messages().size(), 1u);
        expectMessage(c.text, c.title, vbCritical);
        EXPECT_EQ(count("CCTran"), 0);
        EXPECT_EQ(f.txtAmt.text(), c.amount);  // what was typed stays
        h.robot().close(f);
    }
}

TEST_F(CCApp, AFailingWriteLeavesNoRow) {
    failOn("CCTran", "insert");
    auto& f = fill("01011", "CC-1", "200");
    h.app().clearMessages();
    h.robot().click(f.cmdSave);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(last().text.find("the disk is full"), std::string::npos);
    EXPECT_EQ(count("CCTran"), 0);
    // The boxes are emptied only after a successful save, so the user can try again without
    // typing.
    EXPECT_EQ(f.txtAmt.text(), "200");
    // The window stays usable and the next save takes serial 1.
    h.exec("drop trigger fail_CCTran");
    // Nothing is typed again before this click: it works only because the group, account and
    // amount survived the failure. Serial 1 shows that the failed attempt used up no number.
    h.robot().click(f.cmdSave);
    EXPECT_EQ(one("select SlNo from CCTran"), "1");
}

// ---- CC enhancement

TEST_F(HiddenTest, AnEnhancementAddsToTheLimitWithoutAnAccountOrABalance) {
    auto& f = open<frmCCEnhancement>();
    EXPECT_EQ(f.caption, "CC Enhancement");
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    // These rows go in after the window has opened but before the group box is left, which is when
    // the grid is read. The row of 01012 must not appear in the grid of 01011.
    h.exec("insert into CCEnhancement (Date, Group_Code, AccountNo, DRDCSh, BankLoan, Total) "
           "values ('2007-06-01','01011','CC-1',1000,4000,5000), "
           "('2007-06-01','01012','CC-9',1,1,2)");
    pickAndLeave(f.txtGrpCode, "01011");
    EXPECT_EQ(f.lblGrpName.caption, "ASHA");
    const Table before{{"Date", "DRDCSh", "BankLoan", "Total", "Group_Code"},
                       {"01/06/2007", "1000", "4000", "5000", "01011"},
                       {"", "", "", "", ""}};
    EXPECT_EQ(cells(f.grdCCEnhancementDtls), before);

    h.robot().setDate(f.dtpTranDt, {2008, 1, 10});
    h.robot().retype(f.txtDRDCSh, "10000");
    h.robot().retype(f.txtBankLoan, "15000");
    h.app().clearMessages();
    h.robot().click(f.cmdSave);
    expectMessage("Record Inserted Successfully", "New Record", vbInformation);
    // The total is worked out by the save from the two shares, 10000 + 15000 = 25000. AccountNo
    // stays null because the window stores no account.
    EXPECT_EQ(rows("select Date, Group_Code, AccountNo, DRDCSh, BankLoan, Total = 25000 "
                   "from CCEnhancement where Date = '2008-01-10'"),
              (Table{{"2008-01-10", "01011", "<null>", "10000", "15000", "1"}}));
    // The limit is the sum over the group's rows: 5000 from 2007 plus the new 25000. The earlier
    // row is left as it was.
    EXPECT_EQ(one("select sum(Total) from CCEnhancement where Group_Code = '01011'"), "30000");
    // All the accounts are read, not just those of the group, to show that no balance moved.
    EXPECT_EQ(rows("select AcBal from SavApp order by rowid"),
              (Table{{"1000"}, {"50"}, {"300"}, {"70"}}));
    EXPECT_EQ(f.txtGrpCode.text(), "");
    EXPECT_EQ(f.txtDRDCSh.text(), "");
    EXPECT_EQ(f.txtBankLoan.text(), "");
    EXPECT_EQ(cells(f.grdCCEnhancementDtls), before);  // refilled only by the group box

    pickAndLeave(f.txtGrpCode, "01011");
    // Heading, two enhancements and the blank last row make 4; the new enhancement follows the one
    // of 2007.
    EXPECT_EQ(f.grdCCEnhancementDtls.rows(), 4);
    EXPECT_EQ(f.grdCCEnhancementDtls.textMatrix(2, 0), "10/01/2008");
}

TEST_F(HiddenTest, TheEnhancementChecksBankLoanGroupAndDRDCShareInThatOrderThenTheNumbers) {
    auto& f = open<frmCCEnhancement>();
    std::vector<std::string> blankOrder;
    // The three blank-box cases below all give the same text, "Enter Value", so a message cannot
    // tell which box was found blank first. The order of the text boxes among the form's controls
    // is compared instead; moving a box in the form would break this.
    for (const auto* c : f.controls())
        if (c->kind() == ui::Kind::TextBox) blankOrder.push_back(c->name());
    EXPECT_EQ(blankOrder, (std::vector<std::string>{"txtBankLoan", "txtGrpCode", "txtDRDCSh"}));
    h.robot().close(f);

    // The second bad bank value has the letter O between its digits, so it is not blank but is not
    // a number either.
    struct Case {
        const char* group;
        const char* drdc;
        const char* bank;
        const char* text;
    } cases[] = {
        {"01011", "100", "", "Enter Value"},       {"", "100", "100", "Enter Value"},
        {"01011", "", "100", "Enter Value"},       {"01011", "-1", "100", "Enter Amount properly"},
        {"01011", "100", "1O0", "Enter Amount properly"},
        {"01011", "100", "-100", "Enter Amount properly"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + "/" + c.drdc + "/" + c.bank);
        auto& w = open<frmCCEnhancement>();
        if (*c.group) pickAndLeave(w.txtGrpCode, c.group);
        enter(w.txtDRDCSh, c.drdc);
        enter(w.txtBankLoan, c.bank);
        h.app().clearMessages();
        h.robot().click(w.cmdSave);
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(last().text, c.text);
        EXPECT_EQ(last().icon, vbCritical);
        EXPECT_EQ(count("CCEnhancement"), 0);
        h.robot().close(w);
    }
}

// ---- CC fund

class CCFund : public HiddenTest {
protected:
    // The base set-up runs first. District 01 and block 01 are added before the login that names
    // them, and messages are cleared last so that each test starts with none.
    void SetUp() override {
        HiddenTest::SetUp();
        h.exec("insert into District (District_Code, District_Name) values ('01', 'Bankura')");
        h.exec("insert into Block (Block_Code, Block_Name, District_Code) values "
               "('01', 'Onda', '01')");
        // ASHA uses the CC fund; CHAYA has a row without an amount; BINA has none.
        h.exec("insert into CCFund (Group_Code, Amount) values ('01011', 5000), ('01013', null)");
        h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
        h.app().clearMessages();
    }
    // The Drawn and Repaid items sit under the hidden Fund submenu: their commands run as the
    // menu would run them.
    void command(const char* item) {
        auto& main = h.window<mdiVELK>();
        h.app().dispatch(main.findMenu(item)->Click);
        h.app().settle();
    }
    // An empty group leaves the code box as it stands instead of clearing it, so a caller that
    // reuses the window must empty the box itself to test a blank group.
    void save(frmCCFund& f, const std::string& group, const std::string& amount) {
        if (!group.empty()) pick(f.txtGrpCode, group);
        enter(f.txtAmt, amount);
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
    }
    // Reads the stored amount from the table, not from the window, as text; a movement that was
    // shown but not stored would be noticed.
    std::string fund() { return one("select Amount from CCFund where Group_Code = '01011'"); }
};

TEST_F(CCFund, TheCaptionWrittenByTheMenuIsTheModeOfTheOpenWindowBothWays) {
    command("mnuCCDrawn");
    auto& f = h.window<frmCCFund>();
    EXPECT_EQ(f.caption, "Drawn");
    EXPECT_TRUE(f.visible());
    EXPECT_EQ(f.dtpTranDt.text(), "15/01/2008");
    // A date other than the clock's is chosen on purpose: a reload would bring back 15/01/2008, so
    // finding 03/01/2008 after the second menu command proves that the window and its state were
    // kept.
    h.robot().setDate(f.dtpTranDt, {2008, 1, 3});
    save(f, "01011", "1500");
    expectMessage("Record Inserted Successfully", "New Record", vbInformation);
    EXPECT_EQ(fund(), "6500");
    EXPECT_EQ(f.txtGrpCode.text(), "");
    EXPECT_EQ(f.txtAmt.text(), "");
    EXPECT_EQ(f.lblGrpName.caption, "ASHA");  // caption, date and name stay

    command("CCRepaid");
    EXPECT_EQ(&h.window<frmCCFund>(), &f);  // the same window, not reloaded
    EXPECT_EQ(f.caption, "Repaid");
    EXPECT_EQ(f.dtpTranDt.text(), "03/01/2008");
    // The same amount now lowers the fund because the caption has changed: 6500 - 1500 = 5000,
    // then 3500 after the next save.
    save(f, "01011", "1500");
    EXPECT_EQ(fund(), "5000");
    save(f, "01011", "1500");
    EXPECT_EQ(fund(), "3500");

    command("mnuCCDrawn");
    EXPECT_EQ(f.caption, "Drawn");
    save(f, "01011", "100");
    EXPECT_EQ(fund(), "3600");
    // Amounts are stored positive in both modes. The direction lies only in Type, which holds the
    // caption at the time of the save, so a changed caption would change what is written.
    EXPECT_EQ(rows("select Group_Code, TranDate, Amount, Type from CCFundTran order by rowid"),
              (Table{{"01011", "2008-01-03", "1500", "Drawn"},
                     {"01011", "2008-01-03", "1500", "Repaid"},
                     {"01011", "2008-01-03", "1500", "Repaid"},
                     {"01011", "2008-01-03", "100", "Drawn"}}));
    // The grid of the window is never filled.
    EXPECT_EQ(cells(f.grdCCTranDtls), (Table{{"", ""}, {"", ""}}));
}

TEST_F(CCFund, RepaidMayTakeTheFundBelowZero) {
    command("CCRepaid");
    auto& f = h.window<frmCCFund>();
    save(f, "01011", "9000");
    // 5000 - 9000 = -4000 is stored as it is, with no lower limit and no refusal.
    EXPECT_EQ(fund(), "-4000");
}

TEST_F(CCFund, AMovementWithoutAFundOrANumberIsRefusedAndStoresNothing) {
    command("mnuCCDrawn");
    auto& f = h.window<frmCCFund>();
    // A missing row (01012) and a row with a null amount (01013) are refused alike, so null is not
    // treated as a fund of 0.
    const Refusal cases[] = {
        {"01012", "", "100", "This group has no CC Fund", "Fund"},
        {"01013", "", "100", "This group has no CC Fund", "Fund"},
        {"01011", "", "-100", "Enter Amount properly", "Wrong Amount"},
        {"01011", "", "1,5", "Enter Amount properly", "Wrong Amount"},
        {"01011", "", "", "Enter Value", "Bank Value"},
        {"", "", "100", "Enter Value", "Bank Value"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.group) + " / " + c.amount);
        // One window serves all the cases here, and save leaves the code box alone for an empty
        // group; without this line the last case would still hold 01011 and be accepted.
        f.txtGrpCode.setText("");
        save(f, c.group, c.amount);
        ASSERT_EQ(h.messages().size(), 1u);
        expectMessage(c.text, c.title, vbCritical);
        EXPECT_EQ(count("CCFundTran"), 0);
        // The null of 01013 must still be null afterwards: a refused movement may not turn it into
        // a number.
        EXPECT_EQ(rows("select Group_Code, Amount from CCFund order by rowid"),
                  (Table{{"01011", "5000"}, {"01013", "<null>"}}));
    }
}

TEST_F(CCFund, AFailingSecondWriteLeavesTheFundAsItWas) {
    failOn("CCFundTran", "insert");
    command("mnuCCDrawn");
    auto& f = h.window<frmCCFund>();
    save(f, "01011", "1500");
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(last().text.find("the disk is full"), std::string::npos);
    // The fund is raised before the movement row is inserted, so 5000 here instead of 6500 means
    // that the first write was undone together with the failed second one.
    EXPECT_EQ(fund(), "5000");
    EXPECT_EQ(count("CCFundTran"), 0);
    EXPECT_EQ(f.txtAmt.text(), "1500");
}

}  // namespace
}  // namespace velk::testing
