// The bank branch register: the location cascade, composed branch codes, saves that replace a
// branch name, and the refusals.
#include "registers/frmBank.h"

#include "masters_support.h"

namespace velk::masters_test {
namespace {

using registers::frmBank;

// Most tests work with the location rows from places() and two banks. Tests that need an empty
// database or a clean message list build their own Harness instead.
class BankTest : public MasterTest {
protected:
    void SetUp() override {
        places();
        h.exec("insert into BankMaster (BankCode, BankName) values ('001','SBI'), ('002','UCO')");
    }
    frmBank& open() {
        h.open("frmBank");
        return h.window<frmBank>();
    }
    // Picks the location and the bank as a user does, leaving each list for the next one.
    void choose(frmBank& f, const std::string& gp, const std::string& vill,
                const std::string& bank = "SBI=001") {
        // The qualification is required: the choose() of this class hides the one in MasterTest,
        // whatever its parameters. The order matters too, because a list gets its items when the
        // one above it is left. The bank list does not depend on the location and could come at
        // any point.
        MasterTest::choose(f.cmbDistrict, "Bankura=01");
        MasterTest::choose(f.cmbBlock, "Onda=01");
        MasterTest::choose(f.cmbGP, gp);
        MasterTest::choose(f.cmbVill, vill);
        MasterTest::choose(f.cmbBankName, bank);
    }
    // The branch is typed and not picked, as a new name is not yet in the list.
    void saveBranch(frmBank& f, const std::string& branch) {
        robot().retype(f.cmbBranch, branch);
        robot().click(f.cmdSave);
    }
};

TEST_F(BankTest, WindowAsDesigned) {
    auto& f = open();
    EXPECT_EQ(f.caption, "Bank Details");
    EXPECT_EQ(f.borderStyle, ui::BorderStyle::FixedDialog);
    EXPECT_FALSE(f.showInTaskbar);
    EXPECT_EQ(f.width, 10665);
    EXPECT_EQ(f.height, 3945);
    EXPECT_EQ(f.Label2.caption, "Bank  Name");
    EXPECT_TRUE(f.lblBankCode.foreColor.has_value());
    // Only the working district is offered; the banks by code.
    EXPECT_EQ(f.cmbDistrict.items(), (std::vector<std::string>{"Bankura=01"}));
    EXPECT_EQ(f.cmbBankName.items(), (std::vector<std::string>{"SBI=001", "UCO=002"}));
    EXPECT_TRUE(f.cmbBranch.items().empty());
}

TEST_F(BankTest, CascadeRefillsEachListBelow) {
    auto& f = open();
    robot().pick(f.cmbDistrict, "Bankura=01");
    robot().tab();
    // Going back without changing the text makes the second tab repeat the same refill. If the
    // list were not emptied first, Onda and Taldangra would now appear twice.
    robot().focus(f.cmbDistrict);
    robot().tab();  // left twice: each block once
    EXPECT_EQ(f.cmbBlock.items(), (std::vector<std::string>{"Onda=01", "Taldangra=02"}));
    robot().pick(f.cmbBlock, "Onda=01");
    robot().tab();
    EXPECT_EQ(f.cmbGP.items(), (std::vector<std::string>{"Nakaijuri=1", "Ratanpur=11"}));
    robot().pick(f.cmbGP, "Nakaijuri=1");
    robot().tab();
    // Village 12 stands before village 3, which is the order of the codes as text. By number or by
    // name Bhalukbasa would come first.
    EXPECT_EQ(f.cmbVill.items(), (std::vector<std::string>{"Kushtora=12", "Bhalukbasa=3"}));
    // Onda's GPs must not survive the change of block, or a save could join a block with a GP that
    // is not in it.
    robot().pick(f.cmbBlock, "Taldangra=02");
    robot().tab();
    EXPECT_TRUE(f.cmbGP.items().empty());
}

TEST_F(BankTest, ListTextWithoutCodePartInTheCascade) {
    auto& f = open();
    robot().pick(f.cmbDistrict, "Bankura=01");
    robot().tab();
    // Makes sure there are blocks to lose, otherwise the count of 0 at the end would prove
    // nothing.
    ASSERT_EQ(f.cmbBlock.listCount(), 2);
    robot().retype(f.cmbDistrict, "Bankura");
    robot().tab();
    EXPECT_EQ(last().text, "Select Value");
    EXPECT_EQ(last().title, "");
    EXPECT_EQ(last().icon, vbCritical);
    EXPECT_EQ(f.cmbBlock.listCount(), 0);
}

TEST_F(BankTest, SaveComposesTheBranchCode) {
    auto& f = open();
    // The branch code joins the codes of district, block, GP, village and bank without separators:
    // 01, 01, 1, 3 and 001 give 010113001.
    choose(f, "Nakaijuri=1", "Bhalukbasa=3");
    saveBranch(f, "  Onda Bazar  ");
    // Despite its wording this is the message of a successful save. It points the user to the new
    // code in the label.
    EXPECT_EQ(last().text, "Check the BankCode");
    EXPECT_EQ(last().title, "Bank Code");
    EXPECT_EQ(last().icon, vbInformation);
    auto rows = h.query("select Bank_Code, BankCode, Branch, District_Code, Block_Code, GP_Code, "
                        "Village_Code from Bank");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{"010113001", "001", "Onda Bazar", "01", "01", "1", "3"}));
    EXPECT_EQ(f.lblBankCode.caption, "010113001");
    for (ui::ComboBox* c : {&f.cmbBankName, &f.cmbBranch, &f.cmbDistrict, &f.cmbBlock, &f.cmbGP,
                            &f.cmbVill})
        EXPECT_EQ(c->text(), "") << c->name();
    // Grid and lists refreshed, each item once.
    EXPECT_EQ(f.grdBankDtls.rows(), 3);
    // Row 1 is the only branch, between the heading and the empty last row.
    EXPECT_EQ(f.grdBankDtls.textMatrix(1, 0), "010113001");
    EXPECT_EQ(f.grdBankDtls.textMatrix(1, 1), "SBI");
    EXPECT_EQ(f.grdBankDtls.textMatrix(1, 6), "Bhalukbasa");
    EXPECT_EQ(f.grdBankDtls.textMatrix(1, 11), "001");
    EXPECT_EQ(f.cmbBranch.items(), (std::vector<std::string>{"Onda Bazar"}));
    EXPECT_EQ(f.cmbDistrict.listCount(), 1);
    EXPECT_EQ(f.cmbBankName.listCount(), 2);
}

