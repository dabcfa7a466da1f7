// The loan receive and payment windows and the fund window behind the hidden Loan and Fund
// submenus.
#include "accounts/loans/frmFund.h"
#include "accounts/loans/frmLoanPay.h"
#include "accounts/loans/frmLoanRec.h"
#include "hidden_fixture.h"

namespace velk::testing {
namespace {

using accounts::frmFund;
using accounts::frmLoanPay;
using accounts::frmLoanRec;
using accounts::LoanWindow;

using Table = std::vector<std::vector<std::string>>;

// Plays a user in the loan receipt, loan payment and fund windows and checks what each save leaves
// in LoanDetail, LoanTran and Fund, which message appears and what the window still shows. Leaving
// the group box is what loads the balance, grid or fund count, so the tests pick a group and tab
// out before they save or look. The save helpers clear the messages just before the click, so the
// checks after it see only what the click caused. Both loan windows go through their shared
// LoanWindow base. Rows stay in the database for a whole test, so later steps build on earlier
// ones.
class Loans : public HiddenTest {
protected:
    void save(LoanWindow& f, const std::string& group, const std::string& amount) {
        if (!group.empty()) pickAndLeave(f.txtGrpCode, group);
        enter(f.txtAmount, amount);
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
    }
    std::string balance(const std::string& group) {
        return one("select BalAmt from LoanDetail where Group_Code = '" + group +
                   "' order by rowid");
    }
};

TEST_F(Loans, AReceiptThenAPaymentMoveTheGroupsBalanceWithoutAMessage) {
    auto& rec = open<frmLoanRec>();
    EXPECT_EQ(rec.caption, "Loan Receive");
    EXPECT_EQ(rec.kind(), ui::FormKind::MdiChild);
    EXPECT_EQ(rec.txtAmount.text(), "0");
    EXPECT_EQ(rec.dtpLoanDt.text(), "15/01/2008");
    pickAndLeave(rec.txtGrpCode, "01012");
    EXPECT_EQ(rec.txtGrpCode.text(), "01012");
    EXPECT_EQ(rec.lblBal.caption, "");  // no loan row yet
    // A day other than the clock's 15 January, so the TranDate stored below can only come from the
    // picker.
    h.robot().setDate(rec.dtpLoanDt, {2008, 1, 9});
    // The empty group skips the picker, because the group was already picked above.
    save(rec, "", "2500");
    EXPECT_TRUE(h.messages().empty());
    // The group had no loan row, so the receipt inserts one, filling just the code and the
    // balance; the account, loan amount and type stay null.
    EXPECT_EQ(rows("select Group_Code, AccountNo, LoanAmt, BalAmt, Type from LoanDetail"),
              (Table{{"01012", "<null>", "<null>", "2500", "<null>"}}));
    EXPECT_EQ(rows("select Group_Code, AccountNo, TranDate, Amount, Prin, Intr, TranType, Type "
                   "from LoanTran"),
              (Table{{"01012", "<null>", "2008-01-09", "2500", "<null>", "<null>",
                      "Disbursement", "<null>"}}));
    EXPECT_EQ(rec.txtGrpCode.text(), "");
    EXPECT_EQ(rec.txtAmount.text(), "");
    EXPECT_EQ(rec.lblBal.caption, "");           // not refreshed by the save
    EXPECT_EQ(rec.grdLoanRecDtls.rows(), 2);     // nor the grid
    // The save emptied the code box, so the group is picked again; leaving the box reads the new
    // balance and rows.
    pickAndLeave(rec.txtGrpCode, "01012");
    EXPECT_EQ(rec.lblBal.caption, "2500");
    EXPECT_EQ(rec.dblBal, 2500);
    EXPECT_EQ(cells(rec.grdLoanRecDtls)[0],
              (std::vector<std::string>{"Group_Code", "AccountNo", "TranDate", "Amount", "Prin",
                                        "Intr", "TranType", "Type"}));
    EXPECT_EQ(cells(rec.grdLoanRecDtls)[1][6], "Disbursement");

    auto& pay = open<frmLoanPay>();
    EXPECT_EQ(pay.caption, "Loan Payment");
    EXPECT_EQ(pay.txtAmount.text(), "0");
    save(pay, "01012", "1000");
    EXPECT_TRUE(h.messages().empty());
    // The payment is taken off the receipt: 2500 - 1000 = 1500, in the same LoanDetail row.
    EXPECT_EQ(balance("01012"), "1500");
    EXPECT_EQ(count("LoanDetail"), 1);
    EXPECT_EQ(one("select Amount || ' ' || TranType from LoanTran where rowid = 2"),
              "1000 Installment");
}

TEST_F(Loans, EachGridListsItsOwnTypeThePaymentsIncludingTheCCAndProjectInstalments) {
    h.exec("insert into LoanTran (Group_Code, AccountNo, TranDate, Amount, Prin, Intr, TranType, "
           "Type) values ('01011',null,'2008-01-01',900,null,null,'Disbursement',null), "
           "('01011','CC-1','2008-01-02',null,300,20,'Installment','CCL'), "
           "('01011','PF-1','2008-01-03',null,100,5,'Installment','PL'), "
           "('01011',null,'2008-01-04',50,null,null,'Installment',null), "
           "('01012',null,'2008-01-04',60,null,null,'Installment',null)");
    auto& pay = open<frmLoanPay>();
    pickAndLeave(pay.txtGrpCode, "01011");
    const auto shown = cells(pay.grdLoanRecDtls);
    // Three instalments of 01011, plus the heading row and an empty last row. The disbursement and
    // the other group's instalment are left out.
    ASSERT_EQ(shown.size(), 5u);
    // A null Amount shows as an empty cell, and the stored 2008-01-02 is shown day first.
    EXPECT_EQ(shown[1], (std::vector<std::string>{"01011", "CC-1", "02/01/2008", "", "300", "20",
                                                  "Installment", "CCL"}));
    EXPECT_EQ(shown[2][7], "PL");
    EXPECT_EQ(shown[3][3], "50");
    auto& rec = open<frmLoanRec>();
    pickAndLeave(rec.txtGrpCode, "01011");
    // One disbursement between the heading and the empty last row.
    ASSERT_EQ(rec.grdLoanRecDtls.rows(), 3);
    EXPECT_EQ(rec.grdLoanRecDtls.textMatrix(1, 3), "900");
}

TEST_F(Loans, TheFirstLoanRowIsChangedAndShownWhateverItsType) {
    // A CC loan row stored first, a project loan row after it.
    h.exec("insert into LoanDetail (Group_Code, AccountNo, LoanAmt, BalAmt, Type) values "
           "('01011','CC-1',800,700,'CCL'), ('01011','PF-1',400,400,'PL')");
    auto& rec = open<frmLoanRec>();
    pickAndLeave(rec.txtGrpCode, "01011");
    EXPECT_EQ(rec.lblBal.caption, "700");
    save(rec, "", "300");
    // The receipt adds to the first row, 700 + 300 = 1000, though it is a CCL row. Its LoanAmt and
    // the whole PF-1 row stay as they were.
    EXPECT_EQ(rows("select AccountNo, LoanAmt, BalAmt, Type from LoanDetail order by rowid"),
              (Table{{"CC-1", "800", "1000", "CCL"}, {"PF-1", "400", "400", "PL"}}));
    // A group without a loan row leaves the label as it was.
    pickAndLeave(rec.txtGrpCode, "01011");
    EXPECT_EQ(rec.lblBal.caption, "1000");
    pickAndLeave(rec.txtGrpCode, "01013");
    // 01013 has no loan row, so the label still carries the 1000 of 01011; the label alone does
    // not prove that the group has a balance.
    EXPECT_EQ(rec.lblBal.caption, "1000");
}

TEST_F(Loans, ZeroAndNegativeAmountsAreSavedAndAPaymentMayGoBelowZero) {
    struct Case {
        bool receipt;
        const char* amount;
        const char* balance;
    } cases[] = {{true, "0", "0"},     {true, "-200", "-200"},   {false, "0.00", "-200"},
                 {false, "-50", "-150"}, {false, " 850.5 ", "-1000.5"}, {true, "1000.5", "0"}};
    // The cases share one group and must run in this order, as each balance starts from the one
    // before. A negative payment raises it: -200 + 50 = -150. The payment of " 850.5 ", spaces
    // accepted, then gives -1000.5, and the last receipt brings it back to 0.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        LoanWindow& f = c.receipt ? static_cast<LoanWindow&>(open<frmLoanRec>())
                                  : static_cast<LoanWindow&>(open<frmLoanPay>());
        save(f, "01013", c.amount);
        EXPECT_TRUE(h.messages().empty());
        // Compared as numbers, so that a balance stored as 0 or as 0.0 counts as the same.
        EXPECT_EQ(std::stod(balance("01013")), std::stod(c.balance));
    }
    // The first receipt, although of 0, inserted the loan row, and the five saves after it changed
    // that row. Zero amounts also leave a transaction row, hence six of those.
    EXPECT_EQ(count("LoanDetail"), 1);
    EXPECT_EQ(count("LoanTran"), 6);
}

TEST_F(Loans, AnEmptyBalanceShowsEmptyAndCountsAsZero) {
    h.exec("insert into LoanDetail (Group_Code, BalAmt) values ('01011', 10), ('01012', null)");
    auto& rec = open<frmLoanRec>();
    pickAndLeave(rec.txtGrpCode, "01011");
    EXPECT_EQ(rec.lblBal.caption, "10");
    pickAndLeave(rec.txtGrpCode, "01012");
    // A row with a null balance does overwrite the label, here the "10" of the group before,
    // unlike a group with no row at all.
    EXPECT_EQ(rec.lblBal.caption, "");
    save(rec, "", "75");
    // The null counts as 0 in the sum, 0 + 75; otherwise the balance would stay null.
    EXPECT_EQ(balance("01012"), "75");
}

TEST_F(Loans, AnEmptyBoxOrATextThatIsNoNumberIsRefusedBeforeAnythingIsWritten) {
    struct Case {
        const char* group;
        const char* amount;
        const char* text;
        const char* title;
    } cases[] = {{"", "100", "Enter Value", "Bank Value"},
                 {"01011", "", "Enter Value", "Bank Value"},
                 {"01011", "abc", "Enter Amount properly", "Wrong Amount"},
                 {"01011", "12a", "Enter Amount properly", "Wrong Amount"},
                 {"01011", "1000000000000000", "Enter Amount properly", "Wrong Amount"}};
    for (const bool receipt : {true, false}) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(receipt ? "receipt " : "payment ") + c.amount);
            LoanWindow& f = receipt ? static_cast<LoanWindow&>(open<frmLoanRec>())
                                    : static_cast<LoanWindow&>(open<frmLoanPay>());
            save(f, c.group, c.amount);
            // Exactly one message per click, so the checks stop at the first refusal.
            ASSERT_EQ(h.messages().size(), 1u);
            expectMessage(c.text, c.title, vbCritical);
            EXPECT_EQ(count("LoanTran"), 0);
            EXPECT_EQ(count("LoanDetail"), 0);
            // Each case then begins in a newly opened window, with no group or amount carried over
            // from the case before.
            h.robot().close(f);
        }
    }
}

