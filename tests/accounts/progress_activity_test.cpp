// The activity window: its look, its list and the points where it differs from the training
// window (the area and sector from the list, the grid refilled on leaving the code box only,
// the option click emptying the code, activity codes as numbers).
#include "progress_fixture.h"

namespace velk::testing {
namespace {

using accounts::frmActivity;

class ActivityTest : public ProgressTest {};

TEST_F(ActivityTest, OpensInNewModeWithTheActivities) {
    auto& f = activity();
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_EQ(f.caption, "Activity Details");
    EXPECT_EQ(f.width, 7215);
    EXPECT_EQ(f.height, 7155);
    EXPECT_EQ(f.left, 2340);
    EXPECT_EQ(f.top, 1935);
    EXPECT_EQ(f.borderStyle, ui::BorderStyle::FixedDialog);
    EXPECT_FALSE(f.minButton);
    EXPECT_FALSE(f.maxButton);
    EXPECT_EQ(f.Frame5.caption, "Activity Details");
    EXPECT_EQ(f.Frame1.caption, "Member Details");
    EXPECT_EQ(f.Frame3.caption, " Details");
    EXPECT_EQ(f.optNew.caption, "New ");
    EXPECT_TRUE(f.optNew.value());
    EXPECT_FALSE(f.optExt.value());
    EXPECT_EQ(f.activeControl(), &f.optNew);
    EXPECT_TRUE(f.txtGrpCode.locked);
    EXPECT_TRUE(f.txtArea.locked);
    EXPECT_TRUE(f.txtSector.locked);
    EXPECT_FALSE(f.grdActDtls.enabled);
    EXPECT_EQ(f.dtpActDt.text(), "15/06/2024");  // today
    // In the order of the codes, an activity without a name as an empty item.
    EXPECT_EQ(f.cmbActivity.items(), (std::vector<std::string>{"Dairy", "Shop", "", "Goatery"}));
    const long codes[] = {2, 3, 4, 70000};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(f.cmbActivity.itemData(i), codes[i]);
    EXPECT_EQ(f.cmbActivity.style, ui::ComboStyle::DropdownList);
}

TEST_F(ActivityTest, TabWalksTheSpecifiedOrder) {
    auto& f = activity();
    std::vector<std::string> walk;
    for (int i = 0; i < 11; ++i) {
        walk.push_back(f.activeControl()->name());
        robot().tab();
    }
    // One stop for the two options; the grid is disabled in New mode.
    EXPECT_EQ(walk, (std::vector<std::string>{"optNew", "txtGrpCode", "cmbActivity",
                                              "txtSector", "txtArea", "dtpActDt",
                                              "txtMemRecTrn", "txtMemEngAct", "txtYetTrn",
                                              "cmdSave", "optNew"}));
    robot().click(f.optExt);
    robot().focus(f.cmdSave);
    robot().tab();
    EXPECT_EQ(f.activeControl(), &f.grdActDtls);
}

TEST_F(ActivityTest, LeavingTheListFillsAreaAndSector) {
    auto& f = activity();
    robot().pick(f.cmbActivity, "Shop");
    EXPECT_EQ(f.txtArea.text(), "");  // not before the list is left
    robot().tab();
    EXPECT_EQ(f.txtArea.text(), "Trade");
    EXPECT_EQ(f.txtSector.text(), "Tertiary Sector");
    // Leaving it without a choice changes nothing.
    f.cmbActivity.setListIndex(-1);
    robot().focus(f.cmbActivity);
    robot().tab();
    EXPECT_EQ(f.txtArea.text(), "Trade");
}

TEST_F(ActivityTest, SavesNameAndSectorAndKeepsTheGrid) {
    auto& f = activity();
    addRow(f, kActivity, "01011", {});
    EXPECT_EQ(h.query("select Group_Code, Act_Code, Act_Name, Sector from ActivityDetails"),
              (std::vector<Row>{{"01011", "70000", "Goatery", "Primary Sector"}}));
    EXPECT_EQ(f.txtArea.text(), "");
    EXPECT_EQ(f.txtSector.text(), "");
    // The area and sector come back only when the list has had the focus again.
    pick(f, "01011");
    f.cmbActivity.setListIndex(0);
    for (ui::TextBox* b : {&f.txtMemRecTrn, &f.txtMemEngAct, &f.txtYetTrn}) b->setText("1");
    save(f);
    EXPECT_EQ(last().text, "Enter Value");
}

TEST_F(ActivityTest, GridShowsTheGroupsRowsWhenTheCodeBoxIsLeft) {
    auto& f = activity();
    Entry later;
    later.date = {2024, 5, 2};
    later.item = "Shop";
    addRow(f, kActivity, "01011", later);
    addRow(f, kActivity, "01011", {});
    addRow(f, kActivity, "01012", {});
    // A stored row whose code the master lacks is not listed.
    h.exec("insert into ActivityDetails (Group_Code, Act_Code, Act_Name, Date) values "
           "('01011', 99, 'Gone', '2024-01-01')");
    EXPECT_EQ(f.grdActDtls.rows(), 2);  // the saves do not refill it
    robot().click(f.optExt);
    pick(f, "01011");
    EXPECT_EQ(f.grdActDtls.rows(), 2);  // nor the pick
    robot().tab();
    EXPECT_EQ(cells(f.grdActDtls),
              (std::vector<std::vector<std::string>>{
                  {"Act_Area", "Act_Name", "Sector", "Date", "MemRecTrn", "MemEngAct",
                   "MemYetTrn", "Act_Code"},
                  {"Animal Husbandry", "Goatery", "Primary Sector", "10/03/2024", "5", "3", "2",
                   "70000"},
                  {"Trade", "Shop", "Tertiary Sector", "02/05/2024", "5", "3", "2", "3"},
                  {"", "", "", "", "", "", "", ""}}));
    // After a save the grid keeps showing them.
    robot().clickCell(f.grdActDtls, 2, 0);
    EXPECT_EQ(f.txtArea.text(), "Trade");
    EXPECT_EQ(f.txtSector.text(), "Tertiary Sector");
    save(f);
    EXPECT_EQ(last().text, "Records Updated Successfully");
    EXPECT_EQ(f.grdActDtls.rows(), 4);
}

TEST_F(ActivityTest, OptionClickEmptiesTheCode) {
    auto& f = activity();
    pick(f, "01011");
    robot().click(f.optExt);
    EXPECT_EQ(f.txtGrpCode.text(), "");
    EXPECT_EQ(f.lblGrpName.caption, "Asha");
    pick(f, "01011");
    robot().click(f.optNew);
    EXPECT_EQ(f.txtGrpCode.text(), "");
}

// The arrow keys choose the other mode, which is its Click and empties the code; Shift+Tab back
// onto the mode already chosen chooses nothing, and the picked code stays.
TEST_F(ActivityTest, ArrowsChooseTheModeAndEmptyTheCodeShiftTabBackKeepsIt) {
    auto& f = activity();
    pick(f, "01011");
    robot().focus(f.txtGrpCode);
    robot().shiftTab();
    ASSERT_EQ(f.activeControl(), &f.optNew);
    EXPECT_EQ(f.txtGrpCode.text(), "01011");
    robot().press(ui::vbKeyDown);
    EXPECT_EQ(f.activeControl(), &f.optExt);
    EXPECT_TRUE(f.optExt.value());
    EXPECT_TRUE(f.grdActDtls.enabled);
    EXPECT_EQ(f.txtGrpCode.text(), "");
    pick(f, "01011");
    robot().focus(f.txtGrpCode);
    robot().shiftTab();
    ASSERT_EQ(f.activeControl(), &f.optExt);
    EXPECT_EQ(f.txtGrpCode.text(), "01011");
    EXPECT_TRUE(f.grdActDtls.enabled);
    robot().press(ui::vbKeyUp);
    EXPECT_TRUE(f.optNew.value());
    EXPECT_FALSE(f.grdActDtls.enabled);
    EXPECT_EQ(f.txtGrpCode.text(), "");
}

// The row clicked chooses the activity of its code, also where another activity has its name;
// an activity renamed since its rows were stored gives a row the click cannot load.
TEST_F(ActivityTest, ClickChoosesTheActivityOfTheRowsCode) {
    h.exec("insert into ActivityMaster (Act_Code, Act_Area, Act_Name, Sector) values "
           "(5, 'Retail', 'Shop', 'Tertiary Sector')");
    h.exec("insert into ActivityDetails (Group_Code, Act_Code, Act_Name, Sector, Date, "
           "MemRecTrn, MemEngAct, MemYetTrn) values ('01011', 5, 'Shop', 'Tertiary Sector', "
           "'2024-02-01', 1, 1, 1), ('01011', 2, 'Milk', 'Primary Sector', '2024-02-02', 1, 1, "
           "1)");
    auto& f = activity();
    robot().click(f.optExt);
    pick(f, "01011");
    robot().tab();
    robot().clickCell(f.grdActDtls, 2, 0);  // Dairy, stored under its old name
    EXPECT_EQ(f.cmbActivity.text(), "");
    EXPECT_EQ(f.txtMemRecTrn.text(), "");
    robot().clickCell(f.grdActDtls, 1, 0);
    EXPECT_EQ(f.cmbActivity.itemData(f.cmbActivity.listIndex()), 5);  // not 3, the first Shop
    EXPECT_EQ(f.txtArea.text(), "Retail");
    robot().retype(f.txtYetTrn, "6");
    save(f);
    EXPECT_EQ(h.query("select Act_Code, MemYetTrn from ActivityDetails order by Date"),
              (std::vector<Row>{{"5", "6"}, {"2", "1"}}));
}

}  // namespace
}  // namespace velk::testing
