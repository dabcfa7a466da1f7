// Every window of the program on the Qt front end, driven by real Qt key events next to a second
// instance the robot drives with the same keys: Tab walks the whole tab order and Shift+Tab back,
// typing and the editing keys edit every text box, the arrows, Space, Enter, Esc and Alt with a
// button's marked letter act as they do for the robot (a date's arrows edit it on the screen). After
// each key both instances must show the same: the focused control, every control's text and
// value, the open windows and the messages; and the Qt focus widget is the binding of the
// model's focused control, every text widget shows its control's text.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cctype>
#include <optional>
#include <sstream>

#include "core/connect.h"
#include "platform/qt/frontend.h"
#include "support/harness.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

QWidget* focused() { return QApplication::focusWidget(); }

// The text a text box's or an editable list's widget shows ("" for other kinds' widgets).
std::optional<std::string> widgetText(const ui::Control& c) {
    QWidget* w = qt::widgetOf(c);
    if (auto* l = qobject_cast<QLineEdit*>(w)) return l->text().toStdString();
    if (auto* p = qobject_cast<QPlainTextEdit*>(w))  // the model's line breaks are CR LF
        return p->toPlainText().replace("\n", "\r\n").toStdString();
    if (auto* b = qobject_cast<QComboBox*>(w); b && b->isEditable()) return b->currentText().toStdString();
    return std::nullopt;
}

void seed(testing::Harness& h) {
    h.exec("insert into District (District_Code, District_Name) values ('01','Bankura')");
    h.exec("insert into Block (Block_Code, Block_Name, District_Code) values ('01','Onda','01')");
    h.exec("insert into GP (GP_Code, GP_Name, District_Code, Block_Code) values ('1','Onda GP','01','01')");
    h.connect().strDistCode = "01";
    h.connect().strDistName = "Bankura";
    h.connect().strUserName = testing::Harness::kUserFullName;
}

// What a user sees of the run: the active window and control, each open window's controls
// with their text and value, the messages shown.
std::string seen(testing::Harness& h) {
    std::ostringstream s;
    ui::Form* active = h.app().activeForm();
    s << "active " << (active ? active->name() : "-") << "."
      << (active && active->activeControl() ? active->activeControl()->name() : "-") << "\n";
    for (ui::Form* f : h.app().forms()) {
        if (f->unloaded() || !f->visible()) continue;
        s << f->name() << ":";
        for (ui::Control* c : f->controls()) {
            if (c->kind() == ui::Kind::StatusBar || c->kind() == ui::Kind::Timer) continue;  // the clock
            s << " " << c->name() << "=" << c->valueText();
            if (c->valueText() != c->text()) s << "/" << c->text();
            if (!c->usable()) s << "(x)";
        }
        s << "\n";
    }
    for (const ui::Message& m : h.messages()) s << "box " << m.text << "\n";
    return s.str();
}

// One instance: a harness with the window open, driven either with Qt key events or the robot.
struct Instance {
    bool qt;
    testing::Harness h;
    std::string window;
    std::string failure;  // a step the robot refused

    Instance(bool onQt, const std::string& name) : qt(onQt), window(name) {
        seed(h);
        if (qt) qt::install(h.app());
        if (name == "frmAdmin" || name == "frmBackUp") {  // BackUp's: its start, its password
            h.setBackupPassword("Tarvelon");
            h.startBackup();
            if (name == "frmBackUp") {
                h.robot().type(h.window("frmAdmin").control("txtAdmin"), "Tarvelon\n");
                // Whatever the keys back up lands in the run's own folder.
                auto& dir = static_cast<ui::DirList&>(h.window(name).control("Dir1"));
                h.robot().openDir(dir, h.tempDir());
            }
        } else {
            h.open(name);
        }
        if (qt && h.isOpen(name)) (void)QTest::qWaitForWindowActive(qt::windowOf(h.window(name)));
    }
    ~Instance() {
        if (qt) qt::uninstall(h.app());
    }
    ui::Form* form() { return h.isOpen(window) ? &h.window(window) : nullptr; }

