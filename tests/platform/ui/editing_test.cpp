// The desktop's editing in text boxes and editable lists, through the robot: selecting by
// keyboard and mouse, typing and pasting over the selection, cut/copy/paste through the
// clipboard, one Change an edit, and the rules typing obeys holding for pasted text.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

namespace velk::ui {
namespace {

// Each text box but txtPlain has one rule of its own, so a case picks the rule by picking the box.
// The Change handlers count under the control's name; the two KeyPress handlers are the window's
// own rules, which typing and pasting both have to pass.
class frmEdit : public Form {
public:
    explicit frmEdit(Application& app) : Form(app, "frmEdit", FormKind::Separate) {
        txtLimited.maxLength = 6;
        txtUpper.upperCase = true;
        txtMulti.multiLine = true;
        txtPassword.passwordChar = "*";
        txtLocked.locked = true;
        // The controls are declared below, yet they exist by now, because member initialisers run
        // before the constructor's body. Each handler holds its own copy of the name; a reference
        // to n would dangle once the loop step ends.
        for (Control* c : controls()) {
            const std::string n = c->name();
            if (c->kind() == Kind::TextBox) static_cast<TextBox*>(c)->Change = [this, n] { ++changes[n]; };
            if (c->kind() == Kind::ComboBox) static_cast<ComboBox*>(c)->Change = [this, n] { ++changes[n]; };
        }
        // The box takes digits only, as windows refuse keys in KeyPress.
        txtDigits.KeyPress = [](int& k) {
            // A k of 0 drops the character. Backspace comes through KeyPress too, so without its
            // exception it could not delete here.
            if (k != vbKeyBack && (k < '0' || k > '9')) k = 0;
        };
        // The window makes every typed letter a capital (key preview), as the group register does.
        KeyPress = [this](int& k) {
            // In ASCII a capital lies 32 below its small letter: 'o' is 111 and becomes 79, 'O'.
            if (capitals && k >= 'a' && k <= 'z') k -= 32;
        };
        keyPreview = true;
    }
    TextBox txtPlain{this, "txtPlain"};
    TextBox txtLimited{this, "txtLimited"};
    TextBox txtUpper{this, "txtUpper"};
    TextBox txtDigits{this, "txtDigits"};
    TextBox txtMulti{this, "txtMulti"};
    TextBox txtPassword{this, "txtPassword"};
    TextBox txtLocked{this, "txtLocked"};
    ComboBox cmbEdit{this, "cmbEdit"};
    std::map<std::string, int> changes;
    bool capitals = false;
};

// The order of the members matters: app first, then the robot that drives it, then w, which is
// made from app. The constructor's body runs last and shows the finished window. Google Test
// builds a new fixture for each test, so texts and counters do not pass between tests, but they do
// pass between the cases of one test.
class Editing : public ::testing::Test {
protected:
    Editing() { w.show(); }
    static frmEdit& made(Application& a) {
        a.registerWindow<frmEdit>("frmEdit");
        return a.form<frmEdit>();
    }
    Application app;
    Robot robot{app};
    frmEdit& w = made(app);

