/*
 * Drives a test window through the robot and checks which handlers run, in what order and with
 * what effect, from single keys to modal windows, timers, failures and message boxes. The fixture
 * opens the window and clears its log, so the entries a test reads come from its own steps. Tests
 * that need a window not yet created, or a list with known items, build an Application of their
 * own. What the robot is to do in a modal window, or answer to a message box, has to be queued
 * before the action that opens it.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "test_windows.h"

namespace velk::ui::test {
namespace {

// f points to a window the application owns. Once a test unloads that window, f must not be used
// again; ask app.find() or app.form() instead.
class EventsTest : public ::testing::Test {
protected:
    EventsTest() {
        app.title = "Tarvelon";
        app.registerWindow<frmTest>("frmTest");
        app.registerWindow<frmDialog>("frmDialog");
        f = &app.form<frmTest>();
        f->show();
        // Showing the window moves the focus and logs events, which would otherwise stand before
        // those of the test.
        f->log.clear();
    }
    // Returns a copy in log order, so later events do not alter it. A prefix may cover several
    // events: "txtA.K" takes KeyDown, KeyPress and KeyUp.
    Log only(const std::string& prefix) const {
        Log out;
        for (const auto& e : f->log)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        return out;
    }
    Application app;
    Robot robot{app};
    frmTest* f = nullptr;
};

TEST_F(EventsTest, TypingFiresKeyDownKeyPressChangeKeyUpPerCharacter) {
    robot.type(f->txtA, "aB");
    EXPECT_EQ(f->txtA.text(), "aB");
    // Two characters with four events each make 8, so the capital brings no extra KeyDown for
    // Shift. KeyDown carries the key and KeyPress the character: 'a' gives 65 and then 97, while
    // 'B' gives 66 both times.
    EXPECT_EQ(only("txtA.K").size() + only("txtA.C").size(), 8u);
    EXPECT_EQ(only("txtA.K")[0], "txtA.KeyDown 65");
    EXPECT_EQ(only("txtA.K")[1], "txtA.KeyPress 97");
    EXPECT_EQ(only("txtA.K")[3], "txtA.KeyDown 66");
    EXPECT_EQ(only("txtA.K")[4], "txtA.KeyPress 66");
    // Taken from the whole log, because the filtered ones cannot show that Change falls between
    // KeyPress and KeyUp.
    const Log tail(f->log.end() - 4, f->log.end());
    EXPECT_EQ(tail, (Log{"txtA.KeyDown 66", "txtA.KeyPress 66", "txtA.Change", "txtA.KeyUp 66"}));
}

TEST_F(EventsTest, SettingATextByCodeFiresChangeOnlyWhenItChanges) {
    f->txtA.setText("01");
    f->txtA.setText("01");
    f->txtA.setText("");
    EXPECT_EQ(only("txtA.Change").size(), 2u);
}

TEST_F(EventsTest, KeyPressCanChangeOrSwallowAKey) {
    // This replaces the handler the window had, so KeyPress is no longer logged here. The box
    // receives whatever k holds afterwards: 'a' arrives as 'A', and '1' becomes 0 and is dropped.
    f->txtA.KeyPress = [](int& k) {
        if (k >= 'a' && k <= 'z') k = std::toupper(k);
        if (k >= '0' && k <= '9') k = 0;
    };
    robot.type(f->txtA, "a1b2");
    EXPECT_EQ(f->txtA.text(), "AB");
}

TEST_F(EventsTest, ALockedBoxTakesFocusAndKeysButRefusesTyping) {
    f->txtA.locked = true;
    // locked stops the user, not the code, so this text goes in. Its Change is then cleared from
    // the log, or the last check would find it.
    f->txtA.setText("0");
    f->log.clear();
    robot.type(f->txtA, "s");
    robot.press(vbKeyBack);
    robot.press(vbKeyDelete);
    EXPECT_TRUE(f->txtA.hasFocus());
    EXPECT_EQ(f->txtA.text(), "0");
    EXPECT_EQ(only("txtA.KeyDown").front(), "txtA.KeyDown 83");
    EXPECT_EQ(only("txtA.KeyPress").front(), "txtA.KeyPress 115");
    EXPECT_TRUE(only("txtA.Change").empty());
}

TEST_F(EventsTest, MaxLengthAndRetypeAndBackspace) {
    f->txtA.maxLength = 3;
    robot.type(f->txtA, "12345");
    EXPECT_EQ(f->txtA.text(), "123");
    robot.press(vbKeyBack);
    EXPECT_EQ(f->txtA.text(), "12");
    robot.retype(f->txtA, "9");
    EXPECT_EQ(f->txtA.text(), "9");
}

TEST_F(EventsTest, DropDownListsKeepTheirTextWhenTheirItemsGo) {
    // Each case starts with the first of two items chosen. Losing the chosen item sets the index
    // to -1 but leaves the text; losing the other one changes neither. A DropdownList matches a
    // text set by code without regard to case and takes the item's own spelling, so "purulia=02"
    // becomes "Purulia=02" with index 1. It accepts an empty text too, but throws for one that is
    // no item.
    struct Case {
        ComboStyle style;
        std::function<void(ComboBox&)> act;
        std::string text;
        int listIndex;
    };
    const Case cases[] = {
        {ComboStyle::DropdownCombo, [](ComboBox& c) { c.clear(); }, "Bankura=01", -1},
        {ComboStyle::DropdownList, [](ComboBox& c) { c.clear(); }, "Bankura=01", -1},
        {ComboStyle::DropdownList, [](ComboBox& c) { c.removeItem(0); }, "Bankura=01", -1},
        {ComboStyle::DropdownList, [](ComboBox& c) { c.removeItem(1); }, "Bankura=01", 0},
        {ComboStyle::DropdownList, [](ComboBox& c) { c.setText(""); }, "", -1},
        {ComboStyle::DropdownList, [](ComboBox& c) { c.setText("purulia=02"); }, "Purulia=02", 1},
        {ComboStyle::DropdownCombo, [](ComboBox& c) { c.setText("anything"); }, "anything", -1},
    };
    for (const Case& c : cases) {
        Application a;
        Form w(a, "w");
        ComboBox cmb(&w, "cmb", c.style);
        cmb.addItem("Bankura=01");
        cmb.addItem("Purulia=02");
        cmb.setListIndex(0);
        c.act(cmb);
        EXPECT_EQ(cmb.text(), c.text);
        EXPECT_EQ(cmb.listIndex(), c.listIndex);
    }
    Application a;
    Form w(a, "w");
    ComboBox list(&w, "list", ComboStyle::DropdownList);
    list.addItem("Y");
    EXPECT_THROW(list.setText("N"), PropertyError);
}

TEST_F(EventsTest, CharactersWithoutAKeyStillArriveAsKeyPress) {
    robot.type(f->txtA, "B\xC3\xA9");  // "Bé"
    EXPECT_EQ(f->txtA.text(), "B\xC3\xA9");
    EXPECT_EQ(only("txtA.KeyDown").size(), 1u);
    // The character of two bytes arrives as one code point, 233, and has no KeyDown before it.
    EXPECT_EQ(only("txtA.KeyPress"), (Log{"txtA.KeyPress 66", "txtA.KeyPress 233"}));
    EXPECT_EQ(only("txtA.Change").size(), 2u);  // never half a character
}

// Typing beyond ASCII, one character a key: KeyAscii is the code point, the limit counts
// characters, Backspace, Delete and the arrows take whole characters; a handler may swallow or
// change a code point.
TEST_F(EventsTest, CharactersOfSeveralBytesAreTypedEditedAndCountedWhole) {
    const std::string e = "\xC3\xA9", ka = "\xE0\xA6\x95";  // é, ক
    // A maxLength of 0 means no limit, an empty then means no further keys, and empty keyPresses
    // are not compared. With a limit of 3, the letters of one, two and three bytes all fit, though
    // they take 6 bytes; the "x" after them still runs KeyPress (120) before it is refused. In the
    // last case the third Backspace meets an empty box and does nothing.
    struct Case {
        std::string typed;
        int maxLength;
        std::function<void()> then;
        std::string text;
        Log keyPresses;
    };
    const Case cases[] = {
        {e, 0, nullptr, e, {"txtA.KeyPress 233"}},
        {ka, 0, nullptr, ka, {"txtA.KeyPress 2453"}},
        {"a" + e + ka + "x", 3, nullptr, "a" + e + ka,
         {"txtA.KeyPress 97", "txtA.KeyPress 233", "txtA.KeyPress 2453", "txtA.KeyPress 120"}},
        {"a" + e + ka, 3, [this] { robot.press(vbKeyBack); }, "a" + e, {}},
        {"a" + e + ka, 3, [this] { robot.press(vbKeyBack); robot.keys("b"); }, "a" + e + "b", {}},
        {"a" + e + ka, 0, [this] { robot.press(vbKeyLeft); robot.press(vbKeyLeft); robot.press(vbKeyDelete); },
         "a" + ka, {}},
        {"a" + e + ka, 0, [this] { robot.press(vbKeyLeft); robot.keys("-"); }, "a" + e + "-" + ka, {}},
        {ka + e, 0, [this] { robot.press(vbKeyBack); robot.press(vbKeyBack); robot.press(vbKeyBack); }, "", {}},
    };
    for (const Case& c : cases) {
        f->txtA.setText("");
        f->txtA.maxLength = c.maxLength;
        robot.type(f->txtA, c.typed);
        if (c.then) c.then();
        EXPECT_EQ(f->txtA.text(), c.text) << c.typed;
        if (!c.keyPresses.empty()) {
            EXPECT_EQ(only("txtA.KeyPress"), c.keyPresses) << c.typed;
        }
        // Cleared after each case, since the next one compares the complete list of KeyPress
        // entries.
        f->log.clear();
    }

    f->txtA.maxLength = 0;
    f->txtA.setText("");
    // The new code point may need more bytes than the typed one: 233 takes two and 0x995 three.
    // The second character, 252, is dropped, and 'z', 122, passes unchanged.
    f->txtA.KeyPress = [](int& k) {
        if (k == 233) k = 0x995;  // é becomes ক
        else if (k >= 128) k = 0;
    };
    robot.type(f->txtA, e + "\xC3\xBC" + "z");  // é ü z
    EXPECT_EQ(f->txtA.text(), ka + "z");

    ComboBox& cmb = f->cmbList;
    // Set first, because a list of the DropdownList style takes no text that is not among its
    // items.
    cmb.style = ComboStyle::DropdownCombo;
    robot.type(cmb, "a" + ka);
    EXPECT_EQ(cmb.text(), "a" + ka);
    robot.press(vbKeyBack);
    EXPECT_EQ(cmb.text(), "a");

    EXPECT_THROW(robot.type(f->txtA, "\xC3"), ScriptError);  // half a character is no key
}

TEST_F(EventsTest, APickFindsItsItemAfterTheFocusMoveRefilledTheList) {
    // The item exists only once this handler has run, so pick() has to move the focus first and
    // search afterwards; a position found earlier would belong to the old list.
    f->txtA.LostFocus = [this] {
        f->cmbList.clear();
        f->cmbList.addItem("Onda=01");
    };
    robot.focus(f->txtA);
    robot.pick(f->cmbList, "Onda=01");
    EXPECT_EQ(f->cmbList.text(), "Onda=01");
}

TEST_F(EventsTest, PickingAnItemFocusesTheListAndClicks) {
    // Sorting is switched on before the items go in: "Bankura=01" is added second but stands
    // first, which is why the pick gives index 1.
    f->cmbList.sorted = true;
    f->cmbList.addItem("Purulia=02");
    f->cmbList.addItem("Bankura=01");
    robot.focus(f->txtA);
    f->log.clear();
    robot.pick(f->cmbList, "Purulia=02");
    EXPECT_EQ(f->cmbList.listIndex(), 1);
    EXPECT_EQ(f->cmbList.text(), "Purulia=02");
    EXPECT_EQ(f->log.back(), "cmbList.Click");
    EXPECT_EQ(f->log.front(), "txtA.Validate");
}

TEST_F(EventsTest, AWindowIsCreatedByAPropertyReadLoadedOnceAndBroughtForward) {
    // A new Application is needed because the fixture's has created its window already. find()
    // only looks and gives nullptr, while form() creates what is missing.
    Application a;
    a.registerWindow<frmTest>("frmTest");
    a.registerWindow<frmDialog>("frmDialog");
    EXPECT_EQ(a.find("frmTest"), nullptr);
    auto& w = a.form<frmTest>();  // reading it creates and loads it, hidden
    EXPECT_EQ(w.loads, 1);
    EXPECT_FALSE(w.visible());
    w.show();
    a.form("frmDialog").show();
    EXPECT_EQ(a.activeForm()->name(), "frmDialog");
    a.form("frmTest").show();
    EXPECT_EQ(w.loads, 1);
    EXPECT_EQ(a.activeForm(), &w);
    EXPECT_TRUE(a.running());
}

TEST_F(EventsTest, UnloadInItsOwnHandlerEndsTheWindowAndTheRunWhenItIsTheLast) {
    // The window unloads while its own Click is still running, so it has to last until the handler
    // returns. By the time click() is back it is gone, and with no window left the run has ended.
    f->cmdCancel.Click = [this] { f->unload(); };
    robot.click(f->cmdCancel);
    EXPECT_EQ(app.find("frmTest"), nullptr);
    EXPECT_FALSE(app.running());
    auto& again = app.form<frmTest>();  // a new instance, loaded afresh
    EXPECT_EQ(again.loads, 1);
}

TEST_F(EventsTest, UnloadCanBeCancelled) {
    // Only a close through the window's own menu, which robot.close() stands for, is refused.
    // unload() by code comes with another mode, so the same handler lets it through.
    f->QueryUnload = [](bool& cancel, int mode) { cancel = mode == vbFormControlMenu; };
    robot.close(*f);
    EXPECT_NE(app.find("frmTest"), nullptr);
    EXPECT_TRUE(f->unload());
    app.settle();
    EXPECT_EQ(app.find("frmTest"), nullptr);
}

TEST_F(EventsTest, AModalWindowReturnsToItsCallerAfterTheScriptClosesIt) {
    std::string got;
    // showModal() does not return until the dialog is closed; the script queued below runs inside
    // that call. The dialog's object has to outlive its closing, because answer is read
    // afterwards, but it is gone once click() returns.
    f->cmdOK.Click = [&] {
        f->log.push_back("before");
        auto& d = app.form<frmDialog>();
        d.showModal();
        got = d.answer;
        f->log.push_back("after");
    };
    robot.onModal("frmDialog", [&] {
        auto& d = app.form<frmDialog>();
        EXPECT_EQ(app.activeForm(), &d);
        EXPECT_THROW(robot.type(f->txtA, "x"), ScriptError) << "the caller is behind the modal";
        robot.type(d.txtValue, "0042");
        robot.click(d.cmdOK);
    });
    robot.click(f->cmdOK);
    EXPECT_EQ(got, "0042");
    EXPECT_EQ(only("after").size(), 1u);
    EXPECT_EQ(app.find("frmDialog"), nullptr);
    EXPECT_EQ(app.activeForm(), f);
}

TEST_F(EventsTest, AModalWindowWithoutScriptOrLeftOpenFailsTheTest) {
    f->cmdOK.Click = [&] { app.form<frmDialog>().showModal(); };
    // A ScriptError passes through the handler to the test and does not become a message box as
    // other exceptions do. The second attempt has a script, but one that leaves the dialog open,
    // which fails in the same way.
    EXPECT_THROW(robot.click(f->cmdOK), ScriptError);
    robot.onModal("frmDialog", [] {});
    EXPECT_THROW(robot.press(vbKeyReturn), ScriptError);
    EXPECT_TRUE(app.messages().empty());
}

TEST_F(EventsTest, TimersTickOnTheAdvancedClockOnly) {
    int ticks = 0;
    f->Timer1.Tick = [&] { ++ticks; };
    app.settle();
    EXPECT_EQ(ticks, 0);
    // The interval is 50 ms. 49 gives no tick, 1 more gives the first, and another 100 gives two.
    // Settling moves no time, and neither does setting the clock later on count as time passed:
    // only the 1000 ms after it add ticks, 20 of them.
    robot.advance(49);
    EXPECT_EQ(ticks, 0);
    robot.advance(1);
    EXPECT_EQ(ticks, 1);
    robot.advance(100);
    EXPECT_EQ(ticks, 3);
    f->Timer1.enabled = false;
    robot.advance(500);
    EXPECT_EQ(ticks, 3);
    f->Timer1.enabled = true;
    app.setClock(DateTime{2008, 1, 2, 10, 0, 0});
    robot.advance(1000);  // rearmed from the new time: 50, 100, ... 1000 ms past it
    EXPECT_EQ(ticks, 3 + 20);
    EXPECT_EQ(app.now(), (DateTime{2008, 1, 2, 10, 0, 1}));
}

TEST_F(EventsTest, AThrowingHandlerGivesOneMessageBoxAndLeavesTheWindowUsable) {
    int rollbacks = 0;
    app.onFailure = [&] { ++rollbacks; };
    f->cmdOK.Click = [] { throw std::runtime_error("no such table: GPX"); };
    // The exception ends at the application: click() returns normally, onFailure runs once, and
    // the text is shown under the application's title.
    robot.click(f->cmdOK);
    ASSERT_EQ(app.messages().size(), 1u);
    EXPECT_EQ(app.messages()[0].text, "no such table: GPX");
    EXPECT_EQ(app.messages()[0].title, "Tarvelon");
    EXPECT_EQ(app.messages()[0].icon, vbCritical);
    EXPECT_EQ(app.messages()[0].buttons, vbOKOnly);
    EXPECT_EQ(rollbacks, 1);
    robot.type(f->txtA, "still");
    EXPECT_EQ(f->txtA.text(), "still");
    robot.click(f->cmdOK);
    EXPECT_EQ(app.messages().size(), 2u);
    EXPECT_TRUE(app.running());
}

TEST_F(EventsTest, ANestedHandlersFailureGoesToTheHandlerThatCausedIt) {
    f->txtA.Change = [] { throw std::runtime_error("inner"); };
    std::string caught;
    f->cmdOK.Click = [&] {
        // The exception travels through setText() into the handler that called it. A box would
        // appear only if it left the outermost handler too.
        try {
            f->txtA.setText("x");
        } catch (const std::exception& e) {
            caught = e.what();
        }
    };
    robot.click(f->cmdOK);
    EXPECT_EQ(caught, "inner");
    EXPECT_TRUE(app.messages().empty());
}

TEST_F(EventsTest, MessageBoxesAnswerFromTheQueueElseTheirDefaultButton) {
    std::vector<int> answers;
    f->cmdOK.Click = [&] {
        answers.push_back(f->msgBox("Save?", vbYesNo + vbQuestion, "Confirm"));
        answers.push_back(f->msgBox("Again?", vbYesNo + vbDefaultButton2));
        answers.push_back(f->msgBox("Done", vbInformation, ""));
    };
    // One answer for three boxes: the first takes it, the second falls back on its second button,
    // No, and the third on OK. A title left out becomes the application's, but an empty one stays
    // empty.
    robot.answer(vbNo);
    robot.click(f->cmdOK);
    EXPECT_EQ(answers, (std::vector<int>{vbNo, vbNo, vbOK}));
    const auto& m = app.messages();
    ASSERT_EQ(m.size(), 3u);
    EXPECT_EQ(m[0].title, "Confirm");
    EXPECT_EQ(m[0].icon, vbQuestion);
    EXPECT_EQ(m[0].buttons, vbYesNo);
    EXPECT_EQ(m[1].title, "Tarvelon");
    EXPECT_EQ(m[2].title, "");
    EXPECT_EQ(m[2].window, "frmTest");
    robot.answer(vbYes);
    f->cmdOK.Click = [&] { f->msgBox("OK only"); };
    EXPECT_THROW(robot.click(f->cmdOK), ScriptError) << "an answer the box does not offer";
}

TEST_F(EventsTest, HiddenMenuItemsCannotBeChosen) {
    // The children are declared after their parent, so they are destroyed before it.
    MenuItem mnuMaster(f, "mnuMaster", "Master");
    MenuItem mnuStatus(&mnuMaster, "mnuStatus", "Status");
    MenuItem mnuDistrict(&mnuMaster, "mnuDistrict", "District");
    mnuStatus.visible = false;
    int chosen = 0;
    mnuDistrict.Click = [&] { ++chosen; };
    EXPECT_EQ(f->findMenu("mnuDistrict"), &mnuDistrict);
    robot.choose(mnuDistrict);
    EXPECT_EQ(chosen, 1);
    EXPECT_THROW(robot.choose(mnuStatus), ScriptError);
    // The item itself is still enabled and visible; a disabled parent is enough to put it out of
    // reach.
    mnuMaster.enabled = false;
    EXPECT_THROW(robot.choose(mnuDistrict), ScriptError);
}

TEST_F(EventsTest, EveryControlIsReadableByName) {
    f->txtA.setText("Onda");
    f->cmbList.addItem("Y");
    f->cmbList.addItem("N");
    f->cmbList.setListIndex(1);
    // Names are matched without regard to case. An unknown control or property throws, so a
    // misspelt name cannot pass for an empty value.
    Control& t = f->control("TXTA");
    EXPECT_EQ(t.text(), "Onda");
    EXPECT_EQ(t.property("Enabled"), "True");
    EXPECT_EQ(f->control("cmbList").items(), (std::vector<std::string>{"Y", "N"}));
    EXPECT_EQ(f->control("cmbList").property("ListIndex"), "1");
    EXPECT_EQ(f->control("cmdOK").text(), "OK");
    EXPECT_EQ(f->control("optNew").valueText(), "True");
    EXPECT_EQ(f->control("Timer1").property("Interval"), "50");
    EXPECT_THROW(f->control("nothing"), ScriptError);
    EXPECT_THROW(t.property("Nonsense"), ScriptError);
}

TEST(GridTest, CellsRowsAndCurrentCell) {
    Application a;
    Form w(a, "w");
    Grid g(&w, "grd");
    EXPECT_EQ(g.rows(), 2);
    EXPECT_EQ(g.cols(), 2);
    // Rows and columns count from 0, so with 4 rows the last is 3 and reading row 4 throws.
    // clear() empties the cells but keeps the size, so addItem() appends row 4, and its tabs split
    // the text into columns: "b" lands in column 1.
    g.setCols(3);
    g.setRows(4);
    g.setTextMatrix(3, 2, "x");
    g.setRow(3);
    g.setCol(2);
    EXPECT_EQ(g.text(), "x");
    EXPECT_THROW(g.textMatrix(4, 0), PropertyError);
    g.clear();
    EXPECT_EQ(g.textMatrix(3, 2), "");
    EXPECT_EQ(g.rows(), 4);
    g.addItem("a\tb\tc");
    EXPECT_EQ(g.textMatrix(4, 1), "b");
}

}  // namespace
}  // namespace velk::ui::test
