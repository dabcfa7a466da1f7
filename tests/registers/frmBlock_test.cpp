/*
 * Drives the block register as a user would and checks what reaches the Block table, the grid and
 * the message list. Tests put rows in before opening the window, then type, pick or click through
 * the robot and read the results back. The thread through them is the district text, a name and a
 * code joined by "-": the window builds it for the list and for a clicked row, and Save splits it
 * again to get the district code. A successful save is silent and empties the boxes, so any
 * message means a refusal.
 */
#include "registers/frmBlock.h"

#include "masters_support.h"

namespace velk::masters_test {
namespace {

using registers::frmBlock;

class frmBlockTest : public MasterTest {
protected:
    // The base set-up runs first, then two districts are added. Only 01 is the working district,
    // so 02 serves for blocks that lie outside the list.
    void SetUp() override {
        MasterTest::SetUp();
        h.exec("insert into District values ('01','Bankura'), ('02','Purulia')");
    }
    frmBlock& open() {
        h.open("frmBlock");
        return h.window<frmBlock>();
    }
    // The district is typed and not picked, so a test can pass texts that the list would never
    // offer.
    void save(frmBlock& f, const std::string& code, const std::string& name,
              const std::string& district) {
        h.robot().retype(f.txtBlockCode, code);
        h.robot().retype(f.txtBlockName, name);
        h.robot().retype(f.cmbDistrict, district);
        h.robot().click(f.cmdSave);
    }
    std::vector<std::string> block(const std::string& code) {
        return values("select Block_Name, District_Code from Block where Block_Code = ?", {code});
    }
};

TEST_F(frmBlockTest, ListsTheWorkingDistrictWithADashAndTheBlocksOfEveryDistrict) {
    // The rows go in out of code order, so the sorted grid cannot come from the order of
    // insertion. District 09 does not exist, which makes block 02 the orphan.
    h.exec("insert into Block values ('03','Onda','01'), ('01','Hura','02'), ('02','Orphan','09')");
    auto& f = open();
    EXPECT_EQ(f.caption, "Block Master");
    EXPECT_EQ(f.width, 5475);
    EXPECT_EQ(f.height, 6120);
    EXPECT_EQ(f.cmbDistrict.items(), std::vector<std::string>{"Bankura-01"});
    // In block-code order; a block whose district row is missing is not listed.
    EXPECT_EQ(cells(f.grdBlockDtls),
              (std::vector<std::vector<std::string>>{
                  {"Block_Code", "Block_Name", "District_Name", "District_Code"},
                  {"01", "Hura", "Purulia", "02"},
                  {"03", "Onda", "Bankura", "01"},
                  {"", "", "", ""}}));
    EXPECT_TRUE(f.cmdSave.enabled);
}

TEST_F(frmBlockTest, SaveStoresTheTrimmedCodeAndNameUnderTheListedDistrict) {
    auto& f = open();
    h.robot().retype(f.txtBlockCode, " 03 ");
    h.robot().retype(f.txtBlockName, "  Onda  ");
    h.robot().pick(f.cmbDistrict, "Bankura-01");
    h.robot().click(f.cmdSave);
    EXPECT_EQ(block("03"), (std::vector<std::string>{"Onda", "01"}));
    // The window keeps the split district text, name first and code second. Save takes the
    // district code from the second part.
    EXPECT_EQ(f.strDistCd, (std::vector<std::string>{"Bankura", "01"}));
    EXPECT_EQ(f.txtBlockCode.text(), "");
    EXPECT_EQ(f.txtBlockName.text(), "");
    EXPECT_EQ(f.cmbDistrict.text(), "");
    // The list is filled again after a save and must still hold the district once.
    EXPECT_EQ(f.cmbDistrict.items(), std::vector<std::string>{"Bankura-01"});
    EXPECT_EQ(column(f.grdBlockDtls, 0), std::vector<std::string>{"03"});
    EXPECT_TRUE(h.messages().empty());
}

// The block code alone identifies a block, whatever its district. Saving 03 under Bankura
// therefore changes the row that belonged to Purulia and adds none.
TEST_F(frmBlockTest, ABlockCodeSavedUnderAnotherDistrictMovesThatBlock) {
    h.exec("insert into Block values ('03','Onda','02')");
    auto& f = open();
    save(f, "03", "Onda New", "Bankura-01");
    EXPECT_EQ(count("Block"), 1);
    EXPECT_EQ(block("03"), (std::vector<std::string>{"Onda New", "01"}));
}

TEST_F(frmBlockTest, ClickingABlockOfAnotherDistrictKeepsItThereOnSave) {
    h.exec("insert into District values ('03','  Hooghly  ')");
    h.exec("insert into Block values ('05','Arambagh','03')");
    auto& f = open();
    // The list offers only Bankura-01, yet the click puts a text for district 03 in the box. Save
    // goes by that text and not by the list's items, so correcting the name leaves the block in
    // its district.
    h.robot().clickCell(f.grdBlockDtls, 1, 0);
    EXPECT_EQ(f.txtBlockCode.text(), "05");
    EXPECT_EQ(f.txtBlockName.text(), "Arambagh");
    EXPECT_EQ(f.cmbDistrict.text(), "Hooghly-03");  // the district name trimmed
    h.robot().retype(f.txtBlockName, "Arambag");
    h.robot().click(f.cmdSave);
    EXPECT_EQ(block("05"), (std::vector<std::string>{"Arambag", "03"}));
}

TEST_F(frmBlockTest, TheEmptyLastRowEmptiesTheBoxesAndLeavesALoneDash) {
    h.exec("insert into Block values ('03','Onda','01')");
    auto& f = open();
    // With one block, row 2 is the empty last row. An empty name and an empty code joined by the
    // dash leave "-", which Save refuses as having no district code.
    h.robot().clickCell(f.grdBlockDtls, 2, 1);
    EXPECT_EQ(f.txtBlockCode.text(), "");
    EXPECT_EQ(f.txtBlockName.text(), "");
    EXPECT_EQ(f.cmbDistrict.text(), "-");
}

TEST_F(frmBlockTest, SaveIsRefusedWithoutACodeOrADistrictCodeAndWritesNothing) {
    const std::string dashName = "A district whose name or code contains \"-\" cannot take blocks";
    // The district text must split at "-" into exactly two parts with a code in the second.
    // "Bankura=01" gives one part, "Bankura-" an empty code, and "Bank-ura-01" three parts, for
    // which there is a message of its own.
    struct Case {
        std::string code, name, district, message, title;
    } cases[] = {
        {"", "Onda", "Bankura-01", "Enter Block Code", "Blank Value"},
        {"  ", "Onda", "Bankura-01", "Enter Block Code", "Blank Value"},
        {"03", "Onda", "", "Select Value", ""},
        {"03", "Onda", "Bankura", "Select Value", ""},
        {"03", "Onda", "Bankura=01", "Select Value", ""},
        {"03", "Onda", "Bankura-", "Select Value", ""},
        {"03", "Onda", "-", "Select Value", ""},
        {"03", "Onda", "Bank-ura-01", dashName, "Wrong Value"},
        {"03", "On=da", "Bankura-01", "A block code or name may not contain \"=\"", "Wrong Value"},
        {"0=3", "Onda", "Bankura-01", "A block code or name may not contain \"=\"", "Wrong Value"},
    };
    auto& f = open();
    for (const Case& k : cases) {
        // expectOneMessage() needs a list without the refusal of the case before.
        h.app().clearMessages();
        save(f, k.code, k.name, k.district);
        expectOneMessage(k.message, k.title, vbCritical, k.code + "|" + k.district);
        EXPECT_EQ(count("Block"), 0);
    }
}

TEST_F(frmBlockTest, ADistrictNameWithADashInTheListIsRefused) {
    // Written straight to the table, because the district register refuses a name with a dash.
    // Such a name makes even an item picked from the list unusable for a block.
    h.exec("update District set District_Name = 'Bank-ura' where District_Code = '01'");
    auto& f = open();
    EXPECT_EQ(f.cmbDistrict.items(), std::vector<std::string>{"Bank-ura-01"});
    h.robot().retype(f.txtBlockCode, "03");
    h.robot().retype(f.txtBlockName, "Onda");
    h.robot().pick(f.cmbDistrict, 0);
    h.robot().click(f.cmdSave);
    EXPECT_EQ(last().text, "A district whose name or code contains \"-\" cannot take blocks");
    EXPECT_EQ(count("Block"), 0);
}

TEST_F(frmBlockTest, OddTextsAreStoredAsTyped) {
    auto& f = open();
    // Gives each text a code of its own, a', b' and so on, so every save adds a row instead of
    // renaming the last one. The letters last for 26 texts.
    int n = 0;
    for (const std::string& text : badTexts()) {
        // Codes have two characters: a letter of its own and a quote.
        const std::string code = std::string(1, static_cast<char>('a' + n++)) + "'";
        h.robot().retype(f.txtBlockCode, code);
        h.robot().retype(f.txtBlockName, text);
        f.cmbDistrict.setText("Bankura-01");
        h.robot().click(f.cmdSave);
        // Names are trimmed and "=" is refused, so the test relies on badTexts() holding neither
        // outer spaces nor that sign.
        EXPECT_EQ(block(code), (std::vector<std::string>{text, "01"}));
    }
    EXPECT_TRUE(h.messages().empty());
}

}  // namespace
}  // namespace velk::masters_test
