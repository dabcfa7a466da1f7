// Desktop editing, the focus cue, the drop-down and the window icon through real Qt events: the
// keys and the mouse select in text boxes and editable lists, the system clipboard serves cut,
// copy and paste, and the widgets show what the model holds.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTest>

#include "platform/qt/frontend.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

// Sends keys and mouse events to the widgets of a shown frmSample, then compares the model's
// controls with what the widgets hold.
class QtEditing : public ::testing::Test {
protected:
    void SetUp() override {
        qt::install(app);
        f.show();
        app.settle();
        // Keys go to the focus widget, and Qt has none until a window of the program is active.
        ASSERT_TRUE(QTest::qWaitForWindowActive(qt::windowOf(f)));
    }
    void TearDown() override {
        qt::uninstall(app);
        // Deferred deletes otherwise wait for an event loop; sending them here ends the widgets
        // before the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Without a focus widget the key goes to the form's window, so there is still a receiver.
    QWidget* focused() { return QApplication::focusWidget() ? QApplication::focusWidget() : qt::windowOf(f); }
    void key(Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(focused(), k, m); }
    void type(const char* text) { QTest::keyClicks(focused(), text); }

    // Runs inside the initializer of f: the QApplication and the registered samples must both
    // exist before a form is asked for.
    static ui::Application& prepared(ui::Application& a) {
        qtApp();
        registerSamples(a);
        return a;
    }
    ui::Application app;
    // Must stay declared after app, because members are initialized in declaration order and this
    // one uses app.
    frmSample& f = static_cast<frmSample&>(prepared(app).form("frmSample"));
};

TEST_F(QtEditing, KeysSelectAndTypingReplacesTheSelection) {
    auto* line = static_cast<QLineEdit*>(qt::widgetOf(f.txtName));
    QTest::mouseClick(line, Qt::LeftButton);
    type("Bankura");
    key(Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(line->selectedText(), "Bankura") << "the widget shows the model's selection";
    type("x");
    EXPECT_EQ(f.txtName.text(), "x");
    type("Onda");
    // The box holds "xOnda" with the caret at its end, so Shift+Home selects all of it and
    // Backspace leaves nothing.
    key(Qt::Key_Home, Qt::ShiftModifier);
    key(Qt::Key_Backspace);
    EXPECT_EQ(f.txtName.text(), "");
    type("Onda");
    // From caret 4 two steps left select characters 2 to 4, "da", and leave the caret at 2. The Z
    // typed next replaces them: "Onda" becomes "OnZ".
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(f.txtName.selText(), "da");
    EXPECT_EQ(line->selectedText(), "da");
    EXPECT_EQ(line->cursorPosition(), 2) << "the caret at the end the keys moved";
    type("Z");
    EXPECT_EQ(f.txtName.text(), "OnZ");
    key(Qt::Key_Home);
    key(Qt::Key_End, Qt::ShiftModifier);
    key(Qt::Key_Delete);
    EXPECT_EQ(f.txtName.text(), "");

    // The same in an editable list's text.
    auto* combo = static_cast<QComboBox*>(qt::widgetOf(f.cmbKind));
    QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
    type("Alpha=01");
    // Selects the "01" at the end of "Alpha=01", so typing 2 gives "Alpha=2".
    key(Qt::Key_Left, Qt::ShiftModifier);
    key(Qt::Key_Left, Qt::ShiftModifier);
    EXPECT_EQ(combo->lineEdit()->selectedText(), "01");
    type("2");
    EXPECT_EQ(f.cmbKind.text(), "Alpha=2");
    key(Qt::Key_A, Qt::ControlModifier);
    type("B");
    EXPECT_EQ(f.cmbKind.text(), "B");
    EXPECT_EQ(combo->lineEdit()->text(), "B");
}

TEST_F(QtEditing, TheSystemClipboardServesCutCopyAndPaste) {
    QClipboard* clip = QGuiApplication::clipboard();
    QTest::mouseClick(qt::widgetOf(f.txtName), Qt::LeftButton);
    type("Bankura");
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(clip->text(), "Bankura");
    // End drops the selection left from the copy; otherwise the paste would replace the text and
    // not append to it.
    key(Qt::Key_End);
    key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(f.txtName.text(), "BankuraBankura");
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(f.txtName.text(), "");
    EXPECT_EQ(clip->text(), "BankuraBankura");
    clip->setText("Onda\nsecond line");
    key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(f.txtName.text(), "Onda") << "a one-line box takes the first line";
    // Selects the word before the caret, here the whole "Onda", which Shift+Delete then cuts to
    // the clipboard.
    key(Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
    key(Qt::Key_Delete, Qt::ShiftModifier);
    EXPECT_EQ(f.txtName.text(), "");
    EXPECT_EQ(clip->text(), "Onda");

    const auto& log = app.service<Log>().lines;
    // Searching backwards from position 0 can match only at the start of the line, so this is a
    // prefix test.
    const auto changes = std::count_if(log.begin(), log.end(), [](const std::string& l) {
        return l.rfind("txtName.Change", 0) == 0;
    });
    // The four single edits are paste, cut, paste and cut, 11 in all; copying and selecting add no
    // Change.
    EXPECT_EQ(changes, 7 + 1 + 1 + 1 + 1) << "seven letters typed, then one Change each edit";

    // A password is not copied out.
    QTest::mouseClick(qt::widgetOf(f.txtPassword), Qt::LeftButton);
    type("secret");
    key(Qt::Key_A, Qt::ControlModifier);
    key(Qt::Key_C, Qt::ControlModifier);
    // Still the word from the last cut: Ctrl+C in the password box left the clipboard as it was.
    EXPECT_EQ(clip->text(), "Onda");
}

TEST_F(QtEditing, TheMouseSelectsByDraggingAndByDoubleClick) {
    f.txtName.setText("Self Help Group");
    app.settle();
    auto* line = static_cast<QLineEdit*>(qt::widgetOf(f.txtName));
    const QFontMetrics fm(line->font());
    // Points inside the text: the caret positions found the way the widget finds them.
    auto at = [&](int chars) {
        // Tries each pixel from the left at mid-height and takes the first one that maps to the
        // wanted caret position, so the test does not depend on font widths.
        for (int x = 0; x < line->width(); ++x)
            if (line->cursorPositionAt(QPoint(x, line->height() / 2)) == chars) return QPoint(x, line->height() / 2);
        return QPoint();
    };
    // In "Self Help Group" the word Help lies between caret positions 5 and 9. The press sets the
    // anchor at 5.
    QTest::mousePress(line, Qt::LeftButton, {}, at(5));
    // In a drag no button causes the move, but the left one is held; the event is built by hand to
    // say both.
    QMouseEvent move(QEvent::MouseMove, QPointF(at(9)), line->mapToGlobal(QPointF(at(9))), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(line, &move);
    QTest::mouseRelease(line, Qt::LeftButton, {}, at(9));
    EXPECT_EQ(f.txtName.selText(), "Help");
    EXPECT_EQ(line->selectedText(), "Help");
    // Position 15 is the end of the text and the anchor is still 5, so the selection grows to
    // "Help Group".
    QTest::mouseClick(line, Qt::LeftButton, Qt::ShiftModifier, at(15));
    EXPECT_EQ(f.txtName.selText(), "Help Group") << "Shift+click reaches from the anchor";

    QTest::mouseDClick(line, Qt::LeftButton, {}, at(1));
    EXPECT_EQ(f.txtName.selText(), "Self");
    type("One");
    EXPECT_EQ(f.txtName.text(), "One Help Group");
    EXPECT_EQ(line->text(), "One Help Group");
}

// After Tab or a click the focused button, check box or option button shows the focus frame.
TEST_F(QtEditing, TheFocusedButtonShowsTheFocusFrame) {
    for (ui::Control* c : std::initializer_list<ui::Control*>{&f.cmdOK, &f.chkActive, &f.optB}) {
        SCOPED_TRACE(c->name());
        QWidget* w = qt::widgetOf(*c);
        // Moves the focus away first, so the picture taken next shows the control without it.
        f.txtName.setFocus();
        app.settle();
        const QImage without = w->grab().toImage();
        c->setFocus();
        app.settle();
        ASSERT_EQ(QApplication::focusWidget(), w);
        QStyleOption opt;
        opt.initFrom(w);
        EXPECT_TRUE(opt.state & QStyle::State_HasFocus);
        // Qt sets this flag by itself after keyboard focus changes, but here the focus comes from
        // the model, so the flag needs its own check.
        EXPECT_TRUE(opt.state & QStyle::State_KeyboardFocusChange) << "the style draws the frame";
        EXPECT_NE(w->grab().toImage(), without) << "the focused control looks different";
    }
    // Tab onto the default button, as before a save by Enter.
    f.cmdCancel.setFocus();
    app.settle();
    // Qt reports Shift+Tab as Key_Backtab with Shift held, so the test sends it in that form.
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(f.activeControl(), &f.cmdOK);
    QStyleOption opt;
    opt.initFrom(qt::widgetOf(f.cmdOK));
    EXPECT_TRUE((opt.state & QStyle::State_HasFocus) && (opt.state & QStyle::State_KeyboardFocusChange));
}

// A list's drop-down is as wide as its longest item; after its text was cleared it opens with
// no item highlighted.
TEST_F(QtEditing, TheDropDownShowsItsItemsWholeAndNoStaleHighlight) {
    const std::string longItem = "GRAM UNNAYAN SAMITI OF THE EASTERN BLOCK=01SHPI1";
    f.cmbKind.addItem(longItem);
    // Makes a choice first, so that the list has an earlier highlight to lose when it is opened
    // again below.
    f.cmbKind.setListIndex(3);
    app.settle();
    auto* combo = static_cast<QComboBox*>(qt::widgetOf(f.cmbKind));
    combo->showPopup();
    ASSERT_TRUE(waitFor([&] { return combo->view()->isVisible(); }));
    // Measured in the list view's own font, since that is what draws the items.
    const int needed = combo->view()->fontMetrics().horizontalAdvance(QString::fromStdString(longItem));
    // Guards the next check: if the box were already this wide, a drop-down merely as wide as the
    // box would pass.
    EXPECT_GT(needed, combo->width()) << "the item is wider than its box";
    EXPECT_GE(combo->view()->viewport()->width(), needed) << "the drop-down shows it whole";
    combo->hidePopup();
    // The second opening must be a new one; while the first popup is still visible, the wait after
    // it would succeed at once.
    ASSERT_TRUE(waitFor([&] { return !combo->view()->isVisible(); }));

    f.cmbKind.setText("");  // as the window's clearing after a save
    app.settle();
    combo->showPopup();
    ASSERT_TRUE(waitFor([&] { return combo->view()->isVisible(); }));
    EXPECT_FALSE(combo->view()->currentIndex().isValid()) << "no highlight from the earlier choice";
    combo->hidePopup();
}

// The arrows move round a frame's option buttons and select them, with the robot's events;
// the radio buttons' own arrow handling does not act besides.
TEST_F(QtEditing, ArrowsMoveRoundTheOptionButtonsAsTheRobotsKeysDo) {
    // One arrow key as both sides take it: the Qt key for the widgets, the code for the robot. The
    // target is a member pointer, so one table serves two separate forms.
    struct Step {
        Qt::Key key;
        int code;
        ui::OptionButton frmSample::*to;
    };
    // From optA with two buttons in the group, every arrow lands on the other one: B, A, B, A, B.
    const Step steps[] = {
        {Qt::Key_Down, vbKeyDown, &frmSample::optB},
        {Qt::Key_Down, vbKeyDown, &frmSample::optA},  // wraps round
        {Qt::Key_Left, vbKeyLeft, &frmSample::optB},
        {Qt::Key_Right, vbKeyRight, &frmSample::optA},
        {Qt::Key_Up, vbKeyUp, &frmSample::optB},
    };
    // A second application with no front end installed; its log of the same steps is the reference
    // for the widgets' run.
    ui::Application headless;
    registerSamples(headless);
    ui::Robot r(headless);
    auto& h = static_cast<frmSample&>(headless.form("frmSample"));
    h.show();
    r.click(h.optA);
    // Drops the events of showing and clicking, so only those of the arrows are compared; the
    // widgets' log is cleared at the same point.
    headless.service<Log>().lines.clear();
    for (const Step& s : steps) r.press(s.code);
    const std::vector<std::string> expected = headless.service<Log>().lines;
    EXPECT_EQ(h.activeControl(), &h.optB);

    // A reference, not a copy, so the comparison after the loop sees the lines the keys add.
    auto& log = app.service<Log>().lines;
    auto* a = static_cast<QRadioButton*>(qt::widgetOf(f.optA));
    auto* b = static_cast<QRadioButton*>(qt::widgetOf(f.optB));
    QTest::mouseClick(a, Qt::LeftButton);
    ASSERT_EQ(f.activeControl(), &f.optA);
    log.clear();
    for (const Step& s : steps) {
        key(s.key);
        ui::OptionButton& to = f.*s.to;
        SCOPED_TRACE(to.name());
        EXPECT_EQ(f.activeControl(), &to);
        // If the radio button also moved by itself, a second step among two buttons would come
        // back to where it began.
        EXPECT_EQ(QApplication::focusWidget(), qt::widgetOf(to)) << "Qt's focus follows";
        EXPECT_TRUE(to.value());
        EXPECT_EQ(a->isChecked(), f.optA.value());
        EXPECT_EQ(b->isChecked(), f.optB.value());
        EXPECT_NE(a->isChecked(), b->isChecked()) << "one of the group checked";
    }
    // Compares the events in order as well as the end state, so a doubled or missing event fails
    // even when the right button ends up selected.
    EXPECT_EQ(log, expected);
    key(Qt::Key_Tab);
    EXPECT_EQ(f.activeControl(), &f.lstItems) << "Tab leaves the group";
    key(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(f.activeControl(), &f.optB) << "and comes back at its selected button";
}

// Every window carries the program's icon, not the toolkit's.
TEST_F(QtEditing, EveryWindowCarriesTheProgramsIcon) {
    const QIcon program = QApplication::windowIcon();
    ASSERT_FALSE(program.isNull());
    // QIcon has no equality operator, so the icons are compared as images drawn at one size.
    const QImage expected = program.pixmap(32).toImage();
    EXPECT_EQ(qt::windowOf(f)->windowIcon().pixmap(32).toImage(), expected);
    auto& child = app.form("frmChildTwo");
    auto& frame = app.form("mdiSample");
    frame.show();
    child.show();
    app.settle();
    ASSERT_NE(qt::windowOf(child), nullptr);
    // The child's window is a sub-window inside the frame, not a top-level one, so its icon is
    // checked separately.
    EXPECT_NE(qobject_cast<QMdiSubWindow*>(qt::windowOf(child)), nullptr);
    EXPECT_EQ(qt::windowOf(child)->windowIcon().pixmap(32).toImage(), expected);
    EXPECT_EQ(qt::windowOf(frame)->windowIcon().pixmap(32).toImage(), expected);
}

}  // namespace
}  // namespace velk::qtsample
