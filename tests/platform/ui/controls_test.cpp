/*
 * Exercises controls placed on one form, through their setters and, where keys and double clicks
 * matter, through a Robot. Values outside a control's range must raise PropertyError, and changes
 * are followed by handlers that count or log the events. The fixture supplies the application, its
 * fixed clock and the form. The folder tests build small trees under the temporary directory and
 * compare what the list shows with them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include "platform/ui/ui.h"

namespace velk::ui {
namespace {

class ControlsTest : public ::testing::Test {
protected:
    // A fixed clock gives the date and time panels a known text.
    ControlsTest() { app.setClock(DateTime{2008, 3, 9, 14, 5, 7}); }
    // app must stay declared before w: members are built in this order, and w takes app.
    Application app;
    Form w{app, "w"};
};

TEST_F(ControlsTest, KindsRefuseValuesTheyCannotTake) {
    ProgressBar bar(&w, "ProgressBar1");
    DatePicker dtp(&w, "dtpFrom");
    Grid grd(&w, "grd");
    ListBox lst(&w, "lst");
    TabControl tabs(&w, "SSTab1", {"Released", "Withdrawn"});
    // Limits are tried just outside: the bar takes 100 but not 101, an empty list has no index 0,
    // and two tabs are numbered 0 and 1.
    const std::pair<const char*, std::function<void()>> cases[] = {
        {"progress above max", [&] { bar.setValue(101); }},
        {"date before min", [&] { dtp.setValue(DateTime{1600, 12, 31}); }},
        {"an impossible date", [&] { dtp.setValue(DateTime{2008, 2, 30}); }},
        {"empty date without check box", [&] { dtp.setNull(); }},
        {"grid row outside", [&] { grd.setRow(2); }},
        {"fewer rows than fixed", [&] { grd.setRows(0); }},
        {"list index outside", [&] { lst.setListIndex(0); }},
        {"tab outside", [&] { tabs.setTab(2); }},
    };
    for (const auto& [name, act] : cases) EXPECT_THROW(act(), PropertyError) << name;
    bar.setValue(100);
    EXPECT_EQ(bar.text(), "100");
}

TEST_F(ControlsTest, DatePickersShowTheDesignDateUntilSetAndMayBeEmptyWithACheckBox) {
    DatePicker dtp(&w, "dtpTranDt");
    EXPECT_EQ(dtp.text(), "14/12/2007");
    dtp.setValue(DateTime{2008, 1, 2});
    EXPECT_EQ(dtp.property("Value"), "02/01/2008");
    // This must come before setNull, which is refused on a picker without a check box.
    dtp.checkBox = true;
    dtp.setNull();
    EXPECT_FALSE(dtp.value());
    EXPECT_EQ(dtp.text(), "");
    // An empty picker has no value(), but date() still returns a DateTime, the zero date.
    EXPECT_TRUE(dtp.date().isZero());
}

TEST_F(ControlsTest, StatusBarPanelsShowTheApplicationsClock) {
    StatusBar sbr(&w, "StatusBar1");
    sbr.panels = {{PanelStyle::Date, "", 1880}, {PanelStyle::Time, "", 1880},
                  {PanelStyle::Text, "", 5000}, {PanelStyle::Caps, "", 1800}};
    // Panels count from 1, so 3 is the Text panel and 5 is outside the four.
    sbr.panel(3).text = "Loggin By Administrator";
    EXPECT_EQ(sbr.items(), (std::vector<std::string>{"09/03/2008", "14:05:07",
                                                     "Loggin By Administrator", "CAPS"}));
    EXPECT_THROW(sbr.panel(5), PropertyError);
}

TEST_F(ControlsTest, CheckBoxListsReportEachTick) {
    ListBox lst(&w, "lstPerm", ListStyle::Checkbox);
    for (const char* p : {"A", "B", "C"}) lst.addItem(p);
    std::vector<int> ticks;
    lst.ItemCheck = [&](int item) { ticks.push_back(item); };
    lst.setSelected(2, true);
    // The item is ticked already, so nothing changes and no event is raised.
    lst.setSelected(2, true);
    lst.setSelected(0, true);
    EXPECT_EQ(ticks, (std::vector<int>{2, 0}));
    EXPECT_EQ(lst.selCount(), 2);
}

TEST_F(ControlsTest, DirectoryListsFollowTheirPathAndDriveListsTheirDrives) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("velk-dirlist-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "b");
    fs::create_directories(root / "a");
    DirList dir(&w, "Dir1");
    int changes = 0;
    dir.Change = [&] { ++changes; };
    dir.setPath(root.string());
    EXPECT_EQ(changes, 1);
    ASSERT_EQ(dir.listCount(), 2);
    EXPECT_EQ(fs::path(dir.list(0)).filename(), "a");
    EXPECT_THROW(dir.setPath((root / "missing").string()), PropertyError);
    // The refused path leaves the old one in place. The path is compared in resolved form, since
    // the temporary directory may be reached through a link.
    EXPECT_EQ(dir.path(), fs::weakly_canonical(root).string());
    fs::remove_all(root);

    DriveList drv(&w, "Drive1");
    ASSERT_FALSE(drv.drives.empty());
    EXPECT_NE(std::find(drv.drives.begin(), drv.drives.end(), drv.drive()), drv.drives.end());
    EXPECT_THROW(drv.setDrive("no such drive"), PropertyError);
}

TEST_F(ControlsTest, DirectoryListsShowTheOpenPathThenTheSubFolders) {
    namespace fs = std::filesystem;
    const fs::path root = fs::weakly_canonical(fs::temp_directory_path()) /
                          ("velk-dirpath-" + std::to_string(std::random_device{}()));
    fs::create_directories(root / "a" / "x");
    fs::create_directories(root / "a" / "y");
    w.show();
    Robot robot(app);
    DirList dir(&w, "Dir1");
    dir.setPath((root / "a").string() + "/");
    // The handlers are attached after setPath, so the log starts empty.
    std::vector<std::string> log;
    dir.Click = [&] { log.push_back("Click " + std::to_string(dir.listIndex())); };
    dir.Change = [&] { log.push_back("Change " + fs::path(dir.path()).filename().string()); };

    // Up from the open folder to the root, one entry a folder.
    std::vector<std::string> up;
    // Collects the expected entries with the root first. The root has to end the loop, because its
    // parent is the root itself.
    for (fs::path p = root / "a";; p = p.parent_path()) {
        up.insert(up.begin(), p.string());
        if (p == p.root_path()) break;
    }
    const int depth = static_cast<int>(up.size());
    EXPECT_EQ(dir.path(), (root / "a").string()) << "no trailing separator";
    ASSERT_EQ(dir.depth(), depth);
    EXPECT_EQ(dir.listCount(), 2) << "ListCount counts the sub-folders";
    EXPECT_EQ(dir.listIndex(), -1) << "the open folder is current";
    EXPECT_EQ(dir.property("ListIndex"), "-1");
    struct Case { int index; std::string path; };
    // Indexes below zero climb from the open folder, -1, to the root at -depth; from 0 on they are
    // sub-folders. For /tmp/r/a the depth is 4, so -4 is the root. Outside both ends list returns
    // an empty text, whereas setListIndex throws.
    const Case cases[] = {
        {-1, (root / "a").string()}, {-2, root.string()}, {-depth, "/"},
        {0, (root / "a" / "x").string()}, {1, (root / "a" / "y").string()},
        {-depth - 1, ""}, {2, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(dir.list(c.index), c.path) << c.index;
    const auto entries = dir.entries();
    ASSERT_EQ(static_cast<int>(entries.size()), depth + 2);
    EXPECT_EQ(entries[0].text, "/");
    EXPECT_EQ(entries[depth - 1].text, "a");
    EXPECT_EQ(entries[depth].text, "x");
    for (int i = 0; i < depth + 2; ++i) {
        // Each open folder is one step further in than its parent; the sub-folders all share the
        // next step.
        EXPECT_EQ(entries[i].indent, std::min(i, depth)) << i;
        EXPECT_EQ(entries[i].opened, i < depth) << i;
    }
    EXPECT_EQ(dir.items().back(), "y");

    // Choosing an entry raises Click only; the path stays until the entry is opened.
    dir.setListIndex(-2);
    EXPECT_EQ(log, std::vector<std::string>{"Click -2"});
    EXPECT_THROW(dir.setListIndex(-depth - 1), PropertyError);
    EXPECT_THROW(dir.setListIndex(2), PropertyError);

    log.clear();
    robot.openDir(dir, -2);  // a double click on the parent, current already
    EXPECT_EQ(log, std::vector<std::string>{"Change " + root.filename().string()});
    EXPECT_EQ(dir.path(), root.string());
    EXPECT_EQ(dir.depth(), depth - 1);
    EXPECT_EQ(dir.listIndex(), -1);
    EXPECT_EQ(dir.items().back(), "a");
    log.clear();
    robot.openDir(dir, 0);
    // Entry 0 was not current, so opening it chooses it first and then changes the path, in that
    // order.
    EXPECT_EQ(log, (std::vector<std::string>{"Click 0", "Change a"}));
    EXPECT_THROW(robot.openDir(dir, 5), ScriptError);

    // The arrows step through the entries, from the root to the last sub-folder, opening none.
    robot.focus(dir);
    const int top = -dir.depth();
    struct Key { int code; int index; };
    // From -1 the keys move one entry at a time, and the last Down stays on 1, the final
    // sub-folder.
    const Key keys[] = {{vbKeyUp, -2}, {vbKeyDown, -1}, {vbKeyDown, 0}, {vbKeyDown, 1}, {vbKeyDown, 1}};
    for (const Key& k : keys) {
        robot.press(k.code);
        EXPECT_EQ(dir.listIndex(), k.index);
    }
    // From 1 up to the root takes depth + 1 steps; the two presses beyond that must not move it.
    for (int i = 0; i < dir.depth() + 3; ++i) robot.press(vbKeyUp);
    EXPECT_EQ(dir.listIndex(), top);
    EXPECT_EQ(dir.path(), (root / "a").string());
    fs::remove_all(root);

    DriveList drv(&w, "Drive1");
    drv.drives = {"c:", "d:"};
    drv.setDrive("c:");
    std::vector<std::string> drives;
    drv.Change = [&] { drives.push_back(drv.drive()); };
    robot.focus(drv);
    // Unlike the folder list, a drive list changes at once with the arrows. The second Down and
    // the second Up meet an end of the list, so four keys give two events.
    for (int code : {vbKeyDown, vbKeyDown, vbKeyUp, vbKeyUp}) robot.press(code);
    EXPECT_EQ(drives, (std::vector<std::string>{"d:", "c:"}));
}

}  // namespace
}  // namespace velk::ui
