// The SHPI register: codes of the district code, "SHPI" and a serial over the whole table;
// upper-case boxes; editing from the grid under the same code; the refusals.
#include "registers/frmNGO.h"

#include "masters_support.h"

namespace velk::masters_test {
namespace {

using registers::frmNGO;

// Fixture for the SHPI window. A test puts rows into the tables first, then opens the window,
// works it through the robot as a user would, and checks the last message and the stored rows.
// Rows added after open() are not what the window read while opening.
class NGOTest : public MasterTest {
protected:
    void SetUp() override { places(); }
    frmNGO& open() {
        h.open("frmNGO");
        return h.window<frmNGO>();
    }
    // The six text boxes without the two lists. The pointers lead into the window f, so they are
    // good only while that window lives.
    std::vector<ui::TextBox*> boxes(frmNGO& f) {
        return {&f.txtNGOName, &f.txtAddress, &f.txtPhNo, &f.txtRegnNo, &f.txtContactPerson,
                &f.txtEmail};
    }
    // Leaves the window ready to save. The texts are in lower case on purpose, so that a stored
    // upper-case value proves the conversion. The district comes before the block because the
    // block list is filled from the district. A caller that changes the district must pass a block
    // of that district too.
    void fill(frmNGO& f, const std::string& name, const std::string& block = "Onda=01",
              const std::string& district = "Bankura=01") {
        robot().retype(f.txtNGOName, name);
        robot().retype(f.txtAddress, "po onda");
        robot().retype(f.txtPhNo, "03242 255");
        robot().retype(f.txtRegnNo, "s/12");
        robot().retype(f.txtContactPerson, "r. das");
        robot().retype(f.txtEmail, "Info@Onda.org");
        choose(f.cmbDistrict, district);
        choose(f.cmbBlock, block);
    }
    // Writes the row straight to the table, past the window's checks, so a test can plant any
    // code, even a malformed one. The prefix of the code and dist are independent: "02SHPI3" with
    // the defaults is still stored under district 01. The fixed texts, such as 'OLD' and 'R', are
    // what the editing test reads back.
    void insertNGO(const std::string& code, const std::string& dist = "01",
                   const std::string& block = "01") {
        h.exec("insert into NGO (NGO_Code, NGO_Name, RegNo, Address, PhNo, Contact, EMail, "
               "District_Code, Block_Code) values (?, 'OLD', 'R', 'A', 'P', 'C', 'e', ?, ?)",
               {code, dist, block});
    }
};

TEST_F(NGOTest, WindowAsDesigned) {
    auto& f = open();
    EXPECT_EQ(f.caption, "SHPI Master");
    EXPECT_EQ(f.borderStyle, ui::BorderStyle::FixedDialog);
    EXPECT_EQ(f.width, 10755);
    EXPECT_EQ(f.height, 5700);
    EXPECT_TRUE(f.txtAddress.multiLine);
    EXPECT_EQ(f.cmbDistrict.items(), (std::vector<std::string>{"Bankura=01"}));
    // The focus starts in the name box.
    EXPECT_EQ(f.activeControl(), &f.txtNGOName);
}

// The new serial is the highest existing one plus one: 01SHPI3 and 02SHPI2 give 4. With serials 9
// and 10 the result must be 11. As text "01SHPI9" sorts after "01SHPI10", so a maximum taken over
// texts would give 10 again, a code already in use.
TEST_F(NGOTest, NewSHPIsAreNumberedOverTheWholeTable) {
    struct Case {
        std::vector<std::string> existing;
        std::string next;
    } cases[] = {
        {{}, "01SHPI1"},
        {{"01SHPI1"}, "01SHPI2"},
        {{"01SHPI3", "02SHPI2"}, "01SHPI4"},
        {{"02SHPI3"}, "01SHPI4"},            // serials run over all districts
        {{"01SHPI9"}, "01SHPI10"},           // numbers, not texts
        {{"01SHPI9", "01SHPI10"}, "01SHPI11"},
        {{"01SHP"}, "01SHPI1"},              // no number from the seventh character: 0
    };
    for (const auto& c : cases) {
        // Each case starts from an empty table, otherwise the SHPI saved in the round before would
        // raise the next serial.
        h.exec("delete from NGO");
        for (const auto& code : c.existing) insertNGO(code);
        auto& f = open();
        fill(f, "new shpi");
        robot().click(f.cmdSave);
        EXPECT_EQ(last().text, "Details of NGO ID " + c.next + " have inserted successfully");
        EXPECT_EQ(last().title, "New Record");
        EXPECT_EQ(last().icon, vbInformation);
        // Planted rows are all named OLD, so this name finds the saved row alone.
        EXPECT_EQ(one("select NGO_Code from NGO where NGO_Name='NEW SHPI'"), c.next);
        robot().close(f);
    }
}

TEST_F(NGOTest, SHPIOfAnotherWorkingDistrictTakesItsCode) {
    insertNGO("01SHPI3");
    // Set before open(), because the district list is filled from the working district when the
    // window opens.
    h.connect().strDistCode = "02";
    auto& f = open();
    ASSERT_EQ(f.cmbDistrict.items(), (std::vector<std::string>{"Purulia=02"}));
    fill(f, "hura shpi", "Hura=01", "Purulia=02");
    robot().click(f.cmdSave);
    // The prefix comes from the chosen district 02, while the serial 4 follows the 3 of a row in
    // district 01.
    EXPECT_EQ(one("select NGO_Code from NGO where District_Code='02'"), "02SHPI4");
}

TEST_F(NGOTest, SaveStoresTrimmedUpperCaseFieldsAndEmailAsTyped) {
    auto& f = open();
    robot().type(f.txtNGOName, "  onda seva  ");
    // The line break typed in the address box is stored as carriage return and line feed, which
    // the expected row below spells out.
    robot().type(f.txtAddress, "vill onda\npo onda");
    robot().type(f.txtPhNo, " 03242 ext ");
    robot().type(f.txtRegnNo, "reg/12a");
    robot().type(f.txtContactPerson, "r. das");
    robot().type(f.txtEmail, " Info@Onda.org ");
    choose(f.cmbDistrict, "Bankura=01");
    choose(f.cmbBlock, "Taldangra=02");
    robot().click(f.cmdSave);
    auto rows = h.query("select NGO_Code, NGO_Name, RegNo, Address, PhNo, Contact, EMail, "
                        "District_Code, Block_Code from NGO");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{"01SHPI1", "ONDA SEVA", "REG/12A", "VILL ONDA\r\nPO ONDA", "03242 EXT",
                            "R. DAS", "Info@Onda.org", "01", "02"}));
    // Cleared, and the grid shows the SHPI.
    for (auto* b : boxes(f)) EXPECT_EQ(b->text(), "") << b->name();
    EXPECT_EQ(f.cmbDistrict.text(), "");
    EXPECT_EQ(f.cmbBlock.text(), "");
    EXPECT_EQ(f.lblNGoCode.caption, "");
    // Three rows are the heading, the one SHPI and the empty row at the end.
    EXPECT_EQ(f.grdNGODtls.rows(), 3);
    EXPECT_EQ(f.grdNGODtls.textMatrix(0, 4), "ContactPerson");
    EXPECT_EQ(f.grdNGODtls.textMatrix(1, 0), "01SHPI1");
    EXPECT_EQ(f.grdNGODtls.textMatrix(1, 6), "Taldangra");
}

