/*
 * Turns scripted user actions into focus moves, keystrokes and events on the application's
 * windows. Most actions open a Step, whose destructor settles the application as the action ends,
 * then pass front and usable, which throw a ScriptError before anything is changed. Composite
 * actions such as type, retype and dblClick call the simpler ones, so the application also settles
 * between their parts. A focus move can run handlers, so the control's state is read again after
 * it: a click or choice whose focus was refused ends quietly, while type and retype throw.
 */
#include "platform/ui/robot.h"

#include <cctype>
#include <exception>
#include <type_traits>

#include "platform/ui/utf8.h"

namespace velk::ui {

namespace {

// Settles the application after every robot step, also when the step fails.
struct Step {
    Application& app;
    // Counted at construction, so that a Step opened while another exception is unwinding still
    // recognises its own success: one in flight before and one at the end means that this step did
    // not fail.
    int failing = std::uncaught_exceptions();
    // Destructors are noexcept by default; without noexcept(false) an error thrown by settle()
    // after a good step would end the program instead of reaching the script.
    ~Step() noexcept(false) {
        if (std::uncaught_exceptions() == failing) {
            app.settle();
        } else {
            // An exception that left this destructor during unwinding would call std::terminate.
            try {
                app.settle();
            } catch (...) {  // the step's own failure is the one to report
            }
        }
    }
};

}  // namespace

// All refusals come before activate(), so a refused step leaves the active window as it was. The
// form is returned for the caller's moveFocus.
Form& Robot::front(Control& c) {
    Form& f = c.form();
    if (f.unloaded()) throw ScriptError(f.name() + " has been unloaded");
    if (!f.visible()) throw ScriptError(f.name() + " is not shown");
    Form* modal = app_.modalForm();
    if (modal && modal != &f)
        throw ScriptError(f.name() + " is behind the modal window " + modal->name());
    app_.activate(f);
    return f;
}

void Robot::usable(Control& c, const char* action) {
    if (!c.usable())
        throw ScriptError(std::string("cannot ") + action + " " + c.form().name() + "." +
                          c.name() + ": it is disabled or hidden");
}

void Robot::focus(Control& c) {
    Step s{app_};
    Form& f = front(c);
    usable(c, "focus");
    if (!c.takesFocus()) throw ScriptError(c.name() + " cannot take the focus");
    // The result is dropped: the focus may stay elsewhere without an error here, and callers that
    // depend on it ask hasFocus() afterwards.
    f.moveFocus(c);
}

void Robot::type(Control& c, std::string_view text) {
    focus(c);
    // The Step inside focus() has ended by now, so this sees where the focus rests once the
    // application has settled, not just after the move.
    if (!c.hasFocus())
        throw ScriptError("cannot type into " + c.name() + ": the focus stayed on " +
                          (c.form().activeControl() ? c.form().activeControl()->name() : "nothing"));
    keys(text);
}

void Robot::retype(Control& c, std::string_view text) {
    focus(c);
    if (!c.hasFocus()) throw ScriptError("cannot type into " + c.name() + ": focus refused");
    if (c.kind() == Kind::TextBox) {
        auto& t = static_cast<TextBox&>(c);
        t.setSelStart(0);
        // The length is in bytes, not characters: "né" needs 3.
        t.setSelLength(static_cast<int>(t.text().size()));
    } else {
        // Without a selection to replace, the old text goes by one Backspace a character: "né" is
        // 3 bytes but takes 2 presses. The count is taken once, before the first press changes the
        // text.
        for (int n = utf8::count(c.text()); n > 0; --n) press(vbKeyBack);
    }
    keys(text);
}

void Robot::keys(std::string_view text) {
    // The loop has no increment because decode moves i past what it read. On a bad byte i stays,
    // so the message gives that byte and its offset; the characters before it have already been
    // typed.
    for (std::size_t i = 0; i < text.size();) {
        char32_t cp = 0;
        if (!utf8::decode(text, i, cp))
            throw ScriptError("cannot type byte " + std::to_string(static_cast<unsigned char>(text[i])) +
                              " at " + std::to_string(i) + ": it is no UTF-8 character");
        if (cp == '\t') { tab(); continue; }
        if (cp == '\n') { press(vbKeyReturn); continue; }
        // Opened after the Tab and Enter cases, since press() has a Step of its own. With one Step
        // and one activeForm() lookup a character, a key that opens or closes a window sends the
        // next ones to whichever window is active then.
        Step s{app_};
        Form* f = app_.activeForm();
        if (!f) throw ScriptError("no window takes the keys");
        typeChar(*f, cp);
    }
}

// One keystroke a character: a character beyond ASCII has no key of its own and arrives as its
// KeyPress only, with the code point as KeyAscii.
void Robot::typeChar(Form& f, char32_t ch) {
    int shift = 0;
    // The bound also protects the cast: cut to one char, U+0141 would become 0x41 and be taken for
    // the letter A.
    const int code = ch < 0x80 ? Form::keyCodeOf(static_cast<char>(ch), shift) : 0;
    f.keystroke(code, shift, static_cast<int>(ch));
}

void Robot::tab() { press(vbKeyTab); }
void Robot::shiftTab() { press(vbKeyTab, vbShiftMask); }

// A key has no target control, so neither front() nor usable() is asked; the only refusal made
// here is for want of an active window.
void Robot::press(int keyCode, int shift) {
    Step s{app_};
    Form* f = app_.activeForm();
    if (!f) throw ScriptError("no window takes the keys");
    f->pressKey(keyCode, shift);
}

void Robot::click(Control& c) {
    Step s{app_};
    Form& f = front(c);
    usable(c, "click");
    switch (c.kind()) {
    // These kinds get their Click with the focus left where it is, so the control that has it sees
    // no Validate or LostFocus.
    case Kind::Label:
    case Kind::Frame:
    case Kind::Picture:
    case Kind::StatusBar:
    case Kind::ProgressBar:
        c.fire(c.Click);
        return;
    case Kind::Timer:
        throw ScriptError("a timer cannot be clicked");
    case Kind::OptionButton: {
        auto& o = static_cast<OptionButton&>(c);
        if (!o.hasFocus()) {
            // The focus selects it and runs its Click; a button already chosen gets the Click
            // of the mouse itself, as when it had the focus.
            const bool chosen = o.value();
            // The old value has to be read before the move, which may itself select the button: if
            // it was not chosen, its Click has already run, and firing here would give a second
            // one. A handler may also have sent the focus on, hence the hasFocus() test.
            if (f.moveFocus(o) && chosen && o.hasFocus()) o.fire(o.Click);
            return;
        }
        if (!o.value()) o.setValue(true);
        else o.fire(o.Click);
        return;
    }
    default:
        break;
    }
    if (!c.hasFocus() && !f.moveFocus(c)) return;  // Validate kept the focus, or a handler moved it
    if (!c.usable()) return;                       // a LostFocus handler disabled or hid it
    if (c.kind() == Kind::CheckBox) {
        auto& k = static_cast<CheckBox&>(c);
        // Any value other than vbChecked, a grayed one included, becomes checked.
        k.setValue(k.value() == vbChecked ? vbUnchecked : vbChecked);
        return;
    }
    c.fire(c.Click);
}

void Robot::dblClick(Control& c) {
    click(c);
    Step s{app_};
    // The first click has settled before this Step opened; if its handlers disabled or hid the
    // control, the DblClick is dropped without an error.
    if (c.usable()) c.fire(c.DblClick);
}

namespace {

// The text box or editable list a mouse selects in.
template <class F>
void inText(Control& c, const char* action, F&& f) {
    // The callback is instantiated for both classes, so whatever it calls on the box must exist in
    // TextBox and ComboBox alike. The kind is tested before each cast.
    if (c.kind() == Kind::TextBox) return f(static_cast<TextBox&>(c));
    if (c.kind() == Kind::ComboBox && static_cast<ComboBox&>(c).style != ComboStyle::DropdownList)
        return f(static_cast<ComboBox&>(c));
    throw ScriptError(std::string("cannot ") + action + " in " + c.name() + ": it has no text to select");
}

}  // namespace

void Robot::drag(Control& c, int anchor, int caret) {
    focus(c);
    // Unlike type(), a drag whose focus was refused ends without an error.
    if (!c.hasFocus()) return;
    Step s{app_};
    // The kind is judged only now, so a drag in a button throws with the focus already on it.
    inText(c, "drag", [&](auto& box) { box.select(anchor, caret); });
}

void Robot::dblClickText(Control& c, int pos) {
    focus(c);
    if (!c.hasFocus()) return;
    Step s{app_};
    inText(c, "double-click", [&](auto& box) { box.selectWordAt(pos); });
    // focus() tested this before the handlers of the focus move ran, and one of them may have
    // disabled the control since.
    if (c.usable()) c.fire(c.DblClick);
}

namespace {

template <class List>
int itemIndex(const List& c, std::string_view itemText) {
    const auto items = c.items();
    // The match is exact, case included, and the first one wins: in "A", "B", "B" the text "B"
    // gives 1. A missing text throws, so no -1 reaches the caller.
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i] == itemText) return static_cast<int>(i);
    throw ScriptError(c.name() + " has no item \"" + std::string(itemText) + "\"");
}

}  // namespace