TEST_F(BankTest, SecondBranchForTheSameBankAndVillageReplacesTheName) {
    auto& f = open();
    choose(f, "Nakaijuri=1", "Bhalukbasa=3");
    saveBranch(f, "Onda Bazar");
    // The whole location is chosen again because a successful save empties the lists. The same
    // place and bank compose the same code, 010113001, so the second save finds the first row and
    // changes its branch name.
    choose(f, "Nakaijuri=1", "Bhalukbasa=3");
    saveBranch(f, "Onda Station Road");
    EXPECT_EQ(last().text, "Check the BankCode");
    EXPECT_EQ(count("Bank"), 1);
    EXPECT_EQ(one("select Branch from Bank"), "Onda Station Road");
    // Another bank at the same village is a row of its own.
    choose(f, "Nakaijuri=1", "Bhalukbasa=3", "UCO=002");
    // The name can be picked now because the earlier save refreshed the branch list.
    robot().pick(f.cmbBranch, "Onda Station Road");
    robot().click(f.cmdSave);
    EXPECT_EQ(count("Bank"), 2);
    EXPECT_EQ(one("select Branch from Bank where Bank_Code='010113002'"), "Onda Station Road");
    // Two rows carry this name, yet the list offers it once.
    EXPECT_EQ(f.cmbBranch.items(), (std::vector<std::string>{"Onda Station Road"}));
}

