/*
 * Drives the frmGP window as a user would, by picks, typing and clicks, then checks both what the
 * window shows and the rows left in the GP table. SetUp writes two districts and three blocks, and
 * a test that needs existing GPs inserts them before open(), so that the grid can show them from
 * the start. save() enters one GP from a district pick to the click on Save, and gp() reads the
 * result back from the database and not from the window.
 */
#include "registers/frmGP.h"

#include "masters_support.h"

namespace velk::masters_test {
namespace {

using registers::frmGP;

class frmGPTest : public MasterTest {
protected:
    void SetUp() override {
        MasterTest::SetUp();
        h.exec("insert into District values ('01','Bankura'), ('02','Purulia')");
        // Onda goes in before Chhatna, out of code order, so a block list that comes back as 01,
        // 02 was sorted and does not just repeat the order of insertion.
        h.exec("insert into Block values ('02','Onda','01'), ('01','Chhatna','01'), "
               "('03','Hura','02')");
    }
    frmGP& open() {
        h.open("frmGP");
        return h.window<frmGP>();
    }
    // Chooses the district (leaving it fills the block list), the block and the name, and saves.
    void save(frmGP& f, const std::string& name, const std::string& block = "Onda=02") {
        h.robot().pick(f.cmbDistrict, "Bankura=01");
        // The block list is empty until the focus leaves the district list, so without this step
        // the pick below would have no entry to choose.
        h.robot().focus(f.cmbBlock);
        h.robot().pick(f.cmbBlock, block);
        h.robot().retype(f.txGPName, name);
        h.robot().click(f.cmdSave);
    }
    // Gives the name, district code and block code in that order, or an empty vector when no row
    // has the code. Tests use the empty result to show that a code was never stored.
    std::vector<std::string> gp(const std::string& code) {
        return values("select GP_Name, District_Code, Block_Code from GP where GP_Code = ?",
                      {code});
    }
};

TEST_F(frmGPTest, OpensWithTheWorkingDistrictAndItsGPsByName) {
    // Sorting by name puts code 2 before code 1, so the expected order cannot come from a sort by
    // code. The third GP lies in district 02 and has to stay out of the grid.
    h.exec("insert into GP values ('1','Saltora','01','02'), ('2','Amdangra','01','01'), "
           "('3','Elsewhere','02','03')");
    auto& f = open();
    EXPECT_EQ(f.caption, "Gram Panchayat Master");
    EXPECT_EQ(f.width, 5430);
    EXPECT_EQ(f.height, 6945);
    EXPECT_EQ(f.cmbDistrict.items(), std::vector<std::string>{"Bankura=01"});
    EXPECT_TRUE(f.cmbBlock.items().empty());
    // Row 0 holds the headings and one blank row follows the data, so the first GP is at row 1.
    // The tests that click cells or read row 1 rely on this.
    EXPECT_EQ(cells(f.grdGPDtls),
              (std::vector<std::vector<std::string>>{
                  {"GP_Code", "GP_Name", "District_Name", "Block_Name", "District_Code",
                   "Block_Code"},
                  {"2", "Amdangra", "Bankura", "Chhatna", "01", "01"},
                  {"1", "Saltora", "Bankura", "Onda", "01", "02"},
                  {"", "", "", "", "", ""}}));
    EXPECT_EQ(f.activeControl(), &f.txtGPCode);
}

TEST_F(frmGPTest, LeavingTheDistrictListThreeTimesListsEachBlockOnceInCodeOrder) {
    auto& f = open();
    // A refill that did not empty the list first would show six entries after three rounds of two
    // blocks.
    for (int i = 0; i < 3; ++i) {
        h.robot().pick(f.cmbDistrict, 0);
        h.robot().focus(f.txGPName);
    }
    EXPECT_EQ(f.cmbBlock.items(), (std::vector<std::string>{"Chhatna=01", "Onda=02"}));
    EXPECT_EQ(f.strDistCd, (std::vector<std::string>{"Bankura", "01"}));
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(frmGPTest, ADistrictTextWithoutItsCodeEmptiesTheBlocksAndSaysError) {
    for (const std::string text : {"", "Bankura"}) {
        auto& f = open();
        h.robot().pick(f.cmbDistrict, 0);
        h.robot().focus(f.txGPName);
        // The blocks must be there first, or finding the list empty further down would prove
        // nothing.
        ASSERT_EQ(f.cmbBlock.listCount(), 2);
        h.app().clearMessages();
        h.robot().retype(f.cmbDistrict, text);
        h.robot().focus(f.txGPName);
        EXPECT_TRUE(f.cmbBlock.items().empty()) << text;
        expectOneMessage("Error", h.app().title, 0, text);
        EXPECT_EQ(last().buttons, vbOKOnly);
        f.unload();
    }
}

TEST_F(frmGPTest, NewGPsTakeTheNextSerialFoundNumerically) {
    // The next code is the highest existing number plus one. With 9 and 10 present, a comparison
    // as text would take 9 as the highest and offer 10 again, which is in use; as numbers the
    // result is 11.
    struct Case {
        std::string existing;  // rows put in first
        std::vector<std::string> next;
    } cases[] = {
        {"", {"1", "2"}},
        {"('1'),('2'),('3'),('4'),('5'),('6'),('7'),('8'),('9')", {"10", "11"}},
        {"('9'),('10')", {"11", "12"}},    // read as numbers, not as text
        {"('abc'),('7')", {"8", "9"}},     // a code that is not a number counts as 0
    };
    for (const Case& k : cases) {
        h.exec("delete from GP");
        if (!k.existing.empty()) h.exec("insert into GP (GP_Code) values " + k.existing);
        auto& f = open();
        // The second save in the same window shows that the serial is read again for each new GP.
        for (const std::string& code : k.next) {
            save(f, "New " + code);
            EXPECT_EQ(gp(code), (std::vector<std::string>{"New " + code, "01", "02"}))
                << k.existing;
        }
        f.unload();
    }
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(frmGPTest, SaveTrimsTheNameRefreshesTheGridAndEmptiesTheWindow) {
    auto& f = open();
    save(f, "  Saltora  ");
    EXPECT_EQ(gp("1"), (std::vector<std::string>{"Saltora", "01", "02"}));
    EXPECT_EQ(cells(f.grdGPDtls)[1],
              (std::vector<std::string>{"1", "Saltora", "Bankura", "Onda", "01", "02"}));
    EXPECT_EQ(f.txtGPCode.text(), "");
    EXPECT_EQ(f.txGPName.text(), "");
    EXPECT_EQ(f.cmbDistrict.text(), "");
    EXPECT_EQ(f.cmbBlock.text(), "");
    EXPECT_EQ(f.cmbDistrict.listCount(), 1);
}

TEST_F(frmGPTest, AGPLoadedFromTheGridIsRenamedOrCopiedUnderAnotherBlock) {
    h.exec("insert into GP values ('4','Saltora','01','02')");
    auto& f = open();
    h.robot().clickCell(f.grdGPDtls, 1, 1);
    EXPECT_EQ(f.txtGPCode.text(), "4");
    EXPECT_EQ(f.txGPName.text(), "Saltora");
    EXPECT_EQ(f.cmbDistrict.text(), "Bankura=01");
    EXPECT_EQ(f.cmbBlock.text(), "Onda=02");
    h.robot().retype(f.txGPName, "Saltora New");
    h.robot().click(f.cmdSave);
    EXPECT_EQ(count("GP"), 1);
    EXPECT_EQ(gp("4"), (std::vector<std::string>{"Saltora New", "01", "02"}));

    // Another block: a new GP with a new code, the old one unchanged.
    h.robot().clickCell(f.grdGPDtls, 1, 0);
    // The click on the grid set the block's text but did not fill its list, so the focus has to
    // pass through the district before another block can be picked.
    h.robot().focus(f.cmbDistrict);
    h.robot().focus(f.cmbBlock);  // leaving the district list fills the blocks
    h.robot().pick(f.cmbBlock, "Chhatna=01");
    h.robot().click(f.cmdSave);
    EXPECT_EQ(gp("4"), (std::vector<std::string>{"Saltora New", "01", "02"}));
    EXPECT_EQ(gp("5"), (std::vector<std::string>{"Saltora New", "01", "01"}));
}

TEST_F(frmGPTest, ATypedCodeThatMatchesNoGPIsNotUsed) {
    h.exec("insert into GP values ('4','Saltora','01','02')");
    auto& f = open();
    // The highest code is 4, so the new GP gets 5; a typed 77 is neither stored nor taken as the
    // start of the numbering.
    h.robot().type(f.txtGPCode, "77");
    save(f, "Gangajalghati");
    EXPECT_TRUE(gp("77").empty());
    EXPECT_EQ(gp("5"), (std::vector<std::string>{"Gangajalghati", "01", "02"}));
}

// The blank check visits block, district, name, then code; typed list texts without their
// code part pass it and are refused after it. Nothing is written.
TEST_F(frmGPTest, SaveRefusalsHaveTheirMessages) {
    const std::string blank = "Blank VAlue", bank = "Bank Value";
    struct Case {
        std::string district, block, name, message, title;
    } cases[] = {
        {"Bankura=01", "", "Saltora", "Select Value", blank},
        {"", "", "Saltora", "Select Value", blank},
        {"", "Onda=02", "Saltora", "Select Value", blank},
        {"Bankura=01", "Onda=02", "", "Enter Value", bank},
        {"Bankura", "Onda=02", "Saltora", "Select Value", ""},
        {"Bankura=01", "Onda", "Saltora", "Select Value", ""},
        {"Bankura=01", "Onda=", "Saltora", "Select Value", ""},
        {"Bankura=01=x", "Onda=02", "Saltora", "Select Value", ""},
        {"Bankura=01", "Onda=02", "Salt=ora", "A GP name may not contain \"=\"", "Wrong Value"},
    };
    auto& f = open();
    for (const Case& k : cases) {
        h.app().clearMessages();
        // The texts are set directly, so a case can hold values that the lists do not offer, such
        // as a district with two equals signs or a block with nothing after its own.
        f.cmbDistrict.setText(k.district);
        f.cmbBlock.setText(k.block);
        f.txGPName.setText(k.name);
        f.txtGPCode.setText("");
        h.robot().click(f.cmdSave);
        expectOneMessage(k.message, k.title, vbCritical, k.district + "|" + k.block + "|" + k.name);
        EXPECT_EQ(f.txtGPCode.text(), "0");  // the empty code box got its "0"
    }
    EXPECT_EQ(count("GP"), 0);
}

TEST_F(frmGPTest, TheGridListsOnlyTheWorkingDistrict) {
    h.exec("insert into GP values ('1','Saltora','01','02'), ('2','Hura GP','02','03')");
    // The working district has to change before open(), because the window takes its district list
    // and its grid rows from it.
    as("Sadministrator", "02");
    auto& f = open();
    EXPECT_EQ(f.cmbDistrict.items(), std::vector<std::string>{"Purulia=02"});
    EXPECT_EQ(column(f.grdGPDtls, 1), std::vector<std::string>{"Hura GP"});
}

TEST_F(frmGPTest, OddNamesAreStoredAsTyped) {
    auto& f = open();
    int code = 0;
    for (const std::string& text : badTexts()) {
        h.robot().retype(f.txtGPCode, text);  // a code that matches no GP
        // Each save empties the window, so the district is set again in every round. The block's
        // odd name part does not matter, since only the 02 after the equals sign is stored.
        f.cmbDistrict.setText("Bankura=01");
        h.robot().retype(f.cmbBlock, text + "=02");  // an odd name part in the list too
        h.robot().retype(f.txGPName, text);
        h.robot().click(f.cmdSave);
        EXPECT_EQ(gp(std::to_string(++code)), (std::vector<std::string>{text, "01", "02"}));
    }
    EXPECT_TRUE(h.messages().empty());
}

}  // namespace
}  // namespace velk::masters_test