    // Puts a text into a control by code, the caret at its end, and counts changes from there.
    void start(Control& c, const std::string& text) {
        // The focus comes first because robot.press and robot.keys name no control and act on the
        // focused one.
        robot.focus(c);
        if (c.kind() == Kind::TextBox) {
            auto& t = static_cast<TextBox&>(c);
            t.setText(text);
            // size() counts bytes, which equals the number of characters only for ASCII, so keep
            // the starting texts ASCII.
            t.setSelStart(static_cast<int>(text.size()));
        } else {
            // No caret is set here: the list cases rely on setText leaving it at the end.
            static_cast<ComboBox&>(c).setText(text);
        }
        // Setting a text by code fires Change as well, so the counters are cleared last.
        w.changes.clear();
    }
    // Anything that is not a TextBox is taken for a ComboBox by an unchecked cast, here, in the
    // next two helpers and in start(), so pass no other kind.
    static int selStart(Control& c) {
        return c.kind() == Kind::TextBox ? static_cast<TextBox&>(c).selStart() : static_cast<ComboBox&>(c).selStart();
    }
    static int caret(Control& c) {
        return c.kind() == Kind::TextBox ? static_cast<TextBox&>(c).caret() : static_cast<ComboBox&>(c).caret();
    }
    static std::string selText(Control& c) {
        return c.kind() == Kind::TextBox ? static_cast<TextBox&>(c).selText() : static_cast<ComboBox&>(c).selText();
    }
};

// One key (a code and its shift) or a typed text.
struct Key {
    // A typed text wins: when it is set, code and shift are ignored.
    int code = 0, shift = 0;
    const char* typed = nullptr;
};
Key k(int code, int shift = 0) { return {code, shift, nullptr}; }
Key t(const char* typed) { return {0, 0, typed}; }

constexpr int S = vbShiftMask, C = vbCtrlMask;

TEST_F(Editing, KeysSelectAndEditsReplaceTheSelection) {
    // Positions count from 0 and a line break takes two. In the last case the caret starts at 6;
    // Home takes it to 4, Shift+Left over the whole break to 2, and Backspace removes both
    // characters in one Change. The counts are of edits, not keys: "Hura" over a selected text
    // gives four, as its first letter removes the selection and goes in at one stroke.
    struct Case {
        const char* what;
        Control* box;
        std::string before;
        std::vector<Key> keys;
        std::string after, selected;
        int caret, changes;
    } cases[] = {
        {"Ctrl+A then typing replaces all", &w.txtPlain, "Bankura", {k('A', C), t("x")}, "x", "", 1, 1},
        {"Shift+Home then Backspace empties", &w.txtPlain, "Bankura", {k(vbKeyHome, S), k(vbKeyBack)}, "", "", 0, 1},
        {"Shift+Left twice then a letter", &w.txtPlain, "Bankura", {k(vbKeyLeft, S), k(vbKeyLeft, S), t("x")}, "Bankux", "", 6, 1},
        {"Shift+Left selects back", &w.txtPlain, "Onda", {k(vbKeyLeft, S), k(vbKeyLeft, S)}, "Onda", "da", 2, 0},
        {"Shift+Right after Home", &w.txtPlain, "Onda", {k(vbKeyHome), k(vbKeyRight, S)}, "Onda", "O", 1, 0},
        {"Shift+End from the middle", &w.txtPlain, "Onda", {k(vbKeyHome), k(vbKeyRight), k(vbKeyEnd, S)}, "Onda", "nda", 4, 0},
        {"Left collapses a selection to its start", &w.txtPlain, "Onda", {k('A', C), k(vbKeyLeft)}, "Onda", "", 0, 0},
        {"Right collapses it to its end", &w.txtPlain, "Onda", {k(vbKeyHome), k(vbKeyEnd, S), k(vbKeyRight)}, "Onda", "", 4, 0},
        {"Delete removes the selection", &w.txtPlain, "Onda", {k(vbKeyHome), k(vbKeyRight, S), k(vbKeyDelete)}, "nda", "", 0, 1},
        {"Delete at the caret removes one", &w.txtPlain, "Onda", {k(vbKeyHome), k(vbKeyDelete)}, "nda", "", 0, 1},
        {"Ctrl+Shift+Left selects the word", &w.txtPlain, "Onda Hura", {k(vbKeyLeft, S | C)}, "Onda Hura", "Hura", 5, 0},
        {"Ctrl+Left then typing", &w.txtPlain, "Onda Hura", {k(vbKeyLeft, C), t("X")}, "Onda XHura", "", 6, 1},
        {"typing over the selection in a full box", &w.txtLimited, "ABCDEF", {k(vbKeyLeft, S), t("Z")}, "ABCDEZ", "", 6, 1},
        {"a locked box selects but keeps its text", &w.txtLocked, "Fixed", {k('A', C), t("x"), k(vbKeyBack)}, "Fixed", "Fixed", 5, 0},
        {"a list's text: Ctrl+A then typing", &w.cmbEdit, "Onda=01", {k('A', C), t("Hura")}, "Hura", "", 4, 4},
        {"a list's text: Shift+Home then Backspace", &w.cmbEdit, "Onda=01", {k(vbKeyHome, S), k(vbKeyBack)}, "", "", 0, 1},
        {"a list's text: Shift+Left twice then a letter", &w.cmbEdit, "Onda=01", {k(vbKeyLeft, S), k(vbKeyLeft, S), t("2")}, "Onda=2", "", 6, 1},
        {"Home and End in a line of a multi-line box", &w.txtMulti, "ab\r\ncd", {k(vbKeyHome, S)}, "ab\r\ncd", "cd", 4, 0},
        {"a line break is one step", &w.txtMulti, "ab\r\ncd", {k(vbKeyHome), k(vbKeyLeft, S), k(vbKeyBack)}, "abcd", "", 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(*c.box, c.before);
        for (const Key& key : c.keys) {
            if (key.typed) robot.keys(key.typed);
            else robot.press(key.code, key.shift);
        }
        EXPECT_EQ(c.box->text(), c.after);
        EXPECT_EQ(selText(*c.box), c.selected);
        EXPECT_EQ(caret(*c.box), c.caret);
        // With a selection the start is the lower end and the caret may be at either: Shift+End
        // from 1 in "Onda" gives start 1 and caret 4, Shift+Left twice from 4 gives 2 for both.
        if (c.selected.empty()) {
            EXPECT_EQ(selStart(*c.box), c.caret);
        }
        // operator[] gives 0 for a control that has had no Change.
        EXPECT_EQ(w.changes[c.box->name()], c.changes);
    }
}

TEST_F(Editing, SelectionPropertiesReadAndReplace) {
    start(w.txtPlain, "Bankura Onda");
    // The length runs from the start, so the start is set first. Position 8 is the 'O'; only 4
    // characters follow, so the length of 40 is cut to 4.
    w.txtPlain.setSelStart(8);
    w.txtPlain.setSelLength(40);  // as far as the text goes
    EXPECT_EQ(w.txtPlain.selText(), "Onda");
    EXPECT_EQ(w.txtPlain.property("SelStart"), "8");
    EXPECT_EQ(w.txtPlain.property("SelLength"), "4");
    EXPECT_EQ(w.txtPlain.property("SelText"), "Onda");
    // The new text ends at 8 + 4 = 12, where SelStart is left, and replacing counts as a single
    // edit.
    w.txtPlain.setSelText("Hura");
    EXPECT_EQ(w.txtPlain.text(), "Bankura Hura");
    EXPECT_EQ(w.txtPlain.selStart(), 12);
    EXPECT_EQ(w.changes["txtPlain"], 1);
    EXPECT_THROW(w.txtPlain.setSelStart(-1), PropertyError);

    start(w.cmbEdit, "Onda=01");
    w.cmbEdit.setSelStart(5);
    w.cmbEdit.setSelLength(2);
    EXPECT_EQ(w.cmbEdit.property("SelText"), "01");
    w.cmbEdit.setSelText("02");
    EXPECT_EQ(w.cmbEdit.text(), "Onda=02");
    EXPECT_EQ(w.changes["cmbEdit"], 1);
}

TEST_F(Editing, TheMouseSelectsByDragAndDoubleClick) {
    start(w.txtPlain, "Self Help Group");
    int dbl = 0;
    w.txtPlain.DblClick = [&] { ++dbl; };
    // Positions lie between characters: 9 is just after "Help", 5 just before it. Dragging
    // backwards keeps 9 as the fixed end, so Shift+Left then moves the caret from 5 to 4 and takes
    // in the space.
    robot.drag(w.txtPlain, 9, 5);
    EXPECT_EQ(w.txtPlain.selText(), "Help");
    EXPECT_EQ(w.txtPlain.caret(), 5);
    robot.press(vbKeyLeft, S);  // Shift goes on from the drag's caret
    EXPECT_EQ(w.txtPlain.selText(), " Help");
    robot.dblClickText(w.txtPlain, 12);
    EXPECT_EQ(w.txtPlain.selText(), "Group");
    EXPECT_EQ(dbl, 1);
    robot.keys("Bank");
    EXPECT_EQ(w.txtPlain.text(), "Self Help Bank");
    EXPECT_EQ(w.changes["txtPlain"], 4);

    start(w.cmbEdit, "Onda GP=1");
    robot.dblClickText(w.cmbEdit, 1);
    EXPECT_EQ(w.cmbEdit.selText(), "Onda");
    robot.drag(w.cmbEdit, 8, 9);
    EXPECT_EQ(w.cmbEdit.selText(), "1");
}

TEST_F(Editing, CutCopyAndPasteGoThroughTheClipboard) {
    start(w.txtPlain, "Bankura Onda");
    robot.dblClickText(w.txtPlain, 0);
    robot.press('C', C);
    EXPECT_EQ(app.clipboardText(), "Bankura");
    EXPECT_EQ(w.changes["txtPlain"], 0) << "copying changes nothing";
    robot.press(vbKeyEnd);
    robot.press(vbKeyInsert, S);
    EXPECT_EQ(w.txtPlain.text(), "Bankura OndaBankura");
    EXPECT_EQ(w.changes["txtPlain"], 1) << "one paste, one Change";
    // From the end at 19 the caret goes back to 8, just after the space, so the two joined words
    // are selected as one.
    robot.press(vbKeyLeft, S | C);
    robot.press('X', C);
    EXPECT_EQ(w.txtPlain.text(), "Bankura ");
    EXPECT_EQ(app.clipboardText(), "OndaBankura");
    EXPECT_EQ(w.changes["txtPlain"], 2);
    robot.press('A', C);
    robot.press(vbKeyDelete, S);  // Shift+Delete cuts
    EXPECT_EQ(w.txtPlain.text(), "");
    EXPECT_EQ(app.clipboardText(), "Bankura ");
    robot.press('V', C);
    robot.press(vbKeyInsert, C);  // Ctrl+Insert copies (nothing selected: the clipboard stays)
    EXPECT_EQ(w.txtPlain.text(), "Bankura ");
    EXPECT_EQ(app.clipboardText(), "Bankura ");

    // Into a list's text, over its selection.
    start(w.cmbEdit, "Onda=01");
    robot.drag(w.cmbEdit, 0, 4);
    app.setClipboardText("Hura");
    robot.press('V', C);
    EXPECT_EQ(w.cmbEdit.text(), "Hura=01");
    EXPECT_EQ(w.changes["cmbEdit"], 1);

    // A password is never copied out; a locked box copies but takes nothing.
    start(w.txtPassword, "secret");
    // A known text goes onto the clipboard first, so that a copied or cut password would replace
    // it and show.
    app.setClipboardText("before");
    robot.press('A', C);
    robot.press('C', C);
    robot.press('X', C);
    EXPECT_EQ(app.clipboardText(), "before");
    EXPECT_EQ(w.txtPassword.text(), "secret");
    start(w.txtLocked, "Fixed");
    robot.press('A', C);
    robot.press('X', C);
    EXPECT_EQ(app.clipboardText(), "Fixed");
    EXPECT_EQ(w.txtLocked.text(), "Fixed");
    robot.press('V', C);
    EXPECT_EQ(w.txtLocked.text(), "Fixed");
}

TEST_F(Editing, PastedTextObeysTheRulesTypingObeys) {
    // In the second case each pasted character takes three bytes; two letters are there already,
    // so four of the five fit, giving 6 characters in 14 bytes. In the digits case the characters
    // pass KeyPress one by one, and a refused one is dropped without ending the paste.
    struct Case {
        const char* what;
        TextBox* box;
        std::string before, clip, after;
        bool capitals;
    } cases[] = {
        {"the maximum length takes what fits", &w.txtLimited, "AB", "CDEFGH", "ABCDEF", false},
        {"the limit counts characters", &w.txtLimited, "AB", "\xe0\xa6\x95\xe0\xa6\x96\xe0\xa6\x97\xe0\xa6\x98\xe0\xa6\x99",
         "AB\xe0\xa6\x95\xe0\xa6\x96\xe0\xa6\x97\xe0\xa6\x98", false},
        {"a full box takes nothing", &w.txtLimited, "ABCDEF", "X", "ABCDEF", false},
        {"the box's capitals", &w.txtUpper, "", "onda gp", "ONDA GP", false},
        {"the window's capitals through KeyPress", &w.txtPlain, "", "onda", "ONDA", true},
        {"characters KeyPress refuses are left out", &w.txtDigits, "", "a1b2 3", "123", false},
        {"a one-line box takes the first line", &w.txtPlain, "", "first\r\nsecond", "first", false},
        {"a multi-line box keeps the lines", &w.txtMulti, "", "first\nsecond", "first\r\nsecond", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set for every case, so that the one with capitals does not affect those after it.
        w.capitals = c.capitals;
        start(*c.box, c.before);
        app.setClipboardText(c.clip);
        robot.press('V', C);
        EXPECT_EQ(c.box->text(), c.after);
        // A paste gives one Change however many characters go in, and none when nothing fits.
        EXPECT_EQ(w.changes[c.box->name()], c.after == c.before ? 0 : 1);
    }
}

}  // namespace
}  // namespace velk::ui
