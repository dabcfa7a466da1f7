// Opening of Bank Account: new accounts, the account load, branch changes, the Grade-I gate
// for CC accounts and every refusal, driven as a user would.
#include "accounts/savings/frmSavApp.h"

#include "accounts_fixture.h"

namespace velk::testing {
namespace {

using accounts::frmSavApp;

// The defaults describe a savings account that can be saved, so a test changes only what it is
// about. An empty group means that no group is picked, and type -1 that no option is clicked.
struct NewAccount {
    std::string group = "01011";
    int type = 0;  // 0 Savings, 1 CC, 2 Project Fund, -1 none
    std::string number = "SB-100";
    // Bank entries read name=code. The code ends the stored Bank_Code: 001 here gives 010113001
    // for group 01011.
    std::string bank = "STATE BANK=001";
    std::string branch = "Onda";
    regional::DateTime date{2024, 2, 1};
};

// Tests put input in with fill and then call save, which keeps the messages of the two steps
// apart. What ends up in the tables is read back as text rows.
class SavAppTest : public AccountsTest {
protected:
    frmSavApp& open() { return openByName<frmSavApp>("frmSavApp"); }

    // Every value other than 1 and 2 gives the savings option, -1 included, so fill tests the type
    // before it calls this.
    ui::OptionButton& option(frmSavApp& f, int type) {
        return type == 1 ? f.optCC : type == 2 ? f.optProjFund : f.optSav;
    }
    // Fills the window in the order a user goes through it; the number's load notice comes
    // when the number box is left.
    void fill(frmSavApp& f, const NewAccount& a) {
        if (!a.group.empty()) pickGroup(f.txtGrpCode, a.group);
        if (a.type >= 0) h.robot().click(option(f, a.type));
        // The account is looked up by group, number and type when the number box is left, so group
        // and type are set before it.
        h.robot().retype(f.txtSavAcNo, a.number);
        // Bank, branch and date follow the number because loading an existing account overwrites
        // them; entered earlier, they would be lost.
        choose(f.cmbSBankName, a.bank);
        choose(f.cmbSBranch, a.branch);
        h.robot().setDate(f.dtpSDt, a.date);
    }
    // Messages are cleared right before the click, so the notice from leaving the number box is
    // gone and what remains comes from the save.
    void save(frmSavApp& f) {
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
    }
    // The columns of a row are joined with "|". Sorting by rowid keeps the order of insertion, so
    // back() is the newest account.
    std::vector<std::string> accounts() {
        return rows("select Group_Code, SavAcNo, Date, AcBal, Bank_Code, Branch, Type "
                    "from SavApp order by rowid");
    }
    // Inserts the grade with whatever status it is given, so it does not always stand for a pass:
    // "A" opens the way to a CC account, "D" does not.
    void passGrade(const std::string& group, const std::string& grade, const std::string& st) {
        h.exec("insert into Achievements (Gradation, ApplyDt, Group_Code, Status) values "
               "(?, '2023-09-01', ?, ?)",
               {grade, group, st});
    }
};

// A branch typed in other letter cases on later accounts is offered once, as first stored;
// the list runs in name order without regard to case (a branch of no name is an item too).
TEST_F(SavAppTest, BranchesInOtherLetterCasesAreOfferedOnceAsFirstStored) {
    // Six rows give four items: HURA and bagdi come second to hura and Bagdi and are merged into
    // them, and the null branch becomes the empty item. The account type plays no part, since CC
    // and PF rows count as well.
    h.exec("insert into SavApp (Group_Code, SavAcNo, Branch, Type) values "
           "('01011','1','hura','SAV'), ('01011','2','Bagdi','SAV'), ('01012','3','HURA','SAV'), "
           "('01012','4','bagdi','CC'), ('01021','5',NULL,'SAV'), ('01021','6','Amta','PF')");
    auto& f = open();
    EXPECT_EQ(f.cmbSBranch.items(), (std::vector<std::string>{"", "Amta", "Bagdi", "hura"}));
}

TEST_F(SavAppTest, OpensFromItsMenuItemAsDesigned) {
    // The rows go in before the window opens, because the branch list is filled at opening. Hura
    // is on two accounts, and Bagdi is inserted last but must be listed first.
    h.exec("insert into SavApp (Group_Code, SavAcNo, Date, AcBal, Bank_Code, Branch, Type) "
           "values ('01021','9','2023-01-01',0,'0102240001','Hura','SAV'), "
           "('01011','8','2023-01-01',0,'01011 3001','Hura','CC'), "
           "('01011','7','2023-01-01',0,'01011 3001','Bagdi','PF')");
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    auto& f = fromMenu<frmSavApp>("mnuSavApp");
    EXPECT_EQ(f.caption, "Opening of Bank Account");
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_EQ(f.borderStyle, ui::BorderStyle::FixedSingle);
    EXPECT_FALSE(f.minButton || f.maxButton || f.showInTaskbar);
    EXPECT_EQ((std::vector<int>{f.left, f.top, f.width, f.height}),
              (std::vector<int>{2340, 1935, 5535, 4005}));
    EXPECT_EQ(f.Frame1.caption, "Type of Account");
    // With no type preselected, a save without a choice can be refused instead of quietly storing
    // a savings account.
    EXPECT_FALSE(f.optSav.value() || f.optCC.value() || f.optProjFund.value());
    EXPECT_EQ(f.activeControl(), &f.txtGrpCode);
    // The code can come only from the picker, and the balance cannot be typed in at all.
    EXPECT_TRUE(f.txtGrpCode.locked);
    EXPECT_TRUE(f.txtSBal.locked);
    EXPECT_EQ(f.txtSBal.text(), "0");
    EXPECT_EQ(f.dtpSDt.value(), (regional::DateTime{2024, 6, 15}));
    EXPECT_EQ(f.cmbSBankName.items(), (std::vector<std::string>{"STATE BANK=001", "UCO BANK=002"}));
    // The branch names used on any account, each once.
    EXPECT_EQ(f.cmbSBranch.items(), (std::vector<std::string>{"Bagdi", "Hura"}));
    std::vector<std::string> labels;
    for (auto* l : {&f.Label1, &f.Label2, &f.Label3, &f.Label4, &f.Label5, &f.Label6})
        labels.push_back(l->caption);
    EXPECT_EQ(labels, (std::vector<std::string>{"Group Code", "AC No", "Bank Name",
                                                "Branch Name", "Opening Date", "Balance"}));
}

// Tab goes round the window (onto the type, which it selects), Enter on the button saves.
TEST_F(SavAppTest, TabOrderAndEnterOnSave) {
    auto& f = open();
    pickGroup(f.txtGrpCode, "01011");
    // The pick left the focus on the code box, so the first name is the control after it, and the
    // ninth press lands on optSav for the second time. The other two options are missing because
    // the option buttons share one tab stop.
    EXPECT_EQ(tabWalk(f, 9),
              (std::vector<std::string>{"optSav", "txtSavAcNo", "cmbSBankName", "cmbSBranch",
                                        "dtpSDt", "txtSBal", "cmdSave", "txtGrpCode", "optSav"}));
    EXPECT_TRUE(f.optSav.value());
    h.robot().retype(f.txtSavAcNo, "SB-9");
    choose(f.cmbSBankName, "STATE BANK=001");
    choose(f.cmbSBranch, "Onda");
    h.robot().focus(f.cmdSave);
    // Removes the notice that SB-9 is not an account yet, so the check for no messages is about
    // the save.
    h.app().clearMessages();
    h.robot().enter();
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(count("SavApp"), "1");
}

TEST_F(SavAppTest, PickerFillsCodeAndNameAndEveryKeyEmptiesTheNumber) {
    auto& f = open();
    pickGroup(f.txtGrpCode, "01021");
    EXPECT_EQ(f.txtGrpCode.text(), "01021");
    EXPECT_EQ(f.lblGrpName.caption, "O'Brien Sangha");
    h.robot().retype(f.txtSavAcNo, "123");
    h.robot().focus(f.txtGrpCode);
    h.robot().press(vbKeyA);  // no picker: a modal window here would fail the robot's script
    EXPECT_EQ(f.txtSavAcNo.text(), "");
    EXPECT_EQ(f.txtGrpCode.text(), "01021");  // locked: nothing is typed
    // The number is entered again to show that the key which opens the picker empties it too, like
    // the A above.
    h.robot().retype(f.txtSavAcNo, "124");
    pickGroup(f.txtGrpCode, "01011");  // lower or upper case, S empties the number as well
    EXPECT_EQ(f.txtSavAcNo.text(), "");
    EXPECT_EQ(f.lblGrpName.caption, "ASHA");
}

TEST_F(SavAppTest, LeavingTheBankListOffersItsBranches) {
    auto& f = open();
    choose(f.cmbSBankName, "STATE BANK=001");
    h.robot().tab();
    // The list is filled on leaving the bank box, hence the Tab after each choice. The branches of
    // the next bank replace these and are not added to them.
    EXPECT_EQ(f.cmbSBranch.items(), (std::vector<std::string>{"Hura", "Onda"}));
    choose(f.cmbSBankName, "UCO BANK=002");
    h.robot().tab();
    EXPECT_EQ(f.cmbSBranch.items(), (std::vector<std::string>{"Onda Bazar"}));
    // A typed bank without its code: the list is emptied, nothing is shown.
    h.app().clearMessages();
    h.robot().retype(f.cmbSBankName, "STATE BANK");
    h.robot().tab();
    EXPECT_TRUE(f.cmbSBranch.items().empty());
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(SavAppTest, NewAccountIsStoredAndTheWindowCleared) {
    auto& f = open();
    NewAccount a;
    a.branch = "  Onda Main ";  // a new row keeps the branch as typed
    // Unlike the branch, the number is trimmed: "  SB-100 " is stored as SB-100.
    a.number = "  SB-100 ";
    fill(f, a);
    // Leaving a new number shows the notice; it does not stop the save.
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "There is no Account related to this number and Type of Account"}));
    EXPECT_EQ(h.messages()[0].icon, vbExclamation);
    EXPECT_EQ(h.messages()[0].title, "Account");
    save(f);
    EXPECT_TRUE(h.messages().empty());
    // The new account starts with balance 0, and the type is stored as SAV.
    EXPECT_EQ(accounts(), (std::vector<std::string>{
                              "01011|SB-100|2024-02-01|0|010113001|  Onda Main |SAV"}));
    for (auto* c : {&f.txtGrpCode, &f.txtSavAcNo})
        EXPECT_EQ(c->text(), "") << c->name();
    EXPECT_EQ(f.cmbSBankName.text(), "");
    EXPECT_EQ(f.cmbSBranch.text(), "");
    // The balance shows 0 again; the type, date, name and list items stay.
    EXPECT_EQ(f.txtSBal.text(), "0");
    EXPECT_TRUE(f.optSav.value());
    EXPECT_EQ(f.dtpSDt.value(), a.date);
    EXPECT_EQ(f.lblGrpName.caption, "ASHA");
    // Only the chosen bank text is cleared; both banks are still on offer for the next account.
    EXPECT_EQ(f.cmbSBankName.listCount(), 2);

