// Capturing in Savings: deposits, lendings and repayments with their serials and running
// balances, the checks in their fixed order, and the atomicity of the two writes.
#include "accounts/savings/frmSavTran.h"

#include "accounts_fixture.h"
#include "support/two_programs.h"

namespace velk::testing {
namespace {

using accounts::frmSavTran;

// None clicks no option button, so the save meets a window without a kind. option() would turn
// None into optDep, so book() tests for None before calling it.
enum Kind { Dep, Lend, Repay, None };

// The defaults make a valid deposit of 500 into SB-1 of group 01011, so a test names only what it
// changes. The members are filled in order: to reach account or group, a brace list must first
// give kind, amount and date. An empty account or group tells book() to leave that box alone.
struct Move {
    Kind kind = Dep;
    std::string amount = "500";
    regional::DateTime date{2024, 4, 1};
    std::string account = "SB-1";
    std::string group = "01011";
};

class SavTranTest : public AccountsTest {
protected:
    void SetUp() override {
        AccountsTest::SetUp();
        // All four accounts start at balance 0. SAV and Sav are two spellings of the savings type,
        // CC is another type, and group 01021 has a CC account only. SB-1 opens a month before
        // SB-2, so a date between the two openings shows which account's date was read.
        h.exec("insert into SavApp (Group_Code, SavAcNo, Date, AcBal, Bank_Code, Branch, Type) "
               "values ('01011','SB-1','2023-02-01',0,'010113001','Onda','SAV'), "
               "('01011','SB-2','2023-03-01',0,'010113001','Onda','Sav'), "
               "('01011','CC-1','2023-03-01',0,'010113001','Onda','CC'), "
               "('01021','CC-9','2023-03-01',0,'010224001','Hura','CC')");
    }
    frmSavTran& open() { return openByName<frmSavTran>("frmSavTran"); }