TEST_F(BankTest, SameCodeFromAnotherPlaceDoesNotOverwriteIt) {
    auto& f = open();
    // GP and village codes vary in length and are joined without a separator, so GP 1 with village
    // 12 and GP 11 with village 2 both read "112". An equal branch code therefore does not prove
    // an equal place, and Save has to compare the place before it replaces a name.
    choose(f, "Nakaijuri=1", "Kushtora=12");  // 01 01 1 12 001
    saveBranch(f, "Kushtora Branch");
    ASSERT_EQ(one("select Bank_Code from Bank"), "0101112001");
    // The first save has already left a message, so the refusal is checked as exactly one more.
    const size_t before = messageCount();
    choose(f, "Ratanpur=11", "Santore=2");  // 01 01 11 2 001: the same text
    saveBranch(f, "Santore Branch");
    ASSERT_EQ(messageCount(), before + 1);
    EXPECT_EQ(last().icon, vbCritical);
    EXPECT_EQ(last().title, "Bank Code");
    EXPECT_NE(last().text.find("0101112001"), std::string::npos);
    auto rows = h.query("select Branch, GP_Code, Village_Code from Bank");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{"Kushtora Branch", "1", "12"}));
    // The user's choices stay for another try; the label shows the last saved code.
    EXPECT_EQ(f.cmbVill.text(), "Santore=2");
    EXPECT_EQ(f.lblBankCode.caption, "0101112001");
}

TEST_F(BankTest, EmptyListsAreRefused) {
    // The first empty list of the window's order decides; the message is the same for each.
    const char* lists[] = {"cmbBankName", "cmbBranch", "cmbDistrict", "cmbBlock", "cmbGP",
                           "cmbVill"};
    // Each pass leaves one list empty and fills the other five, so the refusal can only come from
    // the list named in `empty`.
    for (const char* empty : lists) {
        Harness fresh;
        fresh.exec("insert into District (District_Code, District_Name) values ('01','Bankura')");
        // This harness has no places() rows, so the working district and its row are set here,
        // before the window opens.
        fresh.connect().strDistCode = "01";
        // open() returns the general form type, so the cast gives access to the lists of frmBank.
        auto& f = static_cast<frmBank&>(fresh.open("frmBank"));
        for (ui::ComboBox* c : {&f.cmbBankName, &f.cmbBranch, &f.cmbDistrict, &f.cmbBlock,
                                &f.cmbGP, &f.cmbVill})
            if (c->name() != empty) c->setText("X=01");
        // Drops whatever opening and filling may have reported, so that the message checked is the
        // one from Save.
        fresh.app().clearMessages();
        fresh.robot().click(f.cmdSave);
        ASSERT_FALSE(fresh.messages().empty()) << empty;
        EXPECT_EQ(fresh.messages().back().text, "Select Value") << empty;
        EXPECT_EQ(fresh.messages().back().title, "Blank VAlue") << empty;
        EXPECT_EQ(fresh.messages().back().icon, vbCritical) << empty;
        EXPECT_EQ(fresh.query("select * from Bank").size(), 0u) << empty;
    }
}