TEST_F(NGOTest, EditingFromTheGridKeepsTheCode) {
    insertNGO("01SHPI1");
    auto& f = open();
    robot().clickCell(f.grdNGODtls, 1, 0);
    EXPECT_EQ(f.lblNGoCode.caption, "01SHPI1");
    EXPECT_EQ(f.txtNGOName.text(), "OLD");
    EXPECT_EQ(f.txtRegnNo.text(), "R");
    EXPECT_EQ(f.txtEmail.text(), "e");
    EXPECT_EQ(f.cmbDistrict.text(), "Bankura=01");
    EXPECT_EQ(f.cmbBlock.text(), "Onda=01");
    robot().retype(f.txtNGOName, "new name");
    // Another block can be chosen only once the block list is filled, which happens when the
    // district list loses the focus. The focus therefore passes through the district list first.
    robot().focus(f.cmbDistrict);
    choose(f.cmbBlock, "Taldangra=02");
    robot().click(f.cmdSave);
    EXPECT_EQ(last().text, "Details of NGO ID 01SHPI1 have Updated successfully");
    EXPECT_EQ(last().title, "Existing Record");
    EXPECT_EQ(last().icon, vbInformation);
    auto rows = h.query("select NGO_Code, NGO_Name, Block_Code from NGO");
    // Still one row: the save changed the existing SHPI and added none.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], (Row{"01SHPI1", "NEW NAME", "02"}));
}

