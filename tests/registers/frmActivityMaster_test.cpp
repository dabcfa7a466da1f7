// The activity master: New and Edit modes, the grid pick, the next code, the refusals.
#include "registers/frmActivityMaster.h"

#include "masters_support.h"

namespace velk::masters_test {
namespace {

using registers::frmActivityMaster;

// Drives the activity master window through the robot and checks both what it shows and what the
// ActivityMaster table holds. Rows are inserted before the window opens, because it loads its grid
// and area list then; enter() fills the three inputs and a click on cmdSave does the rest. The
// option chosen decides the outcome: New adds a row under the next code, Edit changes the row
// whose code a grid click put into txtActCode, and with neither nothing is stored.
class ActivityTest : public MasterTest {
protected:
    frmActivityMaster& open() {
        h.open("frmActivityMaster");
        return h.window<frmActivityMaster>();
    }
    void insertActivity(int code, const std::string& sector, const std::string& area,
                        const std::string& name) {
        // The arguments come as sector, area, name, but the columns are listed as area, name,
        // sector, so the values are bound in another order than they are passed.
        h.exec("insert into ActivityMaster (Act_Code, Act_Area, Act_Name, Sector) values "
               "(?, ?, ?, ?)",
               {code, area, name, sector});
    }
    void enter(frmActivityMaster& f, const std::string& sector, const std::string& area,
               const std::string& name) {
        // The sector is a closed list and has to be picked; area and name take free text, which
        // replaces what the boxes held.
        robot().pick(f.cmbSector, sector);
        robot().retype(f.cmbActivity, area);
        robot().retype(f.txtActivityName, name);
    }
};

TEST_F(ActivityTest, OpensWithNeitherOptionSelected) {
    // Milk goes in before Ghee so that the grid's sorting can be seen, and Dairy is used twice to
    // show that the area list names it once.
    insertActivity(1, "Primary Sector", "Dairy", "Milk");
    insertActivity(2, "Primary Sector", "Dairy", "Ghee");
    insertActivity(3, "Tertiary Sector", "Trade", "Shop");
    auto& f = open();
    EXPECT_EQ(f.kind(), ui::FormKind::Separate);
    EXPECT_EQ(f.caption, "Activity Master");
    EXPECT_EQ(f.width, 6225);
    EXPECT_EQ(f.height, 6675);
    EXPECT_EQ(f.optNew.caption, "New ");
    EXPECT_EQ(f.Frame2.caption, " Details");
    EXPECT_FALSE(f.optNew.value());
    EXPECT_FALSE(f.optExt.value());
    EXPECT_FALSE(f.txtActCode.visible);
    // The hidden code box holds "0" while no activity is picked.
    EXPECT_EQ(f.txtActCode.text(), "0");
    EXPECT_EQ(f.cmbSector.items(), (std::vector<std::string>{"Primary Sector", "Secondary Sector",
                                                             "Tertiary Sector"}));
    EXPECT_EQ(f.cmbActivity.items(), (std::vector<std::string>{"Dairy", "Trade"}));
    EXPECT_EQ(f.grdActDtls.colWidth(0), 1800);
    EXPECT_EQ(f.grdActDtls.colWidth(1), 1900);
    EXPECT_EQ(f.grdActDtls.colWidth(2), 2000);
    EXPECT_EQ(f.grdActDtls.textMatrix(1, 2), "Ghee");  // ordered by sector, area, name
}

// The next code is the largest plus one, neither the row count nor the first gap: codes 1 and 9
// lead to 10.
TEST_F(ActivityTest, NewActivityTakesTheNextCode) {
    struct Case {
        std::vector<int> existing;
        int next;
    } cases[] = {{{}, 1}, {{1, 2}, 3}, {{1, 9}, 10}};
    for (const auto& c : cases) {
        h.exec("delete from ActivityMaster");
        for (int code : c.existing) insertActivity(code, "Primary Sector", "Old", "Old");
        auto& f = open();
        robot().click(f.optNew);
        // The blanks show a difference between the two texts: the area is stored with them, the
        // name is trimmed to "Saree".
        enter(f, "Secondary Sector", " Weaving ", "  Saree  ");
        robot().click(f.cmdSave);
        auto rows = h.query("select Act_Area, Act_Name, Sector from ActivityMaster "
                            "where Act_Code=?",
                            {c.next});
        ASSERT_EQ(rows.size(), 1u) << c.next;
        EXPECT_EQ(rows[0], (Row{" Weaving ", "Saree", "Secondary Sector"}));
        // Area, name and code box emptied; sector and mode kept; the grid at once, the area
        // list only at the next opening.
        EXPECT_EQ(f.cmbActivity.text(), "");
        EXPECT_EQ(f.txtActivityName.text(), "");
        EXPECT_EQ(f.txtActCode.text(), "0");
        EXPECT_EQ(f.cmbSector.text(), "Secondary Sector");
        EXPECT_TRUE(f.optNew.value());
        // The grid has a heading, the old activities, the new one and an empty last row: with two
        // existing rows that is 2 + 3 = 5.
        EXPECT_EQ(f.grdActDtls.rows(), static_cast<int>(c.existing.size()) + 3);
        // The existing rows share the area "Old", so the list has one entry, or none when the
        // table was empty; " Weaving " is not in it yet.
        EXPECT_EQ(f.cmbActivity.listCount(), c.existing.empty() ? 0 : 1);
        EXPECT_TRUE(h.messages().empty());
        // Closing makes the next round load the window afresh from the changed table.
        robot().close(f);
    }
    // Opened again, the window offers the new area.
    EXPECT_EQ(open().cmbActivity.items(), (std::vector<std::string>{" Weaving ", "Old"}));
}

TEST_F(ActivityTest, EditChangesThePickedActivity) {
    insertActivity(1, "Primary Sector", "Dairy", "Milk");
    insertActivity(2, "Tertiary Sector", "Trade", "Shop");
    auto& f = open();
    robot().click(f.optExt);
    // Row 0 is the heading and the sectors sort Primary before Tertiary, so row 2 is the activity
    // with code 2.
    robot().clickCell(f.grdActDtls, 2, 0);
    EXPECT_EQ(f.txtActCode.text(), "2");
    EXPECT_EQ(f.cmbActivity.text(), "Trade");
    EXPECT_EQ(f.txtActivityName.text(), "Shop");
    EXPECT_EQ(f.cmbSector.text(), "Tertiary Sector");
    robot().retype(f.txtActivityName, " Grocery ");
    robot().pick(f.cmbSector, "Secondary Sector");
    robot().click(f.cmdSave);
    // The count is unchanged, so the save updated the picked row and did not add one.
    EXPECT_EQ(count("ActivityMaster"), 2);
    auto rows = h.query("select Act_Area, Act_Name, Sector from ActivityMaster where Act_Code=2");
    EXPECT_EQ(rows[0], (Row{"Trade", "Grocery", "Secondary Sector"}));
    // The code goes back to "0" while Edit stays on, so another change needs another pick.
    EXPECT_EQ(f.txtActCode.text(), "0");
    EXPECT_TRUE(f.optExt.value());
}

// A click on a filled row must not load its code or texts in New mode, where the boxes are for an
// activity that does not exist yet.
TEST_F(ActivityTest, GridClickInNewModeChangesNothing) {
    insertActivity(1, "Primary Sector", "Dairy", "Milk");
    auto& f = open();
    robot().click(f.optNew);
    robot().clickCell(f.grdActDtls, 1, 0);
    EXPECT_EQ(f.txtActCode.text(), "0");
    EXPECT_EQ(f.cmbActivity.text(), "");
    EXPECT_EQ(f.txtActivityName.text(), "");
}

TEST_F(ActivityTest, EditWithoutAPickIsRefused) {
    insertActivity(1, "Primary Sector", "Dairy", "Milk");
    auto& f = open();
    robot().click(f.optExt);
    // All three fields are filled, so the missing pick is the only reason left to refuse.
    enter(f, "Primary Sector", "Dairy", "Curd");
    robot().click(f.cmdSave);
    EXPECT_EQ(last().text, "Select activity details by double click on the grid");
    EXPECT_EQ(last().title, "Selection");
    EXPECT_EQ(last().icon, vbExclamation);
    EXPECT_EQ(one("select Act_Name from ActivityMaster"), "Milk");
    // The typed name stays after the refusal, so the user can pick a row and need not start from
    // nothing.
    EXPECT_EQ(f.txtActivityName.text(), "Curd");
}

TEST_F(ActivityTest, EmptyLastRowInEditMode) {
    insertActivity(1, "Primary Sector", "Dairy", "Milk");
    auto& f = open();
    robot().click(f.optExt);
    robot().clickCell(f.grdActDtls, f.grdActDtls.rows() - 1, 0);
    EXPECT_EQ(last().text, "Wrong Selection");
    EXPECT_EQ(last().title, h.app().title);
    EXPECT_EQ(last().icon, vbCritical);
    // The empty row leaves an empty code, not "0". That is why the save below answers "Enter
    // Value" and not the message about selecting on the grid.
    EXPECT_EQ(f.txtActCode.text(), "");
    enter(f, "Primary Sector", "Dairy", "Curd");
    robot().click(f.cmdSave);
    EXPECT_EQ(last().text, "Enter Value");
    EXPECT_EQ(one("select Act_Name from ActivityMaster"), "Milk");
}

// The boxes are emptied just as after a real save, although no row is written; the sector is kept
// here too.
TEST_F(ActivityTest, SaveWithNeitherOptionStoresNothing) {
    auto& f = open();
    enter(f, "Primary Sector", "Dairy", "Milk");
    robot().click(f.cmdSave);
    EXPECT_EQ(count("ActivityMaster"), 0);
    EXPECT_EQ(f.cmbActivity.text(), "");
    EXPECT_EQ(f.txtActivityName.text(), "");
    EXPECT_EQ(f.txtActCode.text(), "0");
    EXPECT_EQ(f.cmbSector.text(), "Primary Sector");
}

// The area is checked first, then the name, then the sector. With only the area filled the name's
// message comes, so name goes before sector; with all three empty the "Select Value" message
// comes, so area goes before name. Area and sector share one text and title.
TEST_F(ActivityTest, EmptyFieldsAreRefusedInOrder) {
    struct Case {
        std::string sector, area, name, text, title;
    } cases[] = {
        {"Primary Sector", "", "Milk", "Select Value", "Blank VAlue"},
        {"Primary Sector", "Dairy", "", "Enter Value", "Bank Value"},
        {"", "Dairy", "Milk", "Select Value", "Blank VAlue"},
        {"", "", "", "Select Value", "Blank VAlue"},
        {"", "Dairy", "", "Enter Value", "Bank Value"},
    };
    auto& f = open();
    robot().click(f.optNew);
    for (const auto& c : cases) {
        // Texts are set directly, which also allows an empty sector.
        f.cmbSector.setText(c.sector);
        f.cmbActivity.setText(c.area);
        f.txtActivityName.setText(c.name);
        robot().click(f.cmdSave);
        EXPECT_EQ(last().text, c.text) << c.area << "/" << c.name << "/" << c.sector;
        EXPECT_EQ(last().title, c.title);
        EXPECT_EQ(count("ActivityMaster"), 0);
    }
}

// Only a text from the list, or an empty one, is accepted; anything else throws before a save
// could store it.
TEST_F(ActivityTest, SectorListTakesNoTypedText) {
    auto& f = open();
    EXPECT_EQ(f.cmbSector.style, ui::ComboStyle::DropdownList);
    EXPECT_THROW(f.cmbSector.setText("Quaternary"), ui::PropertyError);
}

// Each text must come back from the table exactly as entered, both as area and as name. The name
// is trimmed on saving, so a text with blanks at its ends would not match here.
TEST_F(ActivityTest, BadAreasAndNamesAreStored) {
    auto& f = open();
    robot().click(f.optNew);
    int code = 0;
    for (const auto& bad : badTexts()) {
        enter(f, "Tertiary Sector", bad, bad);
        robot().click(f.cmdSave);
        // The table starts empty and each round adds one row, so the codes run 1, 2, 3 in step
        // with this counter.
        ++code;
        auto rows = h.query("select Act_Area, Act_Name from ActivityMaster where Act_Code=?",
                            {code});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0], (Row{bad, bad}));
    }
}

// The row inserted beforehand appears in the area list and the new one gets code 2, so the window
// opened from the menu reads and writes the same data as the test.
TEST_F(ActivityTest, OpenedFromTheMasterMenuOnTheRunsConnection) {
    insertActivity(1, "Primary Sector", "Dairy", "Milk");
    openFromMenu("mnuActMast", "frmActivityMaster");
    auto& f = h.window<frmActivityMaster>();
    EXPECT_EQ(f.cmbActivity.items(), (std::vector<std::string>{"Dairy"}));
    robot().click(f.optNew);
    enter(f, "Primary Sector", "Dairy", "Ghee");
    robot().click(f.cmdSave);
    EXPECT_EQ(one("select Act_Name from ActivityMaster where Act_Code=2"), "Ghee");
}

}  // namespace
}  // namespace velk::masters_test