    // A second new account straight away; the location part is the group's own.
    NewAccount b;
    b.group = "01021";
    b.type = 2;
    b.number = "PF-1";
    b.bank = "UCO BANK=002";
    b.branch = "Onda Bazar";
    fill(f, b);
    save(f);
    EXPECT_TRUE(h.messages().empty());
    // Type 2 is stored as PF, and the bank code ends in 002 from "UCO BANK=002".
    EXPECT_EQ(accounts().back(), "01021|PF-1|2024-02-01|0|010224002|Onda Bazar|PF");
}

TEST_F(SavAppTest, SameNumberUnderAnotherTypeIsASecondAccount) {
    auto& f = open();
    fill(f, {});
    save(f);
    // A CC account needs a passed Grade-I, so without this row the second save would be refused
    // for another reason than the one tested.
    passGrade("01011", "Grade-I", "A");
    NewAccount cc;
    cc.type = 1;
    fill(f, cc);
    save(f);
    EXPECT_TRUE(h.messages().empty());
    // The type is part of what identifies an account. If the number alone did, the second save
    // would be taken as a change to the first account.
    EXPECT_EQ(rows("select SavAcNo, Type from SavApp order by rowid"),
              (std::vector<std::string>{"SB-100|SAV", "SB-100|CC"}));
}

