/*
 * Checks where the focus goes by Tab, arrows, mouse and code, and which events the move runs on
 * the way. The full order is Validate and LostFocus on the control being left, then GotFocus on
 * the new one, then Click where the move also chooses or presses something; a handler early in
 * that chain can stop the rest. Most tests are tables of cases, and those whose handlers would
 * disturb later cases open a new window for each. Logs are cleared just before the step under
 * test, after the focus has been put in place.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "test_windows.h"

namespace velk::ui::test {
namespace {

class FocusTest : public ::testing::Test {
protected:
    FocusTest() { f->log.clear(); }
    // Holds the application, the robot and the open window. The members below refer into it, so it
    // has to stay declared before them.
    Opened o;
    Application& app = o.app;
    Robot& robot = o.robot;
    frmTest* f = &o.w;
};

TEST_F(FocusTest, OpeningFocusesTheFirstControlAndSelectsAnOptionButton) {
    // Built by hand because the fixture's window is open already, and the point here is the log
    // between creating and showing.
    Application a;
    a.registerWindow<frmTest>("frmTest");
    auto& w = a.form<frmTest>();
    EXPECT_EQ(w.log, Log{}) << "Load runs before any focus";
    w.show();
    EXPECT_EQ(w.log, (Log{"optNew.GotFocus", "optNew.Click"}));
    EXPECT_TRUE(w.optNew.value());
    EXPECT_EQ(w.activeControl(), &w.optNew);
}

TEST_F(FocusTest, TabAndShiftTabFollowTabOrderOverUsableControls) {
    // optExtSelected sets which button of the group is chosen before the move, since Tab enters a
    // group at its chosen button: back from txtA leads to optNew or to optExt on that alone.
    struct Case {
        const char* from;
        bool optExtSelected;
        bool backwards;
        const char* to;
    };
    const Case cases[] = {
        {"optNew", false, false, "txtA"},     // the other option of the group is no stop
        {"txtA", false, false, "txtD"},       // disabled txtB, hidden txtC skipped
        {"txtD", false, false, "SSTab1"},     // txtE in a disabled frame skipped
        {"SSTab1", false, false, "txtP0"},    // the current page's control
        {"txtP0", false, false, "cmbList"},   // txtP1's page is not current
        {"cmdCancel", false, false, "optNew"},  // wraps round
        {"txtA", false, true, "optNew"},      // back to the selected option
        {"txtA", true, true, "optExt"},
        {"cmdCancel", true, false, "optExt"},
        {"optNew", false, true, "cmdCancel"},
    };
    for (const Case& c : cases) {
        // The cases share one window, so the choice is made anew each time. Choosing one button
        // clears the other.
        if (c.optExtSelected) f->optExt.setValue(true);
        else f->optNew.setValue(true);
        robot.focus(f->control(c.from));
        if (c.backwards) robot.shiftTab();
        else robot.tab();
        // Stops the test here if nothing has the focus, as the next line reads through the
        // pointer.
        ASSERT_NE(f->activeControl(), nullptr);
        EXPECT_EQ(f->activeControl()->name(), c.to)
            << "from " << c.from << (c.backwards ? " Shift+Tab" : " Tab");
    }
}

TEST_F(FocusTest, FocusMovesRunValidateLostFocusGotFocusAndValidateMayCancel) {
    // The cases show who decides. A Validate that sets cancel ends the move before LostFocus,
    // while one that only shows a message box does not hold it up. Whether Validate runs at all
    // depends on causesValidation of the control being entered, txtD, not of the one being left.
    struct Case {
        const char* name;
        std::function<void(frmTest&)> arrange;
        Log expected;
        const char* endsOn;
        size_t messages;
    };
    const Case cases[] = {
        {"plain move", [](frmTest&) {},
         {"txtA.Validate", "txtA.LostFocus", "txtD.GotFocus"}, "txtD", 0},
        {"cancelled", [](frmTest& w) {
             // This takes the place of the logging handler, so it has to write the log entry
             // itself.
             w.txtA.Validate = [&w](bool& cancel) { w.log.push_back("txtA.Validate"); cancel = true; };
         },
         {"txtA.Validate"}, "txtA", 0},
        {"warning only", [](frmTest& w) {
             w.txtA.Validate = [&w](bool&) { w.log.push_back("txtA.Validate"); w.msgBox("check it"); };
         },
         {"txtA.Validate", "txtA.LostFocus", "txtD.GotFocus"}, "txtD", 1},
        {"target does not cause validation", [](frmTest& w) { w.txtD.causesValidation = false; },
         {"txtA.LostFocus", "txtD.GotFocus"}, "txtD", 0},
    };
    for (const Case& c : cases) {
        Opened o;
        auto& a = o.app;
        auto& r = o.robot;
        auto& w = o.w;
        c.arrange(w);
        // The window opens with the focus on another control, so this first move logs events of
        // its own, which the next line removes.
        r.focus(w.txtA);
        w.log.clear();
        r.focus(w.txtD);
        EXPECT_EQ(w.log, c.expected) << c.name;
        EXPECT_EQ(w.activeControl()->name(), c.endsOn) << c.name;
        EXPECT_EQ(a.messages().size(), c.messages) << c.name;
    }
}

TEST_F(FocusTest, ButtonClickFollowsFocusUnlessLostFocusDisabledOrHidItOrValidateCancelled) {
    // LostFocus runs after the mouse press has begun the focus move and before the button clicks,
    // so what it does to the button or the focus decides whether the click still happens. A
    // message box alone does not lose it.
    struct Case {
        const char* name;
        std::function<void(frmTest&)> lostFocus;
        bool cancelValidate;
        bool clicked;
    };
    const Case cases[] = {
        {"nothing in the way", [](frmTest&) {}, false, true},
        {"LostFocus shows a message box", [](frmTest& w) { w.msgBox("Wrong Value", vbCritical); }, false, true},
        {"LostFocus disables the button", [](frmTest& w) { w.cmdOK.enabled = false; }, false, false},
        {"LostFocus hides the button", [](frmTest& w) { w.cmdOK.visible = false; }, false, false},
        {"LostFocus takes the focus back", [](frmTest& w) { w.txtA.setFocus(); }, false, false},
        {"Validate cancels", [](frmTest&) {}, true, false},
    };
    for (const Case& c : cases) {
        Opened o;
        auto& r = o.robot;
        auto& w = o.w;
        r.focus(w.txtA);
        // Set only once txtA has the focus, so that it runs for the click alone. The effect is
        // held by reference to the case, which outlives this window.
        w.txtA.LostFocus = [&w, &c] { w.log.push_back("txtA.LostFocus"); c.lostFocus(w); };
        w.txtA.Validate = [&c](bool& cancel) { cancel = c.cancelValidate; };
        w.log.clear();
        r.click(w.cmdOK);
        const bool clicked = std::find(w.log.begin(), w.log.end(), "cmdOK.Click") != w.log.end();
        EXPECT_EQ(clicked, c.clicked) << c.name;
        if (c.clicked) {
            EXPECT_EQ(w.log.back(), "cmdOK.Click") << c.name;
        }
    }
}

TEST_F(FocusTest, EnterAndEscPressDefaultAndCancelButtonsUnlessSwallowed) {
    // The key reaches the buttons only after the handlers have seen it, and a handler that sets it
    // to 0 keeps it from them. Enter on a focused button presses that button and not the default
    // one. If the default button is disabled, Enter presses nothing.
    struct Case {
        const char* name;
        const char* focus;
        int key;
        std::function<void(frmTest&)> arrange;
        const char* clicked;  // nullptr: none
    };
    const Case cases[] = {
        {"Enter in a box", "txtA", vbKeyReturn, [](frmTest&) {}, "cmdOK"},
        {"Esc in a box", "txtA", vbKeyEscape, [](frmTest&) {}, "cmdCancel"},
        {"Enter on the cancel button", "cmdCancel", vbKeyReturn, [](frmTest&) {}, "cmdCancel"},
        {"Enter swallowed by KeyPress", "txtA", vbKeyReturn,
         [](frmTest& w) { w.txtA.KeyPress = [](int& k) { if (k == vbKeyReturn) k = 0; }; }, nullptr},
        {"Esc swallowed by the window's preview", "txtA", vbKeyEscape,
         [](frmTest& w) {
             w.keyPreview = true;
             w.KeyDown = [](int& k, int) { if (k == vbKeyEscape) k = 0; };
         }, nullptr},
        {"Enter with a disabled default button", "txtA", vbKeyReturn,
         [](frmTest& w) { w.cmdOK.enabled = false; }, nullptr},
    };
    for (const Case& c : cases) {
        Opened o;
        auto& r = o.robot;
        auto& w = o.w;
        c.arrange(w);
        r.focus(w.control(c.focus));
        w.log.clear();
        r.press(c.key);
        // Only the clicks are compared, because the keys themselves may be logged too. The length
        // test in the loop keeps the subtraction from wrapping below zero on entries shorter than
        // ".Click".
        Log clicks;
        for (const auto& e : w.log)
            if (e.size() > 6 && e.substr(e.size() - 6) == ".Click") clicks.push_back(e);
        EXPECT_EQ(clicks, c.clicked ? Log{std::string(c.clicked) + ".Click"} : Log{}) << c.name;
        EXPECT_EQ(w.activeControl()->name(), c.focus) << c.name << ": the focus stays";
    }
}

TEST_F(FocusTest, AnOptionButtonReceivingTheFocusIsSelectedAndClicks) {
    robot.focus(f->txtA);
    f->log.clear();
    robot.focus(f->optExt);
    EXPECT_TRUE(f->optExt.value());
    EXPECT_FALSE(f->optNew.value());
    EXPECT_EQ(f->log, (Log{"txtA.Validate", "txtA.LostFocus", "optExt.GotFocus", "optExt.Click"}));
    f->log.clear();
    robot.click(f->optExt);  // already focused and selected: one more Click
    EXPECT_EQ(f->log, Log{"optExt.Click"});
}

// Two groups of option buttons: three in a frame, two on the window itself.
class frmOptions : public Form {
public:
    explicit frmOptions(Application& app) : Form(app, "frmOptions", FormKind::Separate) {
        // The container makes the group: these three form one in the frame, while optX and optY
        // stay on the window and form another.
        for (OptionButton* o : {&opt1, &opt2, &opt3}) o->in(fraKind);
        logAll(*this, log);
        // Set after logAll(), so that logAll() cannot put another handler in its place.
        opt1.KeyDown = [this](int& k, int) {
            if (swallow) k = 0;
        };
    }
    TextBox txtA{this, "txtA"};
    Frame fraKind{this, "fraKind", "Kind"};
    OptionButton opt1{this, "opt1", "One"};
    OptionButton opt2{this, "opt2", "Two"};
    OptionButton opt3{this, "opt3", "Three"};
    OptionButton optX{this, "optX", "X"};
    OptionButton optY{this, "optY", "Y"};
    TextBox txtB{this, "txtB"};
    Log log;
    bool swallow = false;
};

TEST(OptionArrows, ArrowsMoveRoundTheGroupAndSelect) {
    struct Case {
        const char* from;
        int key;
        const char* disabled;
        const char* to;
    };
    const Case cases[] = {
        {"opt1", vbKeyDown, nullptr, "opt2"},
        {"opt2", vbKeyRight, nullptr, "opt3"},
        {"opt3", vbKeyDown, nullptr, "opt1"},  // wraps round
        {"opt1", vbKeyUp, nullptr, "opt3"},
        {"opt2", vbKeyLeft, nullptr, "opt1"},
        {"opt1", vbKeyDown, "opt2", "opt3"},   // a disabled button is passed over
        {"optY", vbKeyDown, nullptr, "optX"},  // the window's own group, not the frame's
        {"opt1", vbKeyHome, nullptr, "opt1"},  // other keys leave the group alone
    };
    for (const Case& c : cases) {
        Application app;
        Robot robot{app};
        app.registerWindow<frmOptions>("frmOptions");
        auto& f = app.form<frmOptions>();
        // Done before the window is shown, so the button is out of use from the start.
        if (c.disabled) f.control(c.disabled).enabled = false;
        f.show();
        robot.focus(f.control(c.from));
        // Gives the window's group a choice of its own, so the check at the end can tell that
        // arrows in the frame left it alone. For the case that starts on optY this would move the
        // choice away, so the next line puts it back.
        f.optX.setValue(true);
        if (std::string(c.from) == "optY") f.optY.setValue(true);
        f.log.clear();
        robot.press(c.key);
        const std::string at = f.activeControl()->name();
        EXPECT_EQ(at, c.to) << c.from << " key " << c.key;
        for (OptionButton* o : {&f.opt1, &f.opt2, &f.opt3, &f.optX, &f.optY}) {
            // Buttons of the other group are skipped; within the target's group exactly the target
            // has to be chosen.
            if (o->container() != f.control(c.to).container()) continue;
            EXPECT_EQ(o->value(), o->name() == c.to) << c.from << " key " << c.key << ": " << o->name();
        }
        const std::string from = c.from, to = c.to;
        // For opt1 and Down this is opt1.Validate, opt1.LostFocus, opt2.GotFocus, opt2.Click: an
        // arrow is a full focus move that also chooses. Home moves nothing and has to log nothing.
        const Log moved{from + ".Validate", from + ".LostFocus", to + ".GotFocus", to + ".Click"};
        EXPECT_EQ(f.log, at != from ? moved : Log{}) << from << " key " << c.key;
        if (f.control(from).container() == &f.fraKind) {
            EXPECT_TRUE(f.optX.value()) << "the other group keeps its choice";
        }
    }
}

TEST(OptionArrows, TabEntersTheGroupAtTheButtonTheArrowsSelectedAndASwallowedKeyMovesNothing) {
    Application app;
    Robot robot{app};
    app.registerWindow<frmOptions>("frmOptions");
    auto& f = app.form<frmOptions>();
    f.show();
    robot.focus(f.opt1);
    // Up from the first button wraps round to opt3 and chooses it. Tab then leaves the frame's
    // group altogether, and Shift+Tab returns to opt3 because it is the chosen one.
    robot.press(vbKeyUp);
    ASSERT_EQ(f.activeControl(), &f.opt3);
    robot.tab();
    EXPECT_EQ(f.activeControl(), &f.optX) << "one stop for the group";
    robot.shiftTab();
    EXPECT_EQ(f.activeControl(), &f.opt3) << "back at the selected button";
    // Receiving the focus chooses opt1 again, so the group has a known choice before the key is
    // swallowed.
    robot.focus(f.opt1);
    f.swallow = true;
    f.log.clear();
    robot.press(vbKeyDown);
    EXPECT_EQ(f.activeControl(), &f.opt1);
    EXPECT_TRUE(f.opt1.value());
    EXPECT_EQ(f.log, Log{}) << "KeyDown set KeyCode to 0";
}

// The focus entering a group at its chosen button changes no choice, so it runs no Click;
// the mouse on that button is a click all the same.
TEST(OptionArrows, TheFocusBackOnTheChosenButtonRunsNoClickTheMouseDoes) {
    // opt2 is chosen by giving it the focus once, and the focus then goes to txtA. From there each
    // case comes back to a button that is already chosen.
    Application app;
    Robot robot{app};
    app.registerWindow<frmOptions>("frmOptions");
    auto& f = app.form<frmOptions>();
    f.show();
    robot.focus(f.opt2);
    robot.focus(f.txtA);
    struct Case {
        const char* name;
        std::function<void()> act;
        Log log;
    };
    const Case cases[] = {
        {"Tab", [&] { robot.tab(); }, {"txtA.Validate", "txtA.LostFocus", "opt2.GotFocus"}},
        {"focus", [&] { robot.focus(f.opt2); }, {"txtA.Validate", "txtA.LostFocus", "opt2.GotFocus"}},
        {"mouse", [&] { robot.click(f.opt2); }, {"txtA.Validate", "txtA.LostFocus", "opt2.GotFocus", "opt2.Click"}},
    };
    for (const Case& c : cases) {
        // Every case ends on opt2, so the focus has to be taken away again before the next.
        robot.focus(f.txtA);
        f.log.clear();
        c.act();
        EXPECT_EQ(f.activeControl(), &f.opt2) << c.name;
        EXPECT_TRUE(f.opt2.value()) << c.name;
        EXPECT_EQ(f.log, c.log) << c.name;
    }
}

TEST_F(FocusTest, ClickingATabMovesTheFocusOffTheControlThatHadIt) {
    robot.focus(f->txtP0);
    f->log.clear();
    // The box is on the page being left, so it cannot keep the focus; the tab control takes it,
    // and its Click comes last. Only the boxes of the current page can take the focus afterwards.
    robot.clickTab(f->SSTab1, 1);
    EXPECT_EQ(f->log, (Log{"txtP0.Validate", "txtP0.LostFocus", "SSTab1.GotFocus", "SSTab1.Click"}));
    EXPECT_EQ(f->SSTab1.tab(), 1);
    EXPECT_EQ(f->SSTab1.previousTab(), 0);
    EXPECT_FALSE(f->txtP0.canTakeFocus());
    EXPECT_TRUE(f->txtP1.canTakeFocus());
    EXPECT_THROW(robot.type(f->txtP0, "x"), ScriptError) << "a hidden page's box cannot be typed into";
}

TEST_F(FocusTest, TheRobotRefusesWhatAUserCannotDo) {
    // Each refusal is an exception and not a silent skip, so a script that reaches for an unusable
    // control fails at that step.
    EXPECT_THROW(robot.type(f->txtB, "x"), ScriptError);   // disabled
    EXPECT_THROW(robot.click(f->txtC), ScriptError);       // hidden
    EXPECT_THROW(robot.focus(f->txtE), ScriptError);       // in a disabled frame
    EXPECT_EQ(f->txtB.text(), "");
}

TEST_F(FocusTest, SendKeysTabMovesOnAfterTheHandler) {
    // The line break in the typed text arrives as Enter. Setting k to 0 keeps it from pressing the
    // default button, and the Tab sent from here then moves the focus past the disabled txtB and
    // the hidden txtC to txtD.
    f->txtA.KeyPress = [this](int& k) {
        if (k == vbKeyReturn) {
            k = 0;
            f->sendKeys("{TAB}");
        }
    };
    robot.type(f->txtA, "ab\n");
    EXPECT_EQ(f->activeControl(), &f->txtD);
    EXPECT_EQ(f->txtA.text(), "ab");
}

}  // namespace
}  // namespace velk::ui::test