    void key(Qt::Key k, int code, bool shift = false) {
        if (qt) {
            QWidget* to = focused();
            if (!to && form()) to = qt::windowOf(*form());
            if (to) QTest::keyClick(to, k, shift ? Qt::ShiftModifier : Qt::NoModifier);
            h.app().settle();
            return;
        }
        act([&] { h.robot().press(code, shift ? vbShiftMask : 0); });
    }
    void typeText(const char* text) {
        if (qt) {
            if (focused()) QTest::keyClicks(focused(), text);
            return;
        }
        act([&] { h.robot().keys(text); });
    }
    // Into a text with the mouse at its right end (the caret at the end of the text, where the
    // robot types); other controls the robot focuses.
    void focus(ui::Control& c, bool mouse = true) {
        QWidget* w = qt && mouse ? qt::widgetOf(c) : nullptr;
        if (auto* b = qobject_cast<QComboBox*>(w)) w = b->lineEdit();
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w)) {
            QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() - 4, w->height() / 2));
            h.app().settle();
        } else {
            act([&] { h.robot().focus(c); });
        }
        if (qt) waitFor([&] { return qtFocusIsOn(c); }, 1000);
    }
    void act(const std::function<void()>& step) {
        try {
            step();
        } catch (const ui::ScriptError& e) {
            failure += std::string(e.what()) + "\n";
        }
    }
    // The run's own folder differs between the instances.
    std::string state() {
        std::string s = seen(h) + failure;
        for (size_t at; (at = s.find(h.tempDir())) != std::string::npos;) s.replace(at, h.tempDir().size(), "<run>");
        return s;
    }
};

// The message boxes the Qt instance raises are answered with their default button, as the
// robot answers those it has no answer queued for.
// A modal window a key opens is closed again at once, on both instances.
struct BoxAnswerer {
    QTimer timer;
    explicit BoxAnswerer(ui::Application& app) {
        timer.setInterval(5);
        QObject::connect(&timer, &QTimer::timeout, [&app] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) {
                if (ui::Form* m = app.modalForm()) app.dispatch([m] { m->unload(); });
                return;
            }
            if (QAbstractButton* b = box->defaultButton()) b->click();
            else box->accept();
        });
        timer.start();
    }
};


// The same keys on both instances; after each, the same to see and Qt's focus where the model's is.
void compare(Instance& q, Instance& r, const std::string& step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(q.state(), r.state());
    ui::Form* f = q.form();
    if (!f || q.h.app().activeForm() != f || !f->activeControl()) return;
    ui::Control& c = *f->activeControl();
    EXPECT_TRUE(waitFor([&] { return qtFocusIsOn(c); }, 1000))
        << c.name() << " has the model's focus; Qt's is on "
        << (focused() ? focused()->metaObject()->className() : std::string("nothing"));
    for (ui::Control* t : f->controls())
        if (auto shown = widgetText(*t); shown) {
            EXPECT_EQ(*shown, t->text()) << t->name() << " shows its text";
        }
}

// The window open on both instances.
class QtKeyboardWalk : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        qtApp();
        qi.emplace(true, GetParam());
        ri.emplace(false, GetParam());
        answerer.emplace(qi->h.app());
        Instance& r = *ri;
        for (const std::string& n : r.h.app().windowNames())
            for (int i = 0; i < 3; ++i)
                r.h.robot().onModal(n, [&r, n] { r.h.app().find(n)->unload(); });
        compare(*qi, *ri, "opened");
    }
    void TearDown() override {
        answerer.reset();
        ri.reset();
        qi.reset();
    }
    std::optional<Instance> qi, ri;
    std::optional<BoxAnswerer> answerer;
};