TEST_F(BankTest, TextWithoutCodeOrWithAnEmptyCodeIsRefusedAtSave) {
    // Every list holds some text here, so the check for blanks passes and the one for the code
    // part refuses. The empty title tells the two apart, since a blank list gives "Blank VAlue".
    // "=" and "SBI=" do have the separator but nothing after it.
    struct Case {
        const char* list;
        std::string text;
    } cases[] = {
        {"cmbDistrict", "Bankura"}, {"cmbBlock", "Onda"}, {"cmbGP", "Nakaijuri"},
        {"cmbVill", "Bhalukbasa"},  {"cmbBankName", "SBI"}, {"cmbVill", "="},
        {"cmbDistrict", "Bankura="}, {"cmbBankName", "SBI="},
        // A name holding "=" would put part of itself in the branch code.
        {"cmbBankName", "S=BI=001"}, {"cmbVill", "Bhaluk=basa=3"},
    };
    for (const auto& c : cases) {
        Harness fresh;
        auto& f = static_cast<frmBank&>(fresh.open("frmBank"));
        // The texts are set directly, so no list needs matching items and the database can stay
        // empty. All six are valid at first, then the case spoils one of them.
        f.cmbDistrict.setText("Bankura=01");
        f.cmbBlock.setText("Onda=01");
        f.cmbGP.setText("Nakaijuri=1");
        f.cmbVill.setText("Bhalukbasa=3");
        f.cmbBankName.setText("SBI=001");
        f.cmbBranch.setText("Onda");
        static_cast<ui::ComboBox&>(f.control(c.list)).setText(c.text);
        fresh.robot().click(f.cmdSave);
        ASSERT_FALSE(fresh.messages().empty()) << c.text;
        EXPECT_EQ(fresh.messages().back().text, "Select Value") << c.text;
        EXPECT_EQ(fresh.messages().back().title, "") << c.text;
        EXPECT_EQ(fresh.query("select * from Bank").size(), 0u) << c.text;
        // A refused save must not leave a half-composed code in the label.
        EXPECT_EQ(f.lblBankCode.caption, "") << c.text;
    }
}

TEST_F(BankTest, GridListsOnlyBranchesWithTheirPlacesAndBank) {
    h.exec("insert into Bank (Bank_Code, BankCode, Branch, District_Code, Block_Code, GP_Code, "
           "Village_Code) values ('0101112001','001','Kushtora','01','01','1','12'), "
           "('0101199001','001','Lost village','01','01','1','99'), "
           "('0101112009','009','No bank','01','01','1','12')");
    auto& f = open();
    // Only Kushtora is listed, between the heading and the empty row. Village 99 has no village
    // row and bank 009 no bank row, so those two branches drop out. The branch list is not tied to
    // either and keeps all three names.
    EXPECT_EQ(f.grdBankDtls.rows(), 3);
    EXPECT_EQ(f.grdBankDtls.textMatrix(1, 2), "Kushtora");
    // The branch list offers every name used, in order.
    EXPECT_EQ(f.cmbBranch.items(),
              (std::vector<std::string>{"Kushtora", "Lost village", "No bank"}));
}

// Quotes and similar characters must reach the database as plain values, both in the saved branch
// and in the codes the cascade searches with.
TEST_F(BankTest, BadBranchAndListTextsNeverBreakAQuery) {
    auto& f = open();
    for (const auto& bad : badTexts()) {
        choose(f, "Nakaijuri=1", "Bhalukbasa=3");
        saveBranch(f, bad);
        EXPECT_EQ(count("Bank"), 1);
        EXPECT_EQ(one("select Branch from Bank"), bad);
        // The same text typed into the lists: the cascade finds nothing, Save refuses it.
        robot().retype(f.cmbDistrict, bad + "=" + bad);
        robot().tab();
        EXPECT_EQ(f.cmbBlock.listCount(), 0);
        // Without "=" the text has no code part, so leaving the block list gives the message
        // instead of a search.
        robot().retype(f.cmbBlock, bad);
        robot().tab();
        EXPECT_EQ(last().text, "Select Value");
        // Each pass composes the same branch code, so a row left behind would turn the next save
        // from an insert into a rename.
        h.exec("delete from Bank");
    }
}

TEST_F(BankTest, OpenedFromTheMasterMenuWithTheWorkingDistrict) {
    // The places again from empty: GP and village codes are keys.
    for (const char* table : {"District", "Block", "GP", "Village"})
        h.exec(std::string("delete from ") + table);
    openFromMenu("mnuBanks", "frmBank");
    EXPECT_EQ(h.window<frmBank>().cmbDistrict.items(), (std::vector<std::string>{"Bankura=01"}));
}

}  // namespace
}  // namespace velk::masters_test
