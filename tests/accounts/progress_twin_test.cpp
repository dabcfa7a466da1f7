// What the training and activity windows do alike, run on both: New then Edit, the date rule
// with the group being saved, the counts as typed, the blank check, the grid click, and Edit
// changing the clicked row only.
#include "progress_fixture.h"

namespace velk::testing {
namespace {

TEST_P(TwinTest, NewThenEditOfOneRow) {
    const Twin& t = GetParam();
    auto& f = open(t);
    EXPECT_TRUE(ctl<ui::OptionButton>(f, "optNew").value());
    addRow(f, t, "01011", {});
    expectOneMessage("Record Inserted Successfully", "New Record", vbInformation);
    ASSERT_EQ(rows(t), (std::vector<Row>{{"01011", t.itemCode, "2024-03-10", "5", "3", "2"}}));
    // The boxes and the code are cleared; the name, the date and the mode stay.
    EXPECT_EQ(ctl(f, "txtGrpCode").text(), "");
    EXPECT_EQ(ctl(f, t.list).text(), "");
    EXPECT_EQ(ctl(f, "txtMemRecTrn").text(), "");
    EXPECT_EQ(ctl(f, "lblGrpName").text(), "Asha");
    EXPECT_EQ(ctl(f, "dtpActDt").text(), "10/03/2024");
    EXPECT_TRUE(ctl<ui::OptionButton>(f, "optNew").value());

    robot().click(ctl(f, "optExt"));
    pick(f, "01011");
    robot().tab();  // leaving the code box shows the group's rows
    ASSERT_EQ(grid(f).rows(), 3);
    robot().clickCell(grid(f), 1, 0);
    EXPECT_EQ(ctl(f, t.list).text(), t.item);
    EXPECT_EQ(ctl(f, "dtpActDt").text(), "10/03/2024");
    EXPECT_EQ(ctl(f, "txtMemRecTrn").text(), "5");
    EXPECT_EQ(ctl(f, t.second).text(), "3");
    EXPECT_EQ(ctl(f, "txtYetTrn").text(), "2");
    EXPECT_EQ(ctl(f, "txtGrpCode").text(), "01011");  // the click leaves the group alone

    // Edit moves the row to another item and date; the group stays.
    robot().pick(ctl<ui::ComboBox>(f, t.list), t.otherItem);
    robot().setDate(ctl<ui::DatePicker>(f, "dtpActDt"), {2024, 4, 1});
    robot().retype(ctl(f, "txtMemRecTrn"), "9");
    save(f);
    expectOneMessage(t.updateMessage, "Record Updated", vbInformation);
    EXPECT_EQ(rows(t), (std::vector<Row>{{"01011", t.otherCode, "2024-04-01", "9", "3", "2"}}));
    EXPECT_EQ(ctl(f, "txtGrpCode").text(), "");
    EXPECT_TRUE(ctl<ui::OptionButton>(f, "optExt").value());
}

TEST_P(TwinTest, DateBeforeTheFormationDateIsRefused) {
    const Twin& t = GetParam();
    struct Case {
        regional::DateTime date;
        bool accepted;
    } cases[] = {{{2020, 5, 17}, true}, {{2020, 5, 16}, false}, {{2020, 5, 18}, true},
                 {{2019, 12, 31}, false}};
    auto& f = open(t);
    for (const auto& c : cases) {
        const std::string context = regional::shortDate(c.date);
        const size_t before = count(t);
        pick(f, "01011");  // formed 17/05/2020
        Entry e;
        e.date = c.date;
        enter(f, t, e);
        save(f);
        if (c.accepted) {
            EXPECT_EQ(last().text, "Record Inserted Successfully") << context;
            EXPECT_EQ(count(t), before + 1) << context;
        } else {
            expectOneMessage(t.dateMessage, "Wrong Date", vbCritical, context);
            EXPECT_EQ(count(t), before) << context;
            // Nothing is cleared: the user mends the date and saves again.
            EXPECT_EQ(ctl(f, "txtGrpCode").text(), "01011") << context;
            EXPECT_EQ(ctl(f, "txtMemRecTrn").text(), "5") << context;
            robot().setDate(ctl<ui::DatePicker>(f, "dtpActDt"), {2020, 5, 17});
            save(f);
            EXPECT_EQ(last().text, "Record Inserted Successfully") << context;
        }
    }
}

// The date compared is the formation date of the group being saved, also when the other
// window picked another group in between.
TEST_P(TwinTest, DateRuleTakesTheGroupBeingSaved) {
    const Twin& t = GetParam();
    const Twin& other = t.activity ? kTraining : kActivity;
    struct Case {
        const char* here;   // the group saved
        const char* there;  // the group picked in the other window before the save
        bool accepted;      // the date 01/06/2021: after 2020's formation, before 2023's
    } cases[] = {{"01011", "01012", true}, {"01012", "01011", false}};
    for (const auto& c : cases) {
        auto& f = open(t);
        pick(f, c.here);
        Entry e;
        e.date = {2021, 6, 1};
        enter(f, t, e);
        auto& o = open(other);
        pick(o, c.there);
        save(f);
        EXPECT_EQ(last().text, c.accepted ? "Record Inserted Successfully" : t.dateMessage)
            << c.here;
        robot().close(o);
        robot().close(f);
    }
    EXPECT_EQ(rows(t), (std::vector<Row>{{"01011", t.itemCode, "2021-06-01", "5", "3", "2"}}));
}

TEST_P(TwinTest, GroupWithoutAFormationDateTakesAnyDate) {
    const Twin& t = GetParam();
    auto& f = open(t);
    Entry e;
    e.date = {1990, 1, 1};
    addRow(f, t, "01013", e);
    expectOneMessage("Record Inserted Successfully", "New Record", vbInformation);
    EXPECT_EQ(count(t), 1u);
}

TEST_P(TwinTest, CodeWithoutItsGroupIsRefused) {
    const Twin& t = GetParam();
    auto& f = open(t);
    pick(f, "01011");
    enter(f, t, {});
    h.exec("delete from GroupDtls where Group_Code='01011'");
    save(f);
    expectOneMessage("Select Value", "", vbCritical);
    EXPECT_EQ(count(t), 0u);
    EXPECT_EQ(ctl(f, "txtGrpCode").text(), "01011");
}

TEST_P(TwinTest, CountsAreStoredAsTyped) {
    const Twin& t = GetParam();
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {{"0", "0"},   {"-3", "-3"}, {"007", "7"}, {" 12 ", "12"},
                 {"40", "40"}, {"123456789012", "123456789012"}};
    auto& f = open(t);
    for (const auto& c : cases) {
        h.exec(std::string("delete from ") + t.table);
        Entry e;
        e.rec = c.typed;
        e.second = c.typed;
        e.yet = c.typed;
        addRow(f, t, "01011", e);
        EXPECT_EQ(last().text, "Record Inserted Successfully") << c.typed;
        EXPECT_EQ(rows(t), (std::vector<Row>{{"01011", t.itemCode, "2024-03-10", c.stored,
                                              c.stored, c.stored}}))
            << c.typed;
    }
}

TEST_P(TwinTest, CountThatIsNotAWholeNumberIsRefused) {
    const Twin& t = GetParam();
    const char* boxes[] = {"txtMemRecTrn", t.second, "txtYetTrn"};
    const char* bad[] = {"2.5", "x", "1e3", "12a", "O'Brien", "1,5", "'; delete from GroupDtls; --",
                         "99999999999999999999"};
    auto& f = open(t);
    pick(f, "01011");
    enter(f, t, {});
    for (const char* box : boxes) {
        for (const char* text : bad) {
            const std::string context = std::string(box) + " " + text;
            robot().focus(ctl(f, box));
            ctl<ui::TextBox>(f, box).setText(text);  // pasted: the robot types keys only
            save(f);
            expectOneMessage("Enter or Select value Properly", "Error", vbCritical, context);
            EXPECT_EQ(ctl(f, box).text(), text) << context;
        }
        robot().retype(ctl(f, box), "1");
    }
    EXPECT_EQ(count(t), 0u);
    EXPECT_EQ(h.query("select count(*) from GroupDtls")[0][0], "3");
    save(f);
    EXPECT_EQ(last().text, "Record Inserted Successfully");
}

TEST_P(TwinTest, EmptyBoxIsRefusedByTheBlankCheck) {
    const Twin& t = GetParam();
    std::vector<std::pair<const char*, bool>> boxes = {{"txtGrpCode", false}, {t.list, true}};
    if (t.activity) {
        boxes.push_back({"txtArea", false});
        boxes.push_back({"txtSector", false});
    } else {
        boxes.push_back({"txtTrnName", false});
    }
    for (const char* b : {"txtMemRecTrn", t.second, "txtYetTrn"}) boxes.push_back({b, false});
    auto& f = open(t);
    for (const auto& [box, isList] : boxes) {
        pick(f, "01011");
        enter(f, t, {});
        robot().tab();  // the activity list is left: its area and sector are filled
        if (isList)
            ctl<ui::ComboBox>(f, box).setListIndex(-1);
        else
            ctl<ui::TextBox>(f, box).setText("");
        save(f);
        if (isList)
            expectOneMessage("Select Value", "Blank VAlue", vbCritical, box);
        else
            expectOneMessage("Enter Value", "Bank Value", vbCritical, box);
    }
    EXPECT_EQ(count(t), 0u);
}

TEST_P(TwinTest, GridTakesClicksInEditModeOnly) {
    const Twin& t = GetParam();
    auto& f = open(t);
    addRow(f, t, "01011", {});
    pick(f, "01011");
    robot().tab();
    EXPECT_FALSE(grid(f).enabled);
    EXPECT_THROW(robot().clickCell(grid(f), 1, 0), ui::ScriptError);
    robot().click(ctl(f, "optExt"));
    EXPECT_TRUE(grid(f).enabled);
    robot().click(ctl(f, "optNew"));
    EXPECT_FALSE(grid(f).enabled);
}

// The heading and the empty last row load nothing and show nothing.
TEST_P(TwinTest, ClickOutsideTheRowsLoadsNothing) {
    const Twin& t = GetParam();
    auto& f = open(t);
    addRow(f, t, "01011", {});
    robot().click(ctl(f, "optExt"));
    pick(f, "01011");
    robot().tab();
    ASSERT_EQ(grid(f).rows(), 3);
    h.app().clearMessages();
    for (int r : {0, 2}) {
        robot().clickCell(grid(f), r, 0);
        EXPECT_EQ(ctl(f, t.list).text(), "") << r;
        EXPECT_EQ(ctl(f, "txtMemRecTrn").text(), "") << r;
    }
    EXPECT_TRUE(h.messages().empty());
    // Save then has no row to change: nothing is written, nothing shown, the window cleared.
    enter(f, t, {});
    save(f);
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(rows(t), (std::vector<Row>{{"01011", t.itemCode, "2024-03-10", "5", "3", "2"}}));
    EXPECT_EQ(ctl(f, "txtMemRecTrn").text(), "");
}

// Two rows of one code: Edit changes the row clicked, whichever the look-up would meet first.
TEST_P(TwinTest, EditChangesTheClickedRowOfTwoOfOneCode) {
    const Twin& t = GetParam();
    auto& f = open(t);
    Entry first, second;
    first.rec = "1";
    second.date = {2024, 4, 20};
    second.rec = "2";
    addRow(f, t, "01011", first);
    addRow(f, t, "01011", second);
    robot().click(ctl(f, "optExt"));
    pick(f, "01011");
    robot().tab();
    for (const char* clicked : {"20/04/2024", "10/03/2024"}) {
        const int r = rowOf(grid(f), t.activity ? 3 : 2, clicked);
        ASSERT_GT(r, 0) << clicked;
        robot().clickCell(grid(f), r, 0);
        robot().retype(ctl(f, "txtYetTrn"), "8");
        save(f);
        EXPECT_EQ(last().text, t.updateMessage) << clicked;
        pick(f, "01011");
        robot().tab();
    }
    EXPECT_EQ(rows(t), (std::vector<Row>{{"01011", t.itemCode, "2024-03-10", "1", "3", "8"},
                                         {"01011", t.itemCode, "2024-04-20", "2", "3", "8"}}));
}

// A row clicked for one group is not changed by a save for another group, nor by a second
// save after the first.
TEST_P(TwinTest, EditChangesNoRowTheUserDidNotClick) {
    const Twin& t = GetParam();
    auto& f = open(t);
    addRow(f, t, "01011", {});
    addRow(f, t, "01012", {});
    const auto stored = rows(t);
    robot().click(ctl(f, "optExt"));
    pick(f, "01011");
    robot().tab();
    robot().clickCell(grid(f), 1, 0);
    pick(f, "01012");  // the same code and date exist for this group too
    robot().retype(ctl(f, "txtMemRecTrn"), "9");
    save(f);
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(rows(t), stored);
    EXPECT_EQ(ctl(f, "txtMemRecTrn").text(), "");  // cleared, as a look-up that finds nothing

    // After a save the click is spent.
    pick(f, "01011");
    robot().tab();
    robot().clickCell(grid(f), 1, 0);
    save(f);
    EXPECT_EQ(last().text, t.updateMessage);
    pick(f, "01011");
    enter(f, t, {});
    robot().retype(ctl(f, "txtMemRecTrn"), "7");
    save(f);
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(rows(t), stored);
}

TEST_P(TwinTest, KeySOpensThePickerWithAnyModifier) {
    const Twin& t = GetParam();
    auto& f = open(t);
    for (int shift : {0, vbShiftMask, vbCtrlMask}) {
        robot().onModal("frmGroupPop", [this] {
            auto& pop = h.window<registers::frmGroupPop>();
            robot().clickCell(pop.GrdGroup, 2, 0);  // 01012
        });
        robot().focus(ctl(f, "txtGrpCode"));
        robot().press(vbKeyS, shift);
        EXPECT_EQ(ctl(f, "txtGrpCode").text(), "01012") << shift;
        EXPECT_EQ(ctl(f, "lblGrpName").text(), "Jaba") << shift;
        ctl<ui::TextBox>(f, "txtGrpCode").setText("");
    }
    robot().press(vbKeyA);
    robot().keys("01011");  // the box is locked: nothing typed gets in
    EXPECT_EQ(ctl(f, "txtGrpCode").text(), "");
    EXPECT_FALSE(h.isOpen("frmGroupPop"));
}

// Typing reaches only the free boxes: the group code and the activity's area and sector are
// locked, and the list takes its items only.
TEST_P(TwinTest, LockedBoxesAndTheListTakeNoTypedText) {
    const Twin& t = GetParam();
    auto& f = open(t);
    std::vector<const char*> locked = {"txtGrpCode"};
    if (t.activity) locked.insert(locked.end(), {"txtArea", "txtSector"});
    for (const char* box : locked) {
        robot().type(ctl(f, box), "O'Brien; drop table Group");  // no S: S opens the picker
        EXPECT_EQ(ctl(f, box).text(), "") << box;
    }
    auto& list = ctl<ui::ComboBox>(f, t.list);
    robot().type(list, "qqq");
    EXPECT_EQ(list.text(), "");
    EXPECT_THROW(list.setText("Not an item"), ui::PropertyError);
}

// Both open from the Groups menu as children of the main window.
TEST_P(TwinTest, OpensFromTheGroupsMenu) {
    const Twin& t = GetParam();
    h.exec("insert into District (District_Code, District_Name) values ('01', 'Bankura')");
    h.exec("insert into Block (Block_Code, Block_Name, District_Code) values ('01', 'Onda', '01')");
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    h.menu(t.activity ? "mnuActivity" : "mnuTranDtls");
    ASSERT_TRUE(h.isOpen(t.window));
    auto& f = h.window(t.window);
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_TRUE(ctl<ui::OptionButton>(f, "optNew").value());
    addRow(f, t, "01011", {});
    EXPECT_EQ(last().text, "Record Inserted Successfully");
}

// A save from the keyboard: the fields in tab order, then Enter on the save button.
TEST_P(TwinTest, TabToSaveAndEnterSaves) {
    const Twin& t = GetParam();
    auto& f = open(t);
    pick(f, "01011");
    enter(f, t, {});
    robot().tab();
    EXPECT_EQ(f.activeControl()->name(), "cmdSave");
    h.app().clearMessages();
    robot().enter();
    expectOneMessage("Record Inserted Successfully", "New Record", vbInformation);
    EXPECT_EQ(count(t), 1u);
}

INSTANTIATE_TEST_SUITE_P(Both, TwinTest, ::testing::Values(kActivity, kTraining), twinName);

}  // namespace
}  // namespace velk::testing