TEST_F(Loans, AFailingBalanceWriteTakesTheTransactionRowBackWithIt) {
    h.exec("insert into LoanDetail (Group_Code, BalAmt) values ('01011', 500)");
    // The two rounds cover both ways a balance is written: the update of an existing row and the
    // insert of a first one.
    for (const char* op : {"update", "insert"}) {
        SCOPED_TRACE(op);
        failOn("LoanDetail", op);
        auto& pay = open<frmLoanPay>();
        // An update for the group with a row, an insert for the group without one.
        save(pay, std::string(op) == "update" ? "01011" : "01012", "100");
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_NE(last().text.find("the disk is full"), std::string::npos);
        EXPECT_EQ(count("LoanTran"), 0);
        // The old balance is intact and no row for 01012 has appeared.
        EXPECT_EQ(rows("select Group_Code, BalAmt from LoanDetail"), (Table{{"01011", "500"}}));
        EXPECT_EQ(pay.txtAmount.text(), "100");
        // The trigger has the same name for both operations, so it must go before the next round
        // can create its own.
        h.exec("drop trigger fail_LoanDetail");
    }
}

// ---- fund

class Fund : public HiddenTest {
protected:
    // Clearing after the group box is left also drops the message shown there for a group with two
    // funds. A test that wants that message picks the group itself.
    void save(frmFund& f, const std::string& group, const std::string& amount) {
        if (!group.empty()) pickAndLeave(f.txtGrpCode, group);
        enter(f.txtAmount, amount);
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
    }
    int funds(const std::string& group) {
        return std::stoi(one("select count(*) from Fund where Group_Code = '" + group + "'"));
    }
};

