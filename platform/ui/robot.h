// The test robot: drives windows as a user would, through the same paths a screen front end
// uses (focus moves with Validate/LostFocus/GotFocus, keys with KeyDown/KeyPress/KeyUp, clicks).
// A user cannot act on a hidden or disabled control, nor behind a modal window: the robot
// refuses such steps with a ScriptError, so that a test never passes on an impossible action.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/ui/application.h"

namespace velk::ui {

class Robot {
public:
    explicit Robot(Application& app) : app_(app) {}

    Application& app() const { return app_; }

    // Focus the control (clicking into it), as a mouse does: the window comes forward first.
    void focus(Control& c);
    // Focus, then type key by key at the caret (the end of the text): KeyDown, KeyPress,
    // insertion (Change), KeyUp per character. "\t" and "\n" in the text press Tab and Enter.
    // The text is UTF-8: a character of several bytes is one KeyPress (KeyAscii = its code point).
    void type(Control& c, std::string_view text);
    // Focus, select the whole text, then type: the typed text replaces it.
    void retype(Control& c, std::string_view text);
    // Types into whatever has the focus.
    void keys(std::string_view text);
    void tab();
    void shiftTab();
    // A key on the active window's focused control (e.g. press(vbKeyS), press(vbKeyF2, vbShiftMask)).
    void press(int keyCode, int shift = 0);
    void enter() { press(vbKeyReturn); }
    void escape() { press(vbKeyEscape); }

    // A mouse click: the focus moves first (a button is clicked only if it is still enabled and
    // visible afterwards and Validate did not cancel); check boxes toggle, option buttons select.
    void click(Control& c);
    void dblClick(Control& c);
    // The mouse in a text box's or an editable list's text (positions are byte offsets): a
    // drag from `anchor` to `caret` selects between them; a double click at `pos` selects the
    // word there and fires DblClick.
    void drag(Control& c, int anchor, int caret);
    void dblClickText(Control& c, int pos);
    // A choice from a list with the mouse: focus (the LostFocus of the control that had it may
    // refill the list), DropDown, then the item is looked up, listIndex set, Click.
    void pick(ComboBox& c, int index);
    void pick(ComboBox& c, std::string_view itemText);  // ScriptError when no item has it
    void pick(ListBox& c, int index);
    void pick(ListBox& c, std::string_view itemText);
    void check(CheckBox& c, bool on = true);      // clicks when the value differs
    void check(ListBox& c, int item, bool on = true);
    void clickCell(Grid& g, int row, int col);     // focus, current cell, Click
    void dblClickCell(Grid& g, int row, int col);  // as clickCell, then DblClick
    void clickTab(TabControl& t, int page);        // the focus leaves its control, then the page
    void setDate(DatePicker& d, const DateTime& date);  // focus, value, Change
    void clearDate(DatePicker& d);                 // unticks a date picker's check box
    void pickDrive(DriveList& d, std::string_view drive);
    void openDir(DirList& d, std::string_view path);
    // A double click on a directory list's entry (ListIndex numbering: -1 the open folder, -2
    // its parent, 0.. the sub-folders): the entry becomes current (Click), then opens.
    void openDir(DirList& d, int index);
    // Chooses a menu item (it must be visible with its parents, and enabled).
    void choose(MenuItem& item);
    // The window's close button: QueryUnload (vbFormControlMenu), Unload.
    void close(Form& f);

    // Answers for the next message boxes, in order; boxes without a queued answer answer
    // with their default button. Every box is recorded in app().messages() either way.
    void answer(int reply);
    // What the user does inside the modal window `formName` the next time it opens (queued in
    // order when it opens several times). The script must close it; the handler that showed it
    // then continues.
    void onModal(std::string formName, std::function<void()> script);
    // Moves the clock on; timers due on the way tick.
    void advance(long long ms);

private:
    Form& front(Control& c);  // brings the control's window forward; checks it may be used
    void usable(Control& c, const char* action);
    void typeChar(Form& f, char32_t ch);
    template <class List>
    void pickIn(List& c, const std::function<int()>& which);
    Application& app_;
};

}  // namespace velk::ui