// The refusals before anything is written, in the order the save checks them.
TEST_F(SavAppTest, RefusalsKeepTheWindowAndStoreNothing) {
    // Each change breaks a single rule of an otherwise valid account, which ties the message to
    // that rule. Texts and titles are compared letter by letter, in the spelling that the window
    // uses.
    struct Case {
        const char* what;
        std::function<void(NewAccount&)> change;
        std::string text, title;
        int icon = vbCritical;
    } cases[] = {
        {"no type", [](NewAccount& a) { a.type = -1; }, "Select Type of Account",
         "Type of Account"},
        {"no number", [](NewAccount& a) { a.number = ""; }, "Enter Value", "Bank Value"},
        {"no group", [](NewAccount& a) { a.group = ""; }, "Enter Value", "Bank Value"},
        {"no branch", [](NewAccount& a) { a.branch = ""; }, "Select Value", "Blank VAlue"},
        {"no bank", [](NewAccount& a) { a.bank = ""; }, "Select Value", "Blank VAlue"},
        {"bank without code", [](NewAccount& a) { a.bank = "STATE BANK"; }, "Select Value", ""},
        {"before formation", [](NewAccount& a) { a.date = {2023, 1, 30}; },
         "Account Opening date should not be less than formation date", "Wrong Opening Date"},
        {"CC without grade", [](NewAccount& a) { a.type = 1; },
         "Without achievement of Grade-I CC Account cannot be open",
         "No permission of CC Account"},
        {"CC with Grade-I applied only", [](NewAccount& a) { a.type = 1; a.group = "01012"; },
         "Without achievement of Grade-I CC Account cannot be open",
         "No permission of CC Account"},
        {"CC with Grade-II passed only", [](NewAccount& a) { a.type = 1; a.group = "01021"; },
         "Without achievement of Grade-I CC Account cannot be open",
         "No permission of CC Account"},
    };
    // These two groups come close to the condition: one has Grade-I without the pass, the other a
    // pass in the wrong grade. 01011 has no grade at all.
    passGrade("01012", "Grade-I", "D");
    passGrade("01021", "Grade-II", "A");
    for (const auto& c : cases) {
        // A new window for each case, closed at the end of the loop, keeps the type or text of one
        // case from reaching the next. An option once clicked could not be unset for the "no type"
        // case.
        auto& f = open();
        NewAccount a;
        c.change(a);
        fill(f, a);
        save(f);
        // Exactly one message means that the checks stop at the first failure. ASSERT is used
        // because last() needs a message to look at.
        ASSERT_EQ(h.messages().size(), 1u) << c.what;
        EXPECT_EQ(last().text, c.text) << c.what;
        EXPECT_EQ(last().title, c.title) << c.what;
        EXPECT_EQ(last().icon, c.icon) << c.what;
        EXPECT_EQ(count("SavApp"), "0") << c.what;
        EXPECT_EQ(f.txtSavAcNo.text(), a.number) << c.what;
        EXPECT_EQ(f.cmbSBankName.text(), a.bank) << c.what;
        h.robot().close(f);
    }
}