// A choice with the mouse: the list takes the focus first (its neighbour's LostFocus may refill
// it), then the item is looked up and chosen.
template <class List>
void Robot::pickIn(List& c, const std::function<int()>& which) {
    Step s{app_};
    Form& f = front(c);
    usable(c, "pick in");
    if (!c.hasFocus() && !f.moveFocus(c)) return;
    if constexpr (std::is_same_v<List, ComboBox>) {
        // Fired before which() is called, so a handler that fills the list on opening is in time
        // for the lookup. A locked list still drops down but keeps its choice.
        c.fire(c.DropDown);
        if (c.locked) return;
    }
    const int index = which();
    // Measured against the list as the handlers left it: with 3 items, 0 to 2 pass.
    if (index < 0 || index >= c.listCount())
        throw ScriptError(c.name() + " has no item " + std::to_string(index));
    c.setListIndex(index);
}

void Robot::pick(ComboBox& c, int index) { pickIn(c, [index] { return index; }); }
void Robot::pick(ComboBox& c, std::string_view itemText) {
    // Capturing by reference is enough, because pickIn calls the function before it returns.
    pickIn(c, [&] { return itemIndex(c, itemText); });
}
void Robot::pick(ListBox& c, int index) { pickIn(c, [index] { return index; }); }
void Robot::pick(ListBox& c, std::string_view itemText) {
    pickIn(c, [&] { return itemIndex(c, itemText); });
}