TEST_P(QtKeyboardWalk, KeysActAsTheRobotsKeysDo) {
    Instance& q = *qi;
    Instance& r = *ri;
    ui::Form* fq = q.form();
    ui::Form* fr = r.form();
    if (!fq || !fr) return;  // a window that closes as it opens (nothing to use) is done

    const size_t n = fr->tabOrder().size() + 1;
    for (bool back : {false, true})
        for (size_t i = 0; i < n && q.form(); ++i) {
            q.key(back ? Qt::Key_Backtab : Qt::Key_Tab, vbKeyTab, back);
            r.key(back ? Qt::Key_Backtab : Qt::Key_Tab, vbKeyTab, back);
            compare(q, r, std::string(back ? "Shift+Tab " : "Tab ") + std::to_string(i));
        }

    // Typing and Backspace in each text box the walk reaches.
    if (!q.form() || r.form() != fr) return;
    for (ui::Control* c : std::vector<ui::Control*>(fr->tabOrder())) {
        if (!q.form() || r.form() != fr) break;  // its controls are gone with it
        if (c->kind() != ui::Kind::TextBox && c->kind() != ui::Kind::ComboBox) continue;
        const std::string name = c->name();  // a key may close the window and its controls
        ui::Control* cq = q.form()->find(name);
        if (!c->canTakeFocus() || !cq || !cq->canTakeFocus()) continue;
        r.focus(*c);
        q.focus(*cq);
        q.typeText("aB3cd45efG");  // past the short codes' maximum length
        r.typeText("aB3cd45efG");
        compare(q, r, name + " typed");
        const std::pair<Qt::Key, int> edits[] = {
            {Qt::Key_Backspace, vbKeyBack}, {Qt::Key_Left, vbKeyLeft}, {Qt::Key_Backspace, vbKeyBack},
            {Qt::Key_Home, vbKeyHome},      {Qt::Key_Delete, vbKeyDelete}, {Qt::Key_End, vbKeyEnd},
        };
        for (const auto& [k, code] : edits) {
            q.key(k, code);
            r.key(k, code);
            compare(q, r, name + " edited with key " + std::to_string(code));
        }
        q.typeText("7");
        r.typeText("7");
        compare(q, r, name + " typed at the end");
    }

    // Enter, Space and the arrows on each control of the order, then Esc.
    struct Key {
        Qt::Key qt;
        int code;
        const char* name;
    };
    const Key keys[] = {
        {Qt::Key_Down, vbKeyDown, "Down"},
        {Qt::Key_Up, vbKeyUp, "Up"},
        {Qt::Key_Space, vbKeySpace, "Space"},
        {Qt::Key_Return, vbKeyReturn, "Enter"},
    };
    for (const Key& k : keys) {
        if (!q.form() || r.form() != fr) break;
        for (ui::Control* c : std::vector<ui::Control*>(fr->tabOrder())) {
            if (!q.form() || r.form() != fr) break;  // its controls are gone with it
            ui::Control* cq = q.form()->find(c->name());
            if (!c->canTakeFocus() || !cq || !cq->canTakeFocus()) continue;
            r.focus(*c, false);
            q.focus(*cq, false);
            // A date is edited in its widget on the screen (the robot sets it whole): there
            // the arrow moves the date and its reverse brings it back, the model following.
            if (c->kind() == ui::Kind::DatePicker && k.code != vbKeyReturn) {
                if (k.code == vbKeySpace) continue;
                q.key(k.qt, k.code);
                auto* edit = qt::widgetOf(*cq)->findChild<QDateEdit*>();
                ASSERT_NE(edit, nullptr);
                EXPECT_EQ(edit->date().toString("dd/MM/yyyy").toStdString(), cq->text()) << "after " << k.name;
                EXPECT_NE(cq->text(), c->text()) << k.name << " moves the date";
                q.key(k.code == vbKeyDown ? Qt::Key_Up : Qt::Key_Down, 0);
                compare(q, r, c->name() + " " + k.name + " and back");
                continue;
            }
            const std::string step = c->name() + " " + k.name;  // the key may close the window
            q.key(k.qt, k.code);
            r.key(k.qt, k.code);
            compare(q, r, step);
        }
    }
    if (q.form() && r.form()) {
        q.key(Qt::Key_Escape, vbKeyEscape);
        r.key(Qt::Key_Escape, vbKeyEscape);
        compare(q, r, "Esc");
    }
}

// Alt with a button's marked letter presses it, as soon as the window is open.
TEST_P(QtKeyboardWalk, AltPressesTheMarkedButton) {
    Instance& q = *qi;
    Instance& r = *ri;
    ui::Form* fr = r.form();
    if (!q.form() || !fr) return;
    for (ui::Control* c : std::vector<ui::Control*>(fr->controls())) {
        if (!q.form() || r.form() != fr) break;  // its controls are gone with it
        if (c->kind() != ui::Kind::CommandButton) continue;
        const std::string& caption = static_cast<ui::CommandButton*>(c)->caption;
        const size_t amp = caption.find('&');
        if (amp == std::string::npos || amp + 1 >= caption.size() || !std::isalnum(static_cast<unsigned char>(caption[amp + 1])))
            continue;
        const char letter = static_cast<char>(std::toupper(static_cast<unsigned char>(caption[amp + 1])));
        if (QWidget* to = focused()) QTest::keyClick(to, static_cast<Qt::Key>(letter), Qt::AltModifier);
        q.h.app().settle();
        r.act([&] { r.h.robot().press(letter, vbAltMask); });
        compare(q, r, "Alt+" + std::string(1, letter));
    }
}

std::vector<std::string> programWindows() {
    testing::Harness h;
    std::vector<std::string> names;
    for (const std::string& n : h.app().windowNames())
        if (n != "frmProjSplash" && n != "mdiVELK") names.push_back(n);
    names.push_back("frmAdmin");
    names.push_back("frmBackUp");
    return names;
}

INSTANTIATE_TEST_SUITE_P(EveryWindow, QtKeyboardWalk, ::testing::ValuesIn(programWindows()),
                         [](const auto& info) { return info.param; });

}  // namespace
}  // namespace velk::qtsample