TEST_F(NGOTest, EmptyGridRowThenSaveIsRefused) {
    insertNGO("01SHPI1");
    auto& f = open();
    // The last grid row holds no SHPI. Its empty name and empty code joined by "=" leave a bare
    // "=" in both lists.
    robot().clickCell(f.grdNGODtls, f.grdNGODtls.rows() - 1, 0);
    for (auto* b : boxes(f)) EXPECT_EQ(b->text(), "") << b->name();
    EXPECT_EQ(f.cmbDistrict.text(), "=");
    EXPECT_EQ(f.cmbBlock.text(), "=");
    robot().click(f.cmdSave);
    EXPECT_EQ(last().text, "Enter Value");
    EXPECT_EQ(last().title, "Bank Value");
    EXPECT_EQ(last().icon, vbCritical);
    EXPECT_EQ(count("NGO"), 1);
}

TEST_F(NGOTest, EveryFieldIsMandatory) {
    // Each field left empty in turn: boxes say "Enter Value", lists "Select Value".
    struct Case {
        const char* field;
        const char* text;
        const char* title;
    } cases[] = {
        {"txtNGOName", "Enter Value", "Bank Value"},
        {"txtAddress", "Enter Value", "Bank Value"},
        {"txtPhNo", "Enter Value", "Bank Value"},
        {"txtRegnNo", "Enter Value", "Bank Value"},
        {"txtContactPerson", "Enter Value", "Bank Value"},
        {"txtEmail", "Enter Value", "Bank Value"},
        {"cmbDistrict", "Select Value", "Blank VAlue"},
        {"cmbBlock", "Select Value", "Blank VAlue"},
    };
    auto& f = open();
    for (const auto& c : cases) {
        // The window stays open for all cases, so each round refills every field, including the
        // one emptied in the round before.
        fill(f, "shpi");
        ui::Control& field = f.control(c.field);
        if (auto* t = dynamic_cast<ui::TextBox*>(&field)) t->setText("");
        if (auto* l = dynamic_cast<ui::ComboBox*>(&field)) l->setText("");
        robot().click(f.cmdSave);
        EXPECT_EQ(last().text, c.text) << c.field;
        EXPECT_EQ(last().title, c.title) << c.field;
        EXPECT_EQ(count("NGO"), 0) << c.field;
    }
    // Text boxes are checked before the lists.
    f.txtEmail.setText("");
    // Now a box and a list are both empty, and the message tells which check came first.
    f.cmbBlock.setText("");
    robot().click(f.cmdSave);
    EXPECT_EQ(last().text, "Enter Value");
}