TEST_F(SavAppTest, OpeningOnTheFormationDateAndCCAfterThePass) {
    auto& f = open();
    NewAccount a;
    // The formation date itself is the earliest date allowed: 30 January is refused in the test
    // above, 31 January is accepted here.
    a.date = {2023, 1, 31};
    fill(f, a);
    save(f);
    EXPECT_TRUE(h.messages().empty());
    // The pass is recorded while the window is already open, so the grade must be read at the time
    // of the save and not at opening.
    passGrade("01011", "Grade-I", "A");
    NewAccount cc;
    cc.type = 1;
    cc.number = "CC-5";
    fill(f, cc);
    save(f);
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(rows("select SavAcNo, Date, Type from SavApp order by rowid"),
              (std::vector<std::string>{"SB-100|2023-01-31|SAV", "CC-5|2024-02-01|CC"}));
}

TEST_F(SavAppTest, GroupWithoutRegisterRowIsRefused) {
    auto& f = open();
    // This is where the code of the last pick is kept. Setting it by hand puts a group into the
    // window that the picker could not offer.
    h.connect().strSelGrpCode = "99999";  // the last pick, whose group is gone
    fill(f, NewAccount{.group = ""});
    pickGroup(f.txtGrpCode, "");  // the picker closed without a pick gives the last one
    // Opening the picker emptied the number, so it is typed again; otherwise the save would stop
    // at the missing number.
    h.robot().retype(f.txtSavAcNo, "SB-100");
    save(f);
    // The title is empty here, as it is for a bank without a code.
    expectLast("Select Value", vbCritical, "");
    EXPECT_EQ(count("SavApp"), "0");
}

