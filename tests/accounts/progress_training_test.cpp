// The training window: its look, its list in the text order of the codes, the codes kept as
// the master's texts, and the points where it differs from the activity window (the grid
// refilled when the code changes, the option click leaving the code).
#include "progress_fixture.h"

namespace velk::testing {
namespace {

using accounts::frmTraining;

// Each test opens the window on a harness of its own, drives it through the robot and checks both
// the boxes the user sees and the rows in TrnDetails. A row goes in by pick, enter and save, in
// that order. A successful save empties the group code, so every further row or grid look-up
// starts with another pick. save also drops the earlier messages first, so last() gives the answer
// to that save.
class TrainingTest : public ProgressTest {};

// The list holds the five supplied areas and the three SetUp adds. Ordered as numbers, "10" would
// move from third place to last, and "01" and "1" would tie.
TEST_F(TrainingTest, OpensInNewModeWithTheAreasInTextOrder) {
    auto& f = training();
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_EQ(f.caption, "Training Details");
    EXPECT_EQ(f.width, 6240);
    EXPECT_EQ(f.height, 6705);
    EXPECT_EQ(f.left, 2340);
    EXPECT_EQ(f.top, 1935);
    EXPECT_EQ(f.borderStyle, ui::BorderStyle::FixedDialog);
    EXPECT_EQ(f.Frame5.caption, "Training Details");
    EXPECT_EQ(f.Label2.caption, "Area of Traning");
    EXPECT_TRUE(f.optNew.value());
    EXPECT_TRUE(f.txtGrpCode.locked);
    EXPECT_TRUE(f.txtTrnName.multiLine);
    EXPECT_FALSE(f.grdActDtls.enabled);
    // Today by the clock set in SetUp, shown day first.
    EXPECT_EQ(f.dtpActDt.text(), "15/06/2024");
    // "01", "1", "10", "2", "2.5", "3", "4", "5".
    EXPECT_EQ(f.cmbTrn.items(),
              (std::vector<std::string>{"Literacy", "Group Formation and Management", "Leadership",
                                        "Book Keeping and Accounts", "Health",
                                        "Skill Development", "Entrepreneurship Development",
                                        "Marketing"}));
}

TEST_F(TrainingTest, TabWalksTheSpecifiedOrder) {
    auto& f = training();
    std::vector<std::string> walk;
    // Nine stops and one step more: the name is noted before each Tab, so the tenth entry shows
    // the walk returning to optNew.
    for (int i = 0; i < 10; ++i) {
        walk.push_back(f.activeControl()->name());
        robot().tab();
    }
    EXPECT_EQ(walk, (std::vector<std::string>{"optNew", "txtGrpCode", "cmbTrn", "dtpActDt",
                                              "txtTrnName", "txtMemRecTrn", "txtMemNeedTrn",
                                              "txtYetTrn", "cmdSave", "optNew"}));
}

// Each code is written as the master holds it, so that the row still meets its area.
TEST_F(TrainingTest, CodesAreStoredAsTheMastersTexts) {
    auto& f = training();
    // All four rows share the group and Entry's default date, so only code and name tell them
    // apart. Read as numbers, "01" and "1" would be one code.
    for (const char* area : {"Literacy", "Group Formation and Management", "Health", "Leadership"}) {
        Entry e;
        e.item = area;
        e.name = std::string("On ") + area;
        addRow(f, kTraining, "01011", e);
        EXPECT_EQ(last().text, "Record Inserted Successfully") << area;
    }
    EXPECT_EQ(h.query("select Trn_Code, Trn_Name from TrnDetails order by rowid"),
              (std::vector<Row>{{"01", "On Literacy"},
                                {"1", "On Group Formation and Management"},
                                {"2.5", "On Health"},
                                {"10", "On Leadership"}}));
    pick(f, "01011");
    // Six rows are the heading, the four trainings and the empty last row.
    ASSERT_EQ(f.grdActDtls.rows(), 6);  // all four listed
    EXPECT_EQ(f.grdActDtls.textMatrix(0, 0), "Trn_Area");
    EXPECT_EQ(f.grdActDtls.textMatrix(0, 6), "Trn_Code");

    // Edit of the "01" row leaves the "1" row of the same date alone.
    robot().click(f.optExt);
    pick(f, "01011");
    // Starts below the heading and searches by code, so the test does not depend on the grid's row
    // order.
    int r = 1;
    while (f.grdActDtls.textMatrix(r, 6) != "01") ++r;
    robot().clickCell(f.grdActDtls, r, 0);
    EXPECT_EQ(f.cmbTrn.text(), "Literacy");
    EXPECT_EQ(f.txtTrnName.text(), "On Literacy");
    // Only the name changes. A look-up comparing codes as numbers could hit the "1" row too, as
    // its group and date are the same.
    robot().retype(f.txtTrnName, "Reading");
    save(f);
    EXPECT_EQ(last().text, "Record Updated Successfully");
    EXPECT_EQ(h.query("select Trn_Code, Trn_Name from TrnDetails order by rowid"),
              (std::vector<Row>{{"01", "Reading"},
                                {"1", "On Group Formation and Management"},
                                {"2.5", "On Health"},
                                {"10", "On Leadership"}}));
}

TEST_F(TrainingTest, GridFollowsTheCodeBox) {
    auto& f = training();
    // The empty Entry has no item, so enter falls back to the Twin's "Literacy", code "01"; the
    // other cells expected below are Entry's defaults.
    addRow(f, kTraining, "01011", {});
    EXPECT_EQ(f.grdActDtls.rows(), 2);  // the clearing after the save emptied it
    EXPECT_EQ(f.grdActDtls.textMatrix(0, 0), "");
    pick(f, "01011");  // at once, before the box is left
    EXPECT_EQ(cells(f.grdActDtls),
              (std::vector<std::vector<std::string>>{
                  {"Trn_Area", "Trn_Name", "Date", "MemRecTrn", "MemNeedTrn", "MemYetTrn",
                   "Trn_Code"},
                  {"Literacy", "Basic course", "10/03/2024", "5", "3", "2", "01"},
                  {"", "", "", "", "", "", ""}}));
    // This group has no trainings, so the three rows shrink to the heading and the empty row; a
    // third would be left over from 01011.
    pick(f, "01012");
    EXPECT_EQ(f.grdActDtls.rows(), 2);
}

TEST_F(TrainingTest, OptionClickLeavesTheCode) {
    auto& f = training();
    pick(f, "01011");
    robot().click(f.optExt);
    EXPECT_EQ(f.txtGrpCode.text(), "01011");
    robot().click(f.optNew);
    EXPECT_EQ(f.txtGrpCode.text(), "01011");
}

TEST_F(TrainingTest, NameIsStoredTrimmedAndWhole) {
    auto& f = training();
    // Outer spaces, quotes, SQL text, great length and non-ASCII bytes: each must come back as
    // data.
    const std::string names[] = {"  Book keeping  ", "O'Brien \"Q\"", "x'); delete from TrnDetails; --",
                                 std::string(10000, 'x'),
                                 "\xe0\xa6\xac\xe0\xa6\xbe\xe0\xa6\x82\xe0\xa6\x95"};
    for (const auto& n : names) {
        pick(f, "01011");
        enter(f, kTraining, {});
        robot().focus(f.txtTrnName);
        f.txtTrnName.setText(n);  // pasted
        save(f);
        EXPECT_EQ(last().text, "Record Inserted Successfully");
        // The highest rowid is the row just saved. Only the first name has outer spaces to lose;
        // its inner space stays.
        EXPECT_EQ(h.query("select Trn_Name from TrnDetails order by rowid desc limit 1")[0][0],
                  n == names[0] ? std::string("Book keeping") : n);
    }
    // One row for each name; had the delete inside the third name run, fewer would remain.
    EXPECT_EQ(h.query("select count(*) from TrnDetails")[0][0], "5");
}

}  // namespace
}  // namespace velk::testing