void Robot::check(CheckBox& c, bool on) {
    // A grayed box counts as not checked. When the state already fits, nothing runs, so even a
    // disabled box is not refused.
    if ((c.value() == vbChecked) != on) click(c);
}

void Robot::check(ListBox& c, int item, bool on) {
    pick(c, item);
    Step s{app_};
    // pick() may have ended without choosing, or a handler may have moved the choice; the tick
    // changes only while the item is still the current one.
    if (c.listIndex() == item && c.selected(item) != on) c.setSelected(item, on);
}

void Robot::clickCell(Grid& g, int row, int col) {
    Step s{app_};
    Form& f = front(g);
    usable(g, "click");
    // Tested before the focus moves, so a cell outside the grid is refused without running a focus
    // handler.
    if (row < 0 || row >= g.rows() || col < 0 || col >= g.cols())
        throw ScriptError(g.name() + " has no cell (" + std::to_string(row) + ", " +
                          std::to_string(col) + ")");
    if (!g.hasFocus() && !f.moveFocus(g)) return;
    // Compared before the setters overwrite the old position. Going from (1, 1) to (2, 3) fires
    // RowColChange here once, after both are set, so the handler sees the whole new cell.
    const bool moved = g.row() != row || g.col() != col;
    g.setRow(row);
    g.setCol(col);
    if (moved) g.fire(g.RowColChange);
    g.fire(g.Click);
}

void Robot::dblClickCell(Grid& g, int row, int col) {
    clickCell(g, row, col);
    Step s{app_};
    if (g.usable()) g.fire(g.DblClick);
}

void Robot::clickTab(TabControl& t, int page) {
    Step s{app_};
    Form& f = front(t);
    usable(t, "click");
    if (!t.tabEnabled(page) || !t.tabVisible(page))
        throw ScriptError(t.name() + " has no usable page " + std::to_string(page));
    // The focus goes first, so that the control losing it does so before the page turns; if it
    // keeps the focus, the page stays.
    if (!t.hasFocus() && !f.moveFocus(t)) return;
    t.setTab(page);
}