TEST_F(SavAppTest, LeavingTheNumberLoadsTheAccount) {
    // The last three digits of Bank_Code are matched with the bank list: 3002 brings back "UCO
    // BANK=002", while 3009 has no bank to show.
    h.exec("insert into SavApp (Group_Code, SavAcNo, Date, AcBal, Bank_Code, Branch, Type) "
           "values ('01011','SB-7','2023-05-04',1250.5,'01011 3002','Onda Bazar','SAV'), "
           "('01011','SB-8','2023-05-04',10,'01011 3009','Nowhere','SAV')");
    auto& f = open();
    pickGroup(f.txtGrpCode, "01011");
    h.robot().click(f.optSav);
    // Spaces around the number do not keep the account from being found.
    h.robot().retype(f.txtSavAcNo, " SB-7 ");
    h.app().clearMessages();
    h.robot().tab();
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(f.dtpSDt.value(), (regional::DateTime{2023, 5, 4}));
    EXPECT_EQ(f.txtSBal.text(), "1250.5");
    EXPECT_EQ(f.cmbSBranch.text(), "Onda Bazar");
    EXPECT_EQ(f.cmbSBankName.text(), "UCO BANK=002");

    // The same number under another type is no account: nothing changes.
    h.robot().click(f.optCC);
    // Changing the type does not reload anything by itself, so the number box is entered and left
    // once more.
    h.robot().focus(f.txtSavAcNo);
    h.robot().tab();
    expectLast("There is no Account related to this number and Type of Account", vbExclamation,
               "Account");
    EXPECT_EQ(f.txtSBal.text(), "1250.5");
    EXPECT_EQ(f.cmbSBankName.text(), "UCO BANK=002");

    // A bank code that BankMaster does not hold leaves the bank text empty.
    h.robot().click(f.optSav);
    h.robot().retype(f.txtSavAcNo, "SB-8");
    h.robot().tab();
    EXPECT_EQ(f.cmbSBranch.text(), "Nowhere");
    EXPECT_EQ(f.cmbSBankName.text(), "");
    // Branch and balance are loaded even though the bank cannot be named, so an unknown code does
    // not stop the load.
    EXPECT_EQ(f.txtSBal.text(), "10");
}

TEST_F(SavAppTest, BranchChangeWithoutMovementsChangesOnlyTheBranch) {
    // Group, number and type match what is entered below, which turns the save into a branch
    // change instead of a new account.
    h.exec("insert into SavApp (Group_Code, SavAcNo, Date, AcBal, Bank_Code, Branch, Type) "
           "values ('01011','SB-7','2023-05-04',300,'01011 3001','Onda','SAV')");
    auto& f = open();
    NewAccount a;
    a.number = "SB-7";
    a.bank = "UCO BANK=002";  // another bank: the code stays the old one
    a.branch = "  Onda Bazar  ";
    a.date = {2024, 3, 3};
    fill(f, a);
    save(f);
    EXPECT_TRUE(h.messages().empty());
    // The bank and date entered are ignored: code, opening date and balance of 300 stay as they
    // were. The branch is trimmed here, whereas a new account keeps it as typed.
    EXPECT_EQ(accounts(), (std::vector<std::string>{
                              "01011|SB-7|2023-05-04|300|01011 3001|Onda Bazar|SAV"}));
    EXPECT_EQ(f.txtSavAcNo.text(), "");
}