TEST_F(Fund, AGroupGetsTwoFundsAndThenTheSaveButtonIsDisabled) {
    auto& f = open<frmFund>();
    EXPECT_EQ(f.caption, "Fund");
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_EQ(f.txtAmount.text(), "0");
    EXPECT_EQ(f.dtpFundDt.text(), "15/01/2008");
    h.robot().setDate(f.dtpFundDt, {2008, 1, 11});
    save(f, "01011", "-50");  // a negative amount is saved
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(f.txtGrpCode.text(), "");
    EXPECT_EQ(f.txtAmount.text(), "");
    EXPECT_EQ(f.grdLoanRecDtls.rows(), 2);  // not refreshed by the save

    // Earlier than the first fund's date, so that the order of entry and the order of date differ
    // when the grid is checked below.
    h.robot().setDate(f.dtpFundDt, {2008, 1, 2});
    save(f, "01011", "300");
    // Storing the second fund does not disable the button by itself; that happens when the group
    // is next picked and its box left.
    EXPECT_TRUE(f.cmdSave.enabled);
    EXPECT_EQ(rows("select Group_Code, TranDate, Amount from Fund order by rowid"),
              (Table{{"01011", "2008-01-11", "-50"}, {"01011", "2008-01-02", "300"}}));

    h.app().clearMessages();
    pickAndLeave(f.txtGrpCode, "01011");
    ASSERT_EQ(h.messages().size(), 1u);
    expectMessage("The should not get any fund more", "Fund", vbCritical);
    EXPECT_FALSE(f.cmdSave.enabled);
    EXPECT_EQ(f.lngFundCount, 2);
    // Sorted by date and not by entry: 2 January's 300 comes before 11 January's -50, though it
    // was stored second.
    EXPECT_EQ(cells(f.grdLoanRecDtls), (Table{{"TranDate", "Amount"},
                                              {"02/01/2008", "300"},
                                              {"11/01/2008", "-50"},
                                              {"", ""}}));
    // A group with fewer rows enables it again.
    h.app().clearMessages();
    pickAndLeave(f.txtGrpCode, "01012");
    EXPECT_TRUE(h.messages().empty());
    EXPECT_TRUE(f.cmdSave.enabled);
    EXPECT_EQ(f.grdLoanRecDtls.rows(), 2);
}