    ui::OptionButton& option(frmSavTran& f, Kind k) {
        return k == Lend ? f.optWith : k == Repay ? f.optRepay : f.optDep;
    }
    // The user's way through the window: the group, its account, the amount, the date, the
    // kind, then Save. Returns the texts of the boxes the save showed.
    std::vector<std::string> book(frmSavTran& f, const Move& m) {
        if (!m.group.empty()) pickGroup(f.txtGrpCode, m.group);
        if (!m.account.empty()) choose(f.cmbSavAcNo, m.account);
        h.robot().retype(f.txtAmt, m.amount);
        h.robot().setDate(f.dtpTranDt, m.date);
        if (m.kind != None) h.robot().click(option(f, m.kind));
        // Cleared right before the click, so the returned texts are those of the save and not of
        // boxes shown while filling in the window.
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
        return texts();
    }
    // Opens and closes a window for each move, so what one move leaves for the next goes through
    // the database. Use the overload above to look at the window after a save or to keep it for
    // several.
    std::vector<std::string> book(const Move& m) {
        auto& f = open();
        auto out = book(f, m);
        h.robot().close(f);
        return out;
    }
    // Order by rowid gives the order of saving, which may differ from the order of the dates. RAmt
    // takes deposits and repayments, PAmt takes lendings.
    std::vector<std::string> movements() {
        return rows("select Group_Code, SavAcNo, TranDate, RAmt, PAmt, Bal, SlNo, NoOfMem, "
                    "Remark from SavTran order by rowid");
    }
    // Looks in group 01011 only. An account that is not there makes at() throw, so the test fails
    // instead of comparing with nothing.
    std::string balance(const std::string& account) {
        return *h.query("select AcBal from SavApp where Group_Code='01011' and SavAcNo=?",
                        {account})
                    .at(0)
                    .at(0);
    }
};

TEST_F(SavTranTest, OpensFromItsMenuItemAsDesigned) {
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    auto& f = fromMenu<frmSavTran>("mnuSavDep");
    EXPECT_EQ(f.caption, "Capturing in Savings");
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_FALSE(f.minButton || f.maxButton || f.showInTaskbar);
    EXPECT_EQ((std::vector<int>{f.left, f.top, f.width, f.height}),
              (std::vector<int>{2340, 1935, 7740, 4350}));
    EXPECT_EQ((std::vector<std::string>{f.optDep.caption, f.optWith.caption, f.optRepay.caption,
                                        f.Label1.caption, f.Label2.caption, f.Label3.caption,
                                        f.Label4.caption, f.Frame3.caption}),
              (std::vector<std::string>{"Deposit", "Lending", "Repay", "Group Code",
                                        "Saving Ac No", "Amt", " Date", "Transaction Details"}));
    // No kind is chosen at the start, which is what makes the "Select Type of Transaction" refusal
    // possible.
    EXPECT_FALSE(f.optDep.value() || f.optWith.value() || f.optRepay.value());
    EXPECT_EQ(f.activeControl(), &f.txtGrpCode);
    EXPECT_TRUE(f.txtGrpCode.locked);
    EXPECT_EQ(f.dtpTranDt.value(), (regional::DateTime{2024, 6, 15}));
}

TEST_F(SavTranTest, TabOrderAndEnterOnSave) {
    auto& f = open();
    pickGroup(f.txtGrpCode, "01011");
    // The option buttons take one stop, at optDep, and the seventh Tab is back at the code box.
    EXPECT_EQ(tabWalk(f, 7), (std::vector<std::string>{"cmbSavAcNo", "txtAmt", "dtpTranDt",
                                                        "optDep", "cmdSave", "grdSavTranDtls",
                                                        "txtGrpCode"}));
    // Nothing clicked the button: reaching it by Tab is enough to choose Deposit, and the save
    // below relies on that.
    EXPECT_TRUE(f.optDep.value());
    choose(f.cmbSavAcNo, "SB-1");
    h.robot().retype(f.txtAmt, "40");
    h.robot().focus(f.cmdSave);
    h.app().clearMessages();
    h.robot().enter();
    EXPECT_EQ(texts(), (std::vector<std::string>{"Current Balance of 01011 is 40"}));
}

TEST_F(SavTranTest, LeavingTheCodeBoxListsTheGroupsSavingsAccounts) {
    auto& f = open();
    pickGroup(f.txtGrpCode, "01011");
    EXPECT_EQ(f.lblGrpName.caption, "ASHA");
    h.robot().press(vbKeyA);  // other keys open nothing
    h.robot().tab();
    // CC-1 belongs to the group but is left out, while SB-2 is listed although its type is spelled
    // Sav.
    EXPECT_EQ(f.cmbSavAcNo.items(), (std::vector<std::string>{"SB-1", "SB-2"}));
    pickGroup(f.txtGrpCode, "01021");
    // Group 01021 has only CC-9, so the list must be emptied and not keep the accounts of the
    // group before.
    h.robot().tab();
    EXPECT_TRUE(f.cmbSavAcNo.items().empty());
}

TEST_F(SavTranTest, RunningBalancesAndSerialsOverASequence) {
    // One window serves the whole sequence. Each save empties the group and account boxes, so
    // book() fills them again for every move.
    auto& f = open();
    const std::string cur = "Current Balance of 01011 is ";
    EXPECT_EQ(book(f, {Dep, "500", {2024, 4, 1}}), (std::vector<std::string>{cur + "500"}));
    EXPECT_EQ(last().icon, vbInformation);
    EXPECT_EQ(last().title, "Current Balance");
    // A lending is subtracted, 500 - 200.25 = 299.75, and the repayment after it is added, 299.75
    // + 100 = 399.75. The next lending takes exactly the whole balance and is allowed.
    EXPECT_EQ(book(f, {Lend, "200.25", {2024, 4, 2}}),
              (std::vector<std::string>{cur + "299.75"}));
    EXPECT_EQ(book(f, {Repay, "100", {2024, 4, 3}}), (std::vector<std::string>{cur + "399.75"}));
    EXPECT_EQ(book(f, {Lend, "399.75", {2024, 4, 4}}), (std::vector<std::string>{cur + "0"}));
    // The second account counts its serials from 1.
    EXPECT_EQ(book(f, {Dep, " 70 ", {2024, 4, 5}, "SB-2"}),
              (std::vector<std::string>{cur + "70"}));
    EXPECT_EQ(movements(), (std::vector<std::string>{
                               "01011|SB-1|2024-04-01|500|-|500|1|0|Deposit",
                               "01011|SB-1|2024-04-02|-|200.25|299.75|2|0|Lending",
                               "01011|SB-1|2024-04-03|100|-|399.75|3|0|Repay",
                               "01011|SB-1|2024-04-04|-|399.75|0|4|0|Lending",
                               "01011|SB-2|2024-04-05|70|-|70|1|0|Deposit"}));
    EXPECT_EQ(balance("SB-1"), "0");
    EXPECT_EQ(balance("SB-2"), "70");
    // The save cleared the boxes; kind, date, name and the list stay.
    EXPECT_EQ(f.txtGrpCode.text(), "");
    EXPECT_EQ(f.cmbSavAcNo.text(), "");
    EXPECT_EQ(f.txtAmt.text(), "");
    EXPECT_TRUE(f.optDep.value());
    EXPECT_EQ(f.dtpTranDt.value(), (regional::DateTime{2024, 4, 5}));
    EXPECT_EQ(f.lblGrpName.caption, "ASHA");
    EXPECT_EQ(f.cmbSavAcNo.listCount(), 2);
}

TEST_F(SavTranTest, GridShowsTheAccountsMovementsWhenTheListIsLeft) {
    auto& f = open();
    book(f, {Dep, "500", {2024, 4, 9}});
    // Saved second but dated first. Its running balance is 500 + 20 = 520, because balances follow
    // the order of saving; sorted by date, the grid therefore shows 520 above 500.
    book(f, {Dep, "20", {2024, 4, 1}});
    pickGroup(f.txtGrpCode, "01011");
    choose(f.cmbSavAcNo, "SB-1");
    h.robot().tab();
    // By date, then serial; the amount columns under their headings.
    EXPECT_EQ(cells(f.grdSavTranDtls),
              (std::vector<std::vector<std::string>>{
                  {"TranDate", "Dep", "Lending", "Bal", "Remark"},
                  {"01/04/2024", "20", "", "520", "Deposit"},
                  {"09/04/2024", "500", "", "500", "Deposit"},
                  {"", "", "", "", ""}}));
    // A save does not refresh the grid.
    h.robot().retype(f.txtAmt, "5");
    h.robot().click(f.optWith);
    h.robot().click(f.cmdSave);
    // Heading, two movements and the empty last row. A fifth row would mean that the save had
    // reloaded the grid.
    EXPECT_EQ(cells(f.grdSavTranDtls).size(), 4u);
}

// The refusals in their fixed order: nothing is stored and the window keeps its entries.
TEST_F(SavTranTest, RefusalsStoreNothing) {
    // The texts are all the boxes of one save in the order shown, while title is that of the last
    // box only. A zero amount gives two boxes: the save goes on after the first, and the second
    // depends on the kind.
    struct Case {
        const char* what;
        Move move;
        std::vector<std::string> texts;
        std::string title;
    } cases[] = {
        {"no group", {Dep, "5", {2024, 4, 1}, "", ""}, {"Enter Value"}, "Bank Value"},
        {"no account", {Dep, "5", {2024, 4, 1}, ""}, {"Select Value"}, "Blank VAlue"},
        {"no amount", {Dep, ""}, {"Enter Value"}, "Bank Value"},
        {"letters", {Dep, "12a"}, {"Enter Amount properly"}, "Wrong Amount"},
        {"negative lending", {Lend, "-50"}, {"Enter Amount properly"}, "Wrong Amount"},
        {"20 digits", {Dep, "12345678901234567890"}, {"Enter Amount properly"}, "Wrong Amount"},
        {"quotes", {Dep, "5'; --"}, {"Enter Amount properly"}, "Wrong Amount"},
        {"zero deposit", {Dep, "0"}, {"Amount Cannot Be Zore", "Enter Amount properly"},
         "Wrong Amount"},
        {"zero lending without deposits", {Lend, "0"},
         {"Amount Cannot Be Zore", " Current amount balance is zero "}, "Wrong Operation"},
        {"before opening", {Dep, "5", {2023, 1, 31}},
         {"Transaction Cannot be less than account opening date"}, "Wrong Transaction Date"},
        {"lending without deposits", {Lend, "5"}, {" Current amount balance is zero "},
         "Wrong Operation"},
        {"repay without lending", {Repay, "5"},
         {" Any amoung have not lend to anybody please check"}, "Wrong Operation"},
        {"no kind", {None, "5"}, {"Select Type of Transaction"}, "Transaction Type"},
        {"not an account of the group", {Dep, "5", {2024, 4, 1}, "O'Neil; --"},
         {"There is no Account related to this number and Type of Account"}, "Account"},
        {"a CC account", {Dep, "5", {2024, 4, 1}, "CC-1"},
         {"There is no Account related to this number and Type of Account"}, "Account"},
        {"a group without savings account", {Dep, "5", {2024, 4, 1}, "CC-9", "01021"},
         {"There is no Account related to this number and Type of Account"}, "Account"},
    };
    // Each case gets a new window but the database is shared, so a row stored by one case would
    // also fail the counts of those after it.
    for (const auto& c : cases) {
        auto& f = open();
        EXPECT_EQ(book(f, c.move), c.texts) << c.what;
        EXPECT_EQ(last().title, c.title) << c.what;
        for (const auto& m : h.messages()) EXPECT_EQ(m.icon, vbCritical) << c.what;
        EXPECT_EQ(count("SavTran"), "0") << c.what;
        EXPECT_EQ(balance("SB-1"), "0") << c.what;
        EXPECT_EQ(f.txtAmt.text(), c.move.amount) << c.what;
        // A refusal must leave no transaction open on the connection, whichever check it came
        // from.
        EXPECT_FALSE(h.connect().gConnection->inTransaction()) << c.what;
        h.robot().close(f);
    }
    // 10,000 characters of amount: refused the same way.
    auto& f = open();
    pickGroup(f.txtGrpCode, "01011");
    choose(f.cmbSavAcNo, "SB-1");
    paste(f.txtAmt, std::string(10000, '9'));
    h.robot().click(f.optDep);
    h.app().clearMessages();
    h.robot().click(f.cmdSave);
    EXPECT_EQ(texts(), (std::vector<std::string>{"Enter Amount properly"}));
    EXPECT_EQ(count("SavTran"), "0");
}

TEST_F(SavTranTest, OpeningDayAndBalanceLimits) {
    // The opening day itself is allowed; the refusal table uses 31 January, the day before. One
    // box alone could also be a refusal, so the count of 2 at the end is what proves this deposit
    // was stored.
    EXPECT_EQ(book({Dep, "500", {2023, 2, 1}}).size(), 1u);  // on the opening day
    // One more than the balance of 500 is refused, and the next move shows that exactly 500
    // passes. Both are dated after the deposit, so the date check stays out of the way.
    EXPECT_EQ(book({Lend, "501", {2023, 2, 2}}),
              (std::vector<std::string>{
                  "Amount going to lending is more than current balanace in the account"}));
    EXPECT_EQ(last().title, "Wrong Amount");
    EXPECT_EQ(book({Lend, "500", {2023, 2, 2}}),
              (std::vector<std::string>{"Current Balance of 01011 is 0"}));
    EXPECT_EQ(count("SavTran"), "2");
}

TEST_F(SavTranTest, LendingDateAgainstTheOnlyDeposit) {
    book({Dep, "500", {2024, 4, 10}});
    EXPECT_EQ(book({Lend, "10", {2024, 4, 9}}),
              (std::vector<std::string>{"Date of Lending must be greater than Date of Deposit"}));
    EXPECT_EQ(last().title, "Wrong Date");
    // The same day passes, since only an earlier date is refused: 500 - 10 = 490.
    EXPECT_EQ(book({Lend, "10", {2024, 4, 10}}).back(), "Current Balance of 01011 is 490");
    // With a second deposit the date is not tested any more.
    book({Dep, "5", {2024, 4, 12}});
    // 1 April lies before both deposits and is still accepted: 490 + 5 - 10 = 485.
    EXPECT_EQ(book({Lend, "10", {2024, 4, 1}}).back(), "Current Balance of 01011 is 485");
}

// The opening date and the balance are those of the chosen account; deposits and lendings
// count over all the group's accounts.
TEST_F(SavTranTest, ChecksReadTheChosenAccountAndTheGroupsMovements) {
    book({Dep, "500", {2024, 4, 1}, "SB-1"});
    // 15 February is after the opening of SB-1 but before that of SB-2, so the refusal shows that
    // the date came from SB-2.
    EXPECT_EQ(book({Dep, "5", {2023, 2, 15}, "SB-2"}),
              (std::vector<std::string>{"Transaction Cannot be less than account opening date"}));
    // SB-2 has no deposit of its own. The deposit in SB-1 gets the lending past the check for
    // deposits, and it then fails on the balance of SB-2, which is 0.
    EXPECT_EQ(book({Lend, "5", {2024, 4, 2}, "SB-2"}),
              (std::vector<std::string>{
                  "Amount going to lending is more than current balanace in the account"}));
    EXPECT_EQ(book({Lend, "100", {2024, 4, 2}, "SB-1"}).back(), "Current Balance of 01011 is 400");
    // The only lending was made from SB-1, yet SB-2 may take the repayment, which raises its own
    // balance from 0 to 30.
    EXPECT_EQ(book({Repay, "30", {2024, 4, 3}, "SB-2"}).back(), "Current Balance of 01011 is 30");
    EXPECT_EQ(balance("SB-1"), "400");
    EXPECT_EQ(balance("SB-2"), "30");
}

TEST_F(SavTranTest, SecondWriteFailingLeavesNothingOfTheSave) {
    book({Dep, "500", {2024, 4, 1}});
    // The balance update fails: the movement row goes too.
    failUpdates("SavApp");
    auto out = book({Dep, "70", {2024, 4, 2}});
    // Stops the test here if there is no box, because the next line reads out[0].
    ASSERT_EQ(out.size(), 1u);
    EXPECT_NE(out[0].find("disk full"), std::string::npos) << out[0];
    EXPECT_EQ(last().icon, vbCritical);
    EXPECT_EQ(count("SavTran"), "1");
    EXPECT_EQ(balance("SB-1"), "500");
    EXPECT_FALSE(h.connect().gConnection->inTransaction());
    h.exec("drop trigger failu_SavApp");
    // The movement insert fails: the balance stays.
    failInserts("SavTran");
    // The lending would pass every check, with 500 in the account and a date after the only
    // deposit, so it gets as far as the insert.
    out = book({Lend, "70", {2024, 4, 2}});
    EXPECT_NE(out.at(0).find("disk full"), std::string::npos);
    EXPECT_EQ(balance("SB-1"), "500");
    h.exec("drop trigger fail_SavTran");
    // 500 + 1 = 501: neither failed 70 left a trace in the balance. The serials below run 1, 2, so
    // the failed saves used none up either.
    EXPECT_EQ(book({Dep, "1", {2024, 4, 3}}).back(), "Current Balance of 01011 is 501");
    EXPECT_EQ(rows("select SlNo from SavTran order by rowid"),
              (std::vector<std::string>{"1", "2"}));
}

#ifndef _WIN32  // the two programs are forked
// Two offices depositing into one account at the same time: every deposit gets its own serial
// and counts in the balance, and the last row's running balance is the account's.
TEST_F(SavTranTest, TwoProgramsDepositingIntoOneAccountLoseNoDeposit) {
    // 40 deposits of 1.25 make 50 for each program and 100 for both. 1.25 is exact in binary, so
    // the sum has no rounding to allow for.
    constexpr int kDeposits = 40;
    const std::string shared = sharedCopy(h);
    const auto statuses = inTwoPrograms(h, shared, [&] {
        auto& f = open();
        int failed = 0;
        for (int i = 0; i < kDeposits; ++i) {
            const auto shown = book(f, Move{Dep, "1.25"});
            // Only the start of the text is compared, because the balance shown depends on how the
            // saves of the two programs interleave.
            if (shown.size() != 1 || shown[0].rfind("Current Balance of 01011 is ", 0) != 0)
                ++failed;
        }
        return failed;
    });
    EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
    // Read through a new connection after both programs have ended, so the figures are what the
    // shared file holds.
    auto conn = db::Connection::open(shared);
    auto one = [&](const std::string& sql) { return (*conn->openRecordset(sql))[0].text(); };
    EXPECT_EQ(one("select count(*) from SavTran"), std::to_string(2 * kDeposits));
    EXPECT_EQ(one("select count(distinct SlNo) from SavTran"), std::to_string(2 * kDeposits));
    // 80 rows, 80 different serials and a highest serial of 80 together mean that the numbers run
    // from 1 to 80 without a gap.
    EXPECT_EQ(one("select max(SlNo) from SavTran"), std::to_string(2 * kDeposits));
    // A save that worked from an outdated balance would overwrite the other program's deposit and
    // leave less than 100.
    EXPECT_EQ(one("select AcBal from SavApp where SavAcNo = 'SB-1'"), "100");
    EXPECT_EQ(one("select Bal from SavTran where SlNo = " + std::to_string(2 * kDeposits)), "100");
}
#endif

}  // namespace
}  // namespace velk::testing