// A list text must split at "=" into exactly two parts, neither of them empty. "Bankura" gives one
// part, "Bankura=" an empty code and "Bank=ura=01" three parts.
TEST_F(NGOTest, ListTextsWithoutCodesAreRefused) {
    struct Case {
        std::string district, block;
    } cases[] = {{"=", "="}, {"Bankura", "Onda=01"}, {"Bankura=01", "Onda"},
                 {"Bankura=", "Onda=01"}, {"Bankura=01", "Onda="},
                 {"Bank=ura=01", "Onda=01"}, {"Bankura=01", "On=da=01"}};
    auto& f = open();
    for (const auto& c : cases) {
        fill(f, "shpi");
        // Set directly after a valid fill, so the two list texts are the only reason for the
        // refusal.
        f.cmbDistrict.setText(c.district);
        f.cmbBlock.setText(c.block);
        robot().click(f.cmdSave);
        EXPECT_EQ(last().text, "Select Value") << c.district << " " << c.block;
        EXPECT_EQ(last().icon, vbCritical);
        EXPECT_EQ(count("NGO"), 0);
        EXPECT_EQ(f.lblNGoCode.caption, "");
    }
}

TEST_F(NGOTest, DistrictListCascade) {
    auto& f = open();
    robot().pick(f.cmbDistrict, "Bankura=01");
    robot().tab();
    // Leaving the district list a second time must give two blocks again and not four, so the
    // block list has to be emptied before it is refilled.
    robot().focus(f.cmbDistrict);
    robot().tab();
    EXPECT_EQ(f.cmbBlock.items(), (std::vector<std::string>{"Onda=01", "Taldangra=02"}));
    EXPECT_TRUE(h.messages().empty());
    robot().retype(f.cmbDistrict, "Bankura");
    robot().tab();
    EXPECT_EQ(last().text, "Select Value");
    EXPECT_EQ(last().title, "");
    // A district text without a code also clears the blocks of the district chosen before.
    EXPECT_EQ(f.cmbBlock.listCount(), 0);
}

TEST_F(NGOTest, SHPIWithoutItsBlockRowIsNotListed) {
    insertNGO("01SHPI1");
    // Block 09 is not among the blocks of district 01. The grid shows block names, and an SHPI
    // whose block has no row is left out of it though it stays in the table.
    insertNGO("01SHPI2", "01", "09");
    auto& f = open();
    EXPECT_EQ(f.grdNGODtls.rows(), 3);
    EXPECT_EQ(f.grdNGODtls.textMatrix(1, 0), "01SHPI1");
}

TEST_F(NGOTest, BadTextsInEveryBoxAreStored) {
    auto& f = open();
    for (const auto& bad : badTexts()) {
        h.exec("delete from NGO");
        for (auto* b : boxes(f)) robot().retype(*b, bad);
        choose(f.cmbDistrict, "Bankura=01");
        choose(f.cmbBlock, "Onda=01");
        robot().click(f.cmdSave);
        auto rows = h.query("select NGO_Name, RegNo, Address, PhNo, Contact, EMail from NGO");
        ASSERT_EQ(rows.size(), 1u);
        const std::string up = upperAscii(bad);
        // The first five columns are expected in upper case, the e-mail exactly as typed.
        EXPECT_EQ(rows[0], (Row{up, up, up, up, up, bad}));
        EXPECT_EQ(f.grdNGODtls.rows(), 3);
        // The same texts in the lists: the cascade and the save refuse them with a message.
        robot().retype(f.cmbDistrict, bad);
        robot().tab();
        EXPECT_EQ(last().text, "Select Value");
    }
}

TEST_F(NGOTest, OpenedFromTheMasterMenuWithTheWorkingDistrict) {
    // The places again from empty: GP and village codes are keys.
    for (const char* table : {"District", "Block", "GP", "Village"})
        h.exec(std::string("delete from ") + table);
    // The other tests open the window by name. Going through the menu item checks that the working
    // district is already set on that path when the list is filled.
    openFromMenu("mnuNGO", "frmNGO");
    EXPECT_EQ(h.window<frmNGO>().cmbDistrict.items(), (std::vector<std::string>{"Bankura=01"}));
}

}  // namespace
}  // namespace velk::masters_test