TEST_F(SavAppTest, BranchChangeRefusedOnceTheAccountHasAMovement) {
    h.exec("insert into SavApp (Group_Code, SavAcNo, Date, AcBal, Bank_Code, Branch, Type) "
           "values ('01011','SB-7','2023-05-04',300,'01011 3001','Onda','SAV')");
    // A single movement of this group and account is enough to block the change.
    h.exec("insert into SavTran (Group_Code, SavAcNo, TranDate, RAmt, Bal, SlNo, NoOfMem, "
           "Remark) values ('01011','SB-7','2023-06-01',300,300,1,0,'Deposit')");
    auto& f = open();
    NewAccount a;
    a.number = "SB-7";
    a.branch = "Hura";
    fill(f, a);
    save(f);
    // The icon is an exclamation mark, not the critical one that the refusals of a new account
    // carry.
    expectLast("There is transaction in the Transaction Table of this group and Saving Account",
               vbExclamation, "Existing Transaction");
    EXPECT_EQ(accounts(), (std::vector<std::string>{
                              "01011|SB-7|2023-05-04|300|01011 3001|Onda|SAV"}));
    // The window is cleared as after a save.
    EXPECT_EQ(f.txtSavAcNo.text(), "");
    EXPECT_EQ(f.cmbSBranch.text(), "");
    // The refusal must also end any transaction that the save began, or later saves on this
    // connection would run inside it.
    EXPECT_FALSE(h.connect().gConnection->inTransaction());
}

TEST_F(SavAppTest, BadInputIsStoredAsTypedOrRefused) {
    auto& f = open();
    const std::string longNumber(10000, '7');
    const std::string quoted = "O'Neil \"Main\" Rd; drop table SavApp; --";
    NewAccount a;
    a.number = "SB-1";
    fill(f, a);
    // Pasting comes after fill, so these two values replace the ordinary number and branch entered
    // there.
    paste(f.txtSavAcNo, longNumber);
    paste(f.cmbSBranch, quoted);
    h.robot().setDate(f.dtpSDt, a.date);
    save(f);
    EXPECT_TRUE(h.messages().empty());
    const auto stored = h.query("select SavAcNo, Branch from SavApp");
    // ASSERT ends the test when the row count is wrong, because the next lines index the first row
    // and would read past an empty result.
    ASSERT_EQ(stored.size(), 1u);
    // Cells are optional values, with null read as no value, so they are dereferenced for the
    // comparison. The full 10000 digits must come back uncut.
    EXPECT_EQ(*stored[0][0], longNumber);
    EXPECT_EQ(*stored[0][1], quoted);
}

TEST_F(SavAppTest, FailedWriteLeavesNothingAndNoOpenTransaction) {
    // The form is filled with valid input, so the save passes its checks and fails only at the
    // insert.
    failInserts("SavApp");
    auto& f = open();
    fill(f, {});
    save(f);
    ASSERT_EQ(h.messages().size(), 1u);
    // The database's own error text reaches the user; only a part of it is compared, as the
    // message may have more around it.
    EXPECT_NE(last().text.find("disk full"), std::string::npos) << last().text;
    EXPECT_EQ(last().icon, vbCritical);
    EXPECT_EQ(count("SavApp"), "0");
    EXPECT_FALSE(h.connect().gConnection->inTransaction());
    EXPECT_EQ(f.txtSavAcNo.text(), "SB-100");  // kept, so the user can save again
}

}  // namespace
}  // namespace velk::testing