TEST_F(Fund, TheClickThatLeavesTheGroupBoxOfAGroupWithTwoFundsStoresNothing) {
    h.exec("insert into Fund (Group_Code, TranDate, Amount) values "
           "('01011','2007-01-01',10), ('01011','2007-02-01',20)");
    auto& f = open<frmFund>();
    pickAndLeave(f.txtGrpCode, "01012");
    EXPECT_TRUE(f.cmdSave.enabled);
    // A valid amount, so nothing but the group's fund count can stop this save.
    enter(f.txtAmount, "500");
    pick(f.txtGrpCode, "01011");  // the focus is still in the group box
    h.app().clearMessages();
    // The click first takes the focus out of the group box. Leaving it counts two funds, shows the
    // message and disables the button, so the click itself saves nothing.
    h.robot().click(f.cmdSave);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(last().text, "The should not get any fund more");
    EXPECT_FALSE(f.cmdSave.enabled);
    EXPECT_EQ(funds("01011"), 2);
    EXPECT_EQ(count("Fund"), 2);
}

TEST_F(Fund, ZeroHoweverWrittenAndTextsThatAreNoNumbersAreRefused) {
    auto& f = open<frmFund>();
    struct Case {
        const char* group;
        const char* amount;
        const char* text;
        const char* title;
    } cases[] = {{"01011", "0", "Amount Cannot be Zero", "Wrong Value"},
                 {"01011", "0.00", "Amount Cannot be Zero", "Wrong Value"},
                 {"01011", " -0 ", "Amount Cannot be Zero", "Wrong Value"},
                 {"01011", "ten", "Enter Amount properly", "Wrong Amount"},
                 {"01011", "", "Enter Value", "Bank Value"},
                 {"", "100", "Enter Value", "Bank Value"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        // The window is reused for all cases. The last one picks no group, so the box must not
        // still hold a code from the case before.
        f.txtGrpCode.setText("");
        save(f, c.group, c.amount);
        ASSERT_EQ(h.messages().size(), 1u);
        expectMessage(c.text, c.title, vbCritical);
        EXPECT_EQ(count("Fund"), 0);
    }
    // The initial "0", saved unchanged, is refused too.
    h.robot().close(f);
    auto& again = open<frmFund>();
    pickAndLeave(again.txtGrpCode, "01011");
    h.app().clearMessages();
    // Saved without touching the amount box, which still holds the "0" it opened with.
    h.robot().click(again.cmdSave);
    expectMessage("Amount Cannot be Zero", "Wrong Value", vbCritical);
    EXPECT_EQ(count("Fund"), 0);
}

// None of the six windows sets its date at load: each shows the application clock's date.
TEST_F(HiddenTest, EveryDatePickerShowsTheClocksDateWhenItsWindowOpens) {
    // Replaces the fixture's clock before any window opens. It has a time of day while the
    // expected value has none, so the pickers must hold the date alone.
    h.setClock({2009, 3, 7, 16, 45, 0});
    const std::pair<const char*, const char*> pickers[] = {
        {"frmCCApp", "dtpTranDt"}, {"frmCCEnhancement", "dtpTranDt"}, {"frmCCFund", "dtpTranDt"},
        {"frmLoanRec", "dtpLoanDt"}, {"frmLoanPay", "dtpLoanDt"},     {"frmFund", "dtpFundDt"}};
    for (const auto& [window, picker] : pickers) {
        // The windows have different types, so the picker is found by its name. The cast is
        // unchecked: a new entry in the table must name a DatePicker.
        auto& d = static_cast<ui::DatePicker&>(h.open(window).control(picker));
        EXPECT_EQ(d.value(), std::optional<regional::DateTime>({2009, 3, 7})) << window;
    }
}

}  // namespace
}  // namespace velk::testing