void Robot::setDate(DatePicker& d, const DateTime& date) {
    Step s{app_};
    Form& f = front(d);
    usable(d, "set");
    // Only days are compared: a maxDate at 08:00 still admits 17:00 on that same day.
    if (date.dateOnly() < d.minDate.dateOnly() || date.dateOnly() > d.maxDate.dateOnly())
        throw ScriptError(d.name() + " does not offer " + regional::shortDate(date));
    if (!d.hasFocus() && !f.moveFocus(d)) return;
    // An empty picker differs from every date, so its first date counts as a change; setting the
    // same value again fires no Change.
    const bool changed = d.value() != std::optional<DateTime>(date);
    d.setValue(date);
    if (changed) d.fire(d.Change);
}

void Robot::clearDate(DatePicker& d) {
    Step s{app_};
    Form& f = front(d);
    usable(d, "clear");
    if (!d.checkBox) throw ScriptError(d.name() + " has no check box");
    if (!d.hasFocus() && !f.moveFocus(d)) return;
    if (!d.value()) return;
    d.setNull();
    d.fire(d.Change);
}

void Robot::pickDrive(DriveList& d, std::string_view drive) {
    Step s{app_};
    Form& f = front(d);
    usable(d, "pick in");
    if (!d.hasFocus() && !f.moveFocus(d)) return;
    d.setDrive(std::string(drive));
}

void Robot::openDir(DirList& d, std::string_view path) {
    Step s{app_};
    Form& f = front(d);
    usable(d, "open in");
    if (!d.hasFocus() && !f.moveFocus(d)) return;
    d.setPath(std::string(path));
}

void Robot::openDir(DirList& d, int index) {
    Step s{app_};
    Form& f = front(d);
    usable(d, "open in");
    // With depth() 3 and 4 sub-folders, -3 to 3 pass.
    if (index < -d.depth() || index >= d.listCount())
        throw ScriptError(d.name() + " has no entry " + std::to_string(index));
    if (!d.hasFocus() && !f.moveFocus(d)) return;
    // Read before the index is set, since a handler run by that may change the list and leave the
    // index naming another folder.
    const std::string path = d.list(index);
    if (d.listIndex() != index) d.setListIndex(index);  // the double click's first press
    if (d.usable()) d.setPath(path);
}

void Robot::choose(MenuItem& item) {
    Step s{app_};
    Form& f = item.form();
    // Makes the checks of front() itself, because that takes a Control.
    if (f.unloaded() || !f.visible()) throw ScriptError(f.name() + " is not shown");
    if (Form* modal = app_.modalForm(); modal && modal != &f)
        throw ScriptError(f.name() + " is behind the modal window " + modal->name());
    if (!item.reachable())
        throw ScriptError("the menu item " + item.name() + " is hidden or disabled");
    app_.activate(f);
    if (item.Click) {
        // The copy keeps the handler alive while it runs, even if it replaces item.Click or
        // destroys the window.
        auto handler = item.Click;
        app_.dispatch(handler);
    }
}

void Robot::close(Form& f) {
    Step s{app_};
    if (f.unloaded()) throw ScriptError(f.name() + " has been unloaded");
    if (!f.controlBox) throw ScriptError(f.name() + " has no close button");
    if (Form* modal = app_.modalForm(); modal && modal != &f)
        throw ScriptError(f.name() + " is behind the modal window " + modal->name());
    f.unload(vbFormControlMenu);
}

void Robot::answer(int reply) {
    HeadlessFrontend* h = app_.headless();
    if (!h) throw ScriptError("answers can be queued only with the headless front end");
    // Only queued, so no Step is needed: nothing happens in the application until a box asks.
    h->answers.push_back(reply);
}

void Robot::onModal(std::string formName, std::function<void()> script) {
    HeadlessFrontend* h = app_.headless();
    if (!h) throw ScriptError("modal scripts need the headless front end");
    h->modalScripts[std::move(formName)].push_back(std::move(script));
}

void Robot::advance(long long ms) {
    Step s{app_};
    app_.advance(ms);
}

}  // namespace velk::ui
