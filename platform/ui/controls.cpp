/*
 * Keeps the state of a window's controls and fires their events. Characters arrive in typeChar and
 * other keys in keyAction, and both mostly end in the setters that program code uses, so a handler
 * runs the same way for either. State is stored before an event fires, because the handler may
 * read or change the control. Text boxes and combo boxes share their selection and editing keys
 * through TextEditing. Grid packs a row into one string and can leave rows to a source that fills
 * them a page at a time. property answers by name, the derived class first and Control last.
 */
#include "platform/ui/controls.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/os/os.h"
#include "platform/ui/application.h"
#include "platform/ui/form.h"
#include "platform/ui/utf8.h"

namespace velk::ui {

namespace {

bool sameName(std::string_view a, std::string_view b) {
    // Sizes are compared first, as std::equal would otherwise read past a shorter b. The casts
    // matter because tolower is undefined for negative char values.
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

std::string lower(std::string s) {
    for (char& ch : s) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return s;
}

std::string num(double v) { return regional::numberText(v); }

// The runtime's wording for a value a property does not take.
[[noreturn]] void invalidValue() { throw PropertyError("Invalid property value"); }
[[noreturn]] void invalidIndex() { throw PropertyError("Invalid argument"); }

template <class Items>
int sortedPosition(const Items& items, const std::string& text) {
    // Steps over items equal to the new one, so a duplicate goes after those present: "Bob" into
    // "Ann", "bob" gives 2. The items must already be in this order, ignoring case.
    const std::string key = lower(text);
    int pos = 0;
    for (const auto& it : items) {
        if (lower(it.text) > key) break;
        ++pos;
    }
    return pos;
}

// Adds an item where the list's order puts it; the selection follows its item.
template <class Items, class Item>
int insertItem(Items& items, Item item, int index, bool sorted, int& listIndex) {
    int pos;
    // A sorted list ignores the index asked for; otherwise a negative index appends and one past
    // the end is an error.
    if (sorted) {
        pos = sortedPosition(items, item.text);
    } else if (index < 0) {
        pos = static_cast<int>(items.size());
    } else {
        if (index > static_cast<int>(items.size())) invalidIndex();
        pos = index;
    }
    items.insert(items.begin() + pos, std::move(item));
    // Items from pos on have moved up by one, and the selection with them: selected 2, inserted at
    // 2, now 3. No selection (-1) is below any pos and stays.
    if (listIndex >= pos) ++listIndex;
    return pos;
}

template <class Items>
void eraseItem(Items& items, int index, int& listIndex) {
    if (index < 0 || index >= static_cast<int>(items.size())) invalidIndex();
    items.erase(items.begin() + index);
    // With item 2 selected, removing 2 leaves no selection and removing 0 makes it 1. No event
    // fires for either.
    if (listIndex == index) listIndex = -1;
    else if (listIndex > index) --listIndex;
}

}  // namespace

const char* kindName(Kind kind) {
    switch (kind) {
    case Kind::Label: return "Label";
    case Kind::TextBox: return "TextBox";
    case Kind::ComboBox: return "ComboBox";
    case Kind::ListBox: return "ListBox";
    case Kind::CheckBox: return "CheckBox";
    case Kind::OptionButton: return "OptionButton";
    case Kind::CommandButton: return "CommandButton";
    case Kind::Frame: return "Frame";
    case Kind::TabControl: return "TabControl";
    case Kind::DatePicker: return "DatePicker";
    case Kind::Grid: return "Grid";
    case Kind::StatusBar: return "StatusBar";
    case Kind::ProgressBar: return "ProgressBar";
    case Kind::Timer: return "Timer";
    case Kind::DriveList: return "DriveList";
    case Kind::DirList: return "DirList";
    case Kind::Picture: return "Picture";
    }
    // Reached by a value outside the enumeration; without a default label compilers can warn about
    // a kind left out above.
    return "Control";
}

// ---------------------------------------------------------------- Control

Control::Control(Form* form, std::string name, Kind kind)
    : form_(form), name_(std::move(name)), kind_(kind) {
    // The form lists the control from here until the destructor takes it out, so the form has to
    // outlive its controls.
    form_->addControl(this);
}

Control::~Control() { form_->removeControl(this); }

Application& Control::app() const { return form_->app(); }

Control& Control::at(int l, int t, int w, int h) {
    left = l;
    top = t;
    width = w;
    height = h;
    return *this;
}

Control& Control::in(Control& container, int page) {
    // A container has to be another control of the same form. Placing a control in itself would
    // make shown() recurse without end.
    if (&container == this || &container.form() != form_)
        throw ScriptError(name_ + " cannot be placed in " + container.name());
    container_ = &container;
    // The page counts for a tab control alone; -1 tells shown() that there is no page to compare.
    page_ = container.kind() == Kind::TabControl ? page : -1;
    return *this;
}

// Climbs through the containers, so one hidden ancestor hides all it holds. A control on page 1 of
// a tab control is not shown while page 0 is selected.
bool Control::shown() const {
    if (!visible) return false;
    if (!container_) return true;
    if (!container_->shown()) return false;
    if (page_ >= 0 && container_->kind() == Kind::TabControl)
        return static_cast<const TabControl*>(container_)->tab() == page_;
    return true;
}

bool Control::usable() const {
    if (!shown() || !form_->enabled) return false;
    // Disabling a frame or tab control disables what is in it, though the enabled flags of those
    // controls keep their own values.
    for (const Control* c = this; c; c = c->container_)
        if (!c->enabled) return false;
    return true;
}

bool Control::canTakeFocus() const { return takesFocus() && usable(); }

bool Control::hasFocus() const { return form_->activeControl() == this; }

void Control::setFocus() {
    // A hidden or disabled control raises an error and is not skipped quietly, so callers that are
    // not sure ask canTakeFocus first.
    if (!canTakeFocus()) throw PropertyError("Invalid procedure call or argument");
    form_->moveFocus(*this);
}

// The answer of controls without cells; Grid has its own.
std::string Control::textMatrix(int, int) const { throw PropertyError("Subscript out of range"); }

std::string Control::property(std::string_view n) const {
    // Names match whatever their case. Overrides test their own names first and pass the rest
    // here, so a name unknown to both ends in the ScriptError below.
    if (sameName(n, "Name")) return name_;
    if (sameName(n, "Kind")) return kindName(kind_);
    if (sameName(n, "Enabled")) return flag(enabled);
    if (sameName(n, "Visible")) return flag(visible);
    if (sameName(n, "TabIndex")) return std::to_string(tabIndex);
    if (sameName(n, "TabStop")) return flag(tabStop);
    if (sameName(n, "ToolTipText")) return toolTip;
    if (sameName(n, "Tag")) return tag;
    if (sameName(n, "Left")) return std::to_string(left);
    if (sameName(n, "Top")) return std::to_string(top);
    if (sameName(n, "Width")) return std::to_string(width);
    if (sameName(n, "Height")) return std::to_string(height);
    if (sameName(n, "Text")) return text();
    if (sameName(n, "Value")) return valueText();
    if (sameName(n, "FontName")) return font.name;
    if (sameName(n, "FontBold")) return flag(font.bold);
    if (sameName(n, "FontSize")) return num(font.size);
    throw ScriptError(std::string(kindName(kind_)) + " " + name_ + " has no property " +
                      std::string(n));
}

// ---------------------------------------------------------------- Label

Label::Label(Form* form, std::string name, std::string cap)
    : Control(form, std::move(name), Kind::Label), caption(std::move(cap)) {}

std::string Label::property(std::string_view n) const {
    if (sameName(n, "Caption")) return caption;
    if (sameName(n, "Alignment")) return std::to_string(alignment);
    return Control::property(n);
}

// ---------------------------------------------------------------- text editing

namespace {

// What a typed character inserts: nothing for control keys and for numbers that are no character.
std::string typedText(int keyAscii, bool upperCase) {
    // A key that a handler has set to 0 falls under the first test too, and so inserts nothing.
    if ((keyAscii < 32 && keyAscii != vbKeyTab) || !utf8::valid(keyAscii)) return {};
    // Capitals cover a to z: 'b' is 98 and becomes 66, 'B'. Other letters are inserted as typed.
    if (upperCase && keyAscii >= 'a' && keyAscii <= 'z') keyAscii -= 32;
    return utf8::encode(static_cast<char32_t>(keyAscii));
}

// What a paste puts in: the clipboard's text (its first line in a one-line box), each character
// passed through the window's and the control's KeyPress as if typed, so that the rules typing
// obeys (capitals, refused characters) hold for it too.
std::string pastedText(Control& c, const std::string& clip, bool multiLine) {
    Form& f = c.form();
    std::string out;
    for (std::size_t i = 0; i < clip.size();) {
        char32_t cp = 0;
        // A byte that does not decode is passed over and reading goes on behind it, so one bad
        // byte does not lose the rest of the paste.
        if (!utf8::decode(clip, i, cp)) {
            ++i;
            continue;
        }
        // Carriage returns are dropped and each line feed becomes "\r\n", so both kinds of line
        // ending come out alike.
        if (cp == '\r') continue;
        if (cp == '\n') {
            if (!multiLine) break;
            out += "\r\n";
            continue;
        }
        int k = static_cast<int>(cp);
        if (k < 32 && k != vbKeyTab) continue;
        if (f.keyPreview) f.fire(f.KeyPress, k);
        // The window's handler sees the character first; if it sets k to 0, the control's handler
        // is not asked.
        if (k && !f.unloaded()) c.fire(c.KeyPress, k);
        // A handler that unloads the window or moves the focus cancels the whole paste, with the
        // characters gathered so far.
        if (f.unloaded() || !c.hasFocus()) return {};
        // Capitals are left out here because fitPasted applies them to the whole text.
        out += typedText(k, false);
    }
    return out;
}

}  // namespace

// What text boxes and editable lists share: the selection and the desktop's editing keys.
struct TextEditing {
    // Positions and lengths of a selection are byte offsets into the text, not character counts.
    template <class C>
    static int size(const C& c) { return static_cast<int>(c.text_.size()); }
    template <class C>
    static void setSelStart(C& c, int pos) {
        // A negative start is an error, while one past the end is moved to the end.
        if (pos < 0) invalidValue();
        c.sel_.place(std::min(pos, size(c)));
    }
    template <class C>
    static void setSelLength(C& c, int len) {
        if (len < 0) invalidValue();
        // Counted from the lower end of the selection, wherever the caret was. In a text of 5
        // bytes, start 3 and length 10 give 3 to 5.
        const int from = c.sel_.start();
        c.sel_ = {from, std::min(from + len, size(c))};
    }
    template <class C>
    static std::string selText(const C& c) {
        return c.text_.substr(static_cast<size_t>(c.sel_.start()), static_cast<size_t>(c.sel_.length()));
    }
    template <class C>
    static void select(C& c, int anchor, int caret) {
        // Both ends are clamped without an error, unlike the two setters above. Anchor and caret
        // may come in either order.
        c.sel_ = {std::clamp(anchor, 0, size(c)), std::clamp(caret, 0, size(c))};
    }
    // Backspace and Delete: the selection, else the character before or after the caret.
    template <class C>
    static void erase(C& c, bool before) {
        if (c.sel_.length() == 0) {
            const int at = c.sel_.caret;
            // Backspace at the start and Delete at the end have nothing to remove, so no Change
            // fires.
            if (before ? at == 0 : at >= size(c)) return;
            // Stretches the selection over the neighbouring character, so that replaceSelection
            // does the removal and fires Change as for any edit.
            c.sel_.anchor = before ? editing::previousStop(c.text_, at) : editing::nextStop(c.text_, at);
        }
        c.replaceSelection("");
    }
    // The clipboard keys through the system clipboard; true when the key was one of them.
    template <class C>
    static bool clipboard(C& c, int keyCode, int shift, bool mayCopy, bool mayEdit, bool multiLine) {
        const editing::Clip op = editing::clipboardKey(keyCode, shift);
        if (op == editing::Clip::None) return false;
        Application& app = c.app();
        // With nothing selected the clipboard keeps what it had.
        if (op != editing::Clip::Paste && c.sel_.length() && mayCopy) app.setClipboardText(selText(c));
        // Cut also needs the right to copy; otherwise the text would vanish without having reached
        // the clipboard.
        if (op == editing::Clip::Cut && mayEdit && mayCopy && c.sel_.length()) c.replaceSelection("");
        if (op == editing::Clip::Paste && mayEdit) {
            const std::string ins = c.fitPasted(pastedText(c, app.clipboardText(), multiLine));
            // pastedText has run KeyPress handlers, so the focus is checked once more before the
            // text goes in.
            if (!ins.empty() && c.hasFocus()) c.replaceSelection(ins);
        }
        // A clipboard key counts as handled even when it was not allowed to do anything, so key()
        // does not go on to treat it as a caret key.
        return true;
    }
    // Every key a text edits with but the characters: the clipboard, Delete, the caret keys.
    template <class C>
    static void key(C& c, int keyCode, int shift, bool mayCopy, bool mayEdit, bool multiLine) {
        if (clipboard(c, keyCode, shift, mayCopy, mayEdit, multiLine)) return;
        // Plain Delete ends here even in a locked text; with a modifier held it goes on to
        // caretKey.
        if (keyCode == vbKeyDelete && !(shift & (vbShiftMask | vbCtrlMask | vbAltMask))) {
            if (mayEdit) erase(c, false);
            return;
        }
        editing::caretKey(c.text_, c.sel_, keyCode, shift, multiLine);
    }
};

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(Form* form, std::string name, std::string text)
    : Control(form, std::move(name), Kind::TextBox), text_(std::move(text)) {}

void TextBox::setText(std::string t) {
    // The caret goes to the start even when the text stays the same, while Change fires for a
    // different text alone.
    sel_.place(0);
    if (t == text_) return;
    text_ = std::move(t);
    fire(Change);
}

void TextBox::setSelStart(int pos) { TextEditing::setSelStart(*this, pos); }
void TextBox::setSelLength(int len) { TextEditing::setSelLength(*this, len); }
std::string TextBox::selText() const { return TextEditing::selText(*this); }
void TextBox::setSelText(const std::string& with) { replaceSelection(with); }
void TextBox::select(int anchor, int caret) { TextEditing::select(*this, anchor, caret); }
void TextBox::selectWordAt(int pos) { sel_ = editing::wordAt(text_, pos); }

// One edit, one Change; the caret ends after what was put in.
void TextBox::replaceSelection(const std::string& with) {
    // Edits a copy, so that old and new can be compared: replacing "ab" with "ab" moves the caret
    // and fires no Change.
    std::string t = text_;
    t.replace(static_cast<size_t>(sel_.start()), static_cast<size_t>(sel_.length()), with);
    sel_.place(sel_.start() + static_cast<int>(with.size()));
    if (t == text_) return;
    text_ = std::move(t);
    fire(Change);
}

// Pasted text obeys the box's capitals and its maximum length (in characters, what fits).
std::string TextBox::fitPasted(std::string pasted) const {
    if (upperCase)
        for (char& ch : pasted)
            if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 32);
    if (maxLength > 0) {
        // The selected characters are about to go, so they count as room. Limit 5, text "hello"
        // with "ell" selected: 5 - (5 - 3) = 3 characters fit, and "abcd" is cut to "abc".
        const int room = maxLength - (utf8::count(text_) - utf8::count(selText()));
        pasted = room > 0 ? editing::firstChars(pasted, room) : std::string();
    }
    return pasted;
}

void TextBox::typeChar(int keyAscii) {
    // Comes first, so a locked box refuses Backspace as well as characters.
    if (locked) return;
    if (keyAscii == vbKeyBack) {
        TextEditing::erase(*this, true);
        return;
    }
    std::string ins;
    if (keyAscii == vbKeyReturn) {
        // In a one-line box Return inserts nothing.
        if (!multiLine) return;
        ins = "\r\n";
    } else {
        ins = typedText(keyAscii, upperCase);
        if (ins.empty()) return;
    }
    // The limit counts characters, so a character of several bytes takes one place.
    if (maxLength > 0 && utf8::count(text_) - utf8::count(selText()) + utf8::count(ins) > maxLength)
        return;
    replaceSelection(ins);
}

void TextBox::keyAction(int keyCode, int shift) {
    // A box with a password character does not hand its text to the clipboard. A locked one still
    // allows copying and moving the caret.
    TextEditing::key(*this, keyCode, shift, passwordChar.empty(), !locked, multiLine);
}

void TextBox::focusArrived() {}

std::string TextBox::property(std::string_view n) const {
    if (sameName(n, "Locked")) return flag(locked);
    if (sameName(n, "MaxLength")) return std::to_string(maxLength);
    if (sameName(n, "PasswordChar")) return passwordChar;
    if (sameName(n, "MultiLine")) return flag(multiLine);
    if (sameName(n, "Alignment")) return std::to_string(alignment);
    if (sameName(n, "SelStart")) return std::to_string(selStart());
    if (sameName(n, "SelLength")) return std::to_string(selLength());
    if (sameName(n, "SelText")) return selText();
    return Control::property(n);
}

// ---------------------------------------------------------------- ComboBox

ComboBox::ComboBox(Form* form, std::string name, ComboStyle s)
    : Control(form, std::move(name), Kind::ComboBox), style(s) {}

void ComboBox::addItem(std::string item, int index) {
    // Kept because the caller of a sorted list cannot know where the item went; setItemData needs
    // that index.
    newIndex_ = insertItem(items_, Item{std::move(item), 0}, index, sorted, listIndex_);
}

void ComboBox::removeItem(int index) {
    // The text stays, as the original kept it; only the selection goes.
    eraseItem(items_, index, listIndex_);
}

void ComboBox::clear() {
    // The text of the box stays as it was, and neither Click nor Change fires.
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
}

std::string ComboBox::list(int index) const {
    if (index < 0 || index >= listCount()) return {};  // as the original: no error, empty text
    return items_[index].text;
}

long ComboBox::itemData(int index) const {
    if (index < 0 || index >= listCount()) invalidIndex();
    return items_[index].data;
}

void ComboBox::setItemData(int index, long data) {
    if (index < 0 || index >= listCount()) invalidIndex();
    items_[index].data = data;
}

void ComboBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) invalidValue();
    listIndex_ = index;
    text_ = index < 0 ? std::string() : items_[index].text;
    // Measured after text_ has been replaced, so the caret lands behind the new text.
    sel_.place(static_cast<int>(text_.size()));
    // Fires even when the same index is set again; -1 clears the text silently. Change does not
    // fire from here.
    if (index >= 0) fire(Click);
}

// The first match wins, ignoring case, so of two items with the same text the second is never
// found by text.
int ComboBox::findExact(const std::string& t) const {
    for (int i = 0; i < listCount(); ++i)
        if (sameName(items_[i].text, t)) return i;
    return -1;
}

void ComboBox::setText(std::string t) {
    // A drop-down list takes an item's text alone and fires Click through setListIndex. An empty
    // text removes the selection without an event.
    if (style == ComboStyle::DropdownList) {
        if (t.empty()) {
            listIndex_ = -1;
            text_.clear();
            sel_.place(0);
            return;
        }
        const int i = findExact(t);
        if (i < 0) throw PropertyError("'Text' property is read-only");
        setListIndex(i);
        return;
    }
    // In an editable box the selection follows the text: the index of an equal item, or -1. This
    // fires Change and no Click.
    listIndex_ = findExact(t);
    // Has to stand before the move below, which leaves t without a dependable size.
    sel_.place(static_cast<int>(t.size()));
    if (t == text_) return;
    text_ = std::move(t);
    fire(Change);
}

std::vector<std::string> ComboBox::items() const {
    std::vector<std::string> out;
    for (const auto& it : items_) out.push_back(it.text);
    return out;
}

void ComboBox::setSelStart(int pos) { TextEditing::setSelStart(*this, pos); }
void ComboBox::setSelLength(int len) { TextEditing::setSelLength(*this, len); }
std::string ComboBox::selText() const { return TextEditing::selText(*this); }
void ComboBox::setSelText(const std::string& with) {
    if (style == ComboStyle::DropdownList) throw PropertyError("'SelText' property is read-only");
    replaceSelection(with);
}
void ComboBox::select(int anchor, int caret) { TextEditing::select(*this, anchor, caret); }
void ComboBox::selectWordAt(int pos) { sel_ = editing::wordAt(text_, pos); }

void ComboBox::replaceSelection(const std::string& with) {
    std::string t = text_;
    t.replace(static_cast<size_t>(sel_.start()), static_cast<size_t>(sel_.length()), with);
    sel_.place(sel_.start() + static_cast<int>(with.size()));
    if (t == text_) return;
    // Set before Change fires, so the handler finds the index that belongs to the new text. Typing
    // the last letter of an item's text selects that item.
    listIndex_ = findExact(t);
    text_ = std::move(t);
    fire(Change);
}

void ComboBox::typeChar(int keyAscii) {
    if (locked) return;
    if (style == ComboStyle::DropdownList) {
        // A letter selects the next item that starts with it.
        if (keyAscii < 32 || listCount() == 0) return;
        const auto lower = [](char32_t c) { return c >= 'A' && c <= 'Z' ? c + 32 : c; };
        const char32_t key = lower(static_cast<char32_t>(keyAscii));
        // Starts behind the selected item and wraps round to it last: with item 1 of three
        // selected, it tries 2, 0, 1. Without a selection -1 + 1 = 0 starts at the top. Pressing
        // the same letter again so walks through the matches.
        for (int k = 1; k <= listCount(); ++k) {
            const int i = (listIndex_ + k) % listCount();
            const std::string& t = items_[i].text;
            std::size_t at = 0;
            char32_t first = 0;
            if (utf8::decode(t, at, first) && lower(first) == key) {
                setListIndex(i);
                return;
            }
        }
        return;
    }
    if (keyAscii == vbKeyBack) {
        TextEditing::erase(*this, true);
        return;
    }
    // typedText lets a tab through for text boxes, so it is refused here.
    if (keyAscii == vbKeyTab) return;
    const std::string ins = typedText(keyAscii, false);
    if (!ins.empty()) replaceSelection(ins);
}

void ComboBox::keyAction(int keyCode, int shift) {
    // Up and Down step through the list in each style; the remaining keys edit the text, which a
    // drop-down list does not allow.
    if (style != ComboStyle::DropdownList &&
        !(keyCode == vbKeyUp || keyCode == vbKeyDown)) {
        TextEditing::key(*this, keyCode, shift, true, !locked, false);
        return;
    }
    if (locked || listCount() == 0 || (shift & vbAltMask)) return;
    const int before = listIndex_;
    // No wrapping at the ends. Without a selection Down picks item 0 and Up does nothing.
    if (keyCode == vbKeyDown && listIndex_ + 1 < listCount()) setListIndex(listIndex_ + 1);
    else if (keyCode == vbKeyUp && listIndex_ > 0) setListIndex(listIndex_ - 1);
    // The item stepped to shows selected, so that typing replaces it.
    if (listIndex_ != before && listIndex_ >= 0) sel_ = {0, static_cast<int>(text_.size())};
}

std::string ComboBox::property(std::string_view n) const {
    if (sameName(n, "ListIndex")) return std::to_string(listIndex_);
    if (sameName(n, "ListCount")) return std::to_string(listCount());
    if (sameName(n, "Locked")) return flag(locked);
    if (sameName(n, "Sorted")) return flag(sorted);
    if (sameName(n, "Style")) return std::to_string(static_cast<int>(style));
    if (sameName(n, "SelStart")) return std::to_string(selStart());
    if (sameName(n, "SelLength")) return std::to_string(selLength());
    if (sameName(n, "SelText")) return selText();
    return Control::property(n);
}

// ---------------------------------------------------------------- ListBox

ListBox::ListBox(Form* form, std::string name, ListStyle s)
    : Control(form, std::move(name), Kind::ListBox), style(s) {}

void ListBox::addItem(std::string item, int index) {
    newIndex_ = insertItem(items_, Item{std::move(item), 0, false}, index, sorted, listIndex_);
}

void ListBox::removeItem(int index) {
    eraseItem(items_, index, listIndex_);
}

void ListBox::clear() {
    // No event fires, and the selected flags go with the items.
    items_.clear();
    listIndex_ = -1;
    newIndex_ = -1;
}

std::string ListBox::list(int index) const {
    if (index < 0 || index >= listCount()) return {};
    return items_[index].text;
}

long ListBox::itemData(int index) const {
    if (index < 0 || index >= listCount()) invalidIndex();
    return items_[index].data;
}

void ListBox::setItemData(int index, long data) {
    if (index < 0 || index >= listCount()) invalidIndex();
    items_[index].data = data;
}

void ListBox::setListIndex(int index) {
    if (index < -1 || index >= listCount()) invalidValue();
    listIndex_ = index;
    // In a single-selection list the flags mirror the index, and -1 clears them all. With several
    // selections or check boxes the index is just the cursor, and the flags change through
    // setSelected.
    if (style == ListStyle::Standard && !multiSelect)
        for (int i = 0; i < listCount(); ++i) items_[i].selected = (i == index);
    // The flags are set by now, so a Click handler can read selected() for the new item.
    if (index >= 0) fire(Click);
}

bool ListBox::selected(int index) const {
    if (index < 0 || index >= listCount()) invalidIndex();
    return items_[index].selected;
}

void ListBox::setSelected(int index, bool on) {
    if (index < 0 || index >= listCount()) invalidIndex();
    // Selecting goes through the index here and so clears the other items and fires Click.
    // Deselecting drops the flag alone and leaves listIndex_ where it is.
    if (style == ListStyle::Standard && !multiSelect) {
        if (on) setListIndex(index);
        else items_[index].selected = false;
        return;
    }
    // An item already in the wanted state fires no ItemCheck.
    if (items_[index].selected == on) return;
    items_[index].selected = on;
    // A multi-selection list without check boxes changes silently.
    if (style == ListStyle::Checkbox) fire(ItemCheck, index);
}

int ListBox::selCount() const {
    return static_cast<int>(
        std::count_if(items_.begin(), items_.end(), [](const Item& i) { return i.selected; }));
}

// Without a selection the index is -1, for which list() returns an empty text.
std::string ListBox::text() const { return list(listIndex_); }

std::vector<std::string> ListBox::items() const {
    std::vector<std::string> out;
    for (const auto& it : items_) out.push_back(it.text);
    return out;
}

void ListBox::keyAction(int keyCode, int) {
    if (listCount() == 0) return;
    if (keyCode == vbKeyDown && listIndex_ + 1 < listCount()) setListIndex(listIndex_ + 1);
    else if (keyCode == vbKeyUp && listIndex_ > 0) setListIndex(listIndex_ - 1);
}

void ListBox::typeChar(int keyAscii) {
    // Space toggles the item at the cursor, in a list with check boxes and not in the standard
    // one.
    if (keyAscii == vbKeySpace && style == ListStyle::Checkbox && listIndex_ >= 0)
        setSelected(listIndex_, !items_[listIndex_].selected);
}

std::string ListBox::property(std::string_view n) const {
    if (sameName(n, "ListIndex")) return std::to_string(listIndex_);
    if (sameName(n, "ListCount")) return std::to_string(listCount());
    if (sameName(n, "SelCount")) return std::to_string(selCount());
    return Control::property(n);
}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(Form* form, std::string name, std::string cap)
    : Control(form, std::move(name), Kind::CheckBox), caption(std::move(cap)) {}

void CheckBox::setValue(int v) {
    if (v < vbUnchecked || v > vbGrayed) invalidValue();
    // Setting the current value fires no Click, so a handler that sets its own box to the same
    // value does not start itself again.
    if (v == value_) return;
    value_ = v;
    fire(Click);
}

void CheckBox::typeChar(int keyAscii) {
    // Space leads from grayed to checked, never back to grayed; that state is reached through
    // setValue alone.
    if (keyAscii == vbKeySpace) setValue(value_ == vbChecked ? vbUnchecked : vbChecked);
}

std::string CheckBox::property(std::string_view n) const {
    if (sameName(n, "Caption")) return caption;
    return Control::property(n);
}

// ---------------------------------------------------------------- OptionButton

OptionButton::OptionButton(Form* form, std::string name, std::string cap)
    : Control(form, std::move(name), Kind::OptionButton), caption(std::move(cap)) {}

// Buttons belong together when they share container and page, so two frames, or two pages of one
// tab control, hold separate groups. Buttons placed directly on the form make up one group.
std::vector<OptionButton*> OptionButton::group() const {
    std::vector<OptionButton*> out;
    for (Control* c : form().controls())
        if (c->kind() == Kind::OptionButton && c->container() == container() &&
            c->page() == page())
            out.push_back(static_cast<OptionButton*>(c));
    return out;
}

void OptionButton::setValue(bool on) {
    // Clearing a button fires nothing and may leave the group without a choice.
    if (!on) {
        value_ = false;
        return;
    }
    if (value_) return;
    // Writes the flags of the whole group directly, so the buttons that lose the choice run no
    // handler. By the time Click fires, exactly one button is on.
    for (OptionButton* o : group()) o->value_ = (o == this);
    fire(Click);
}

void OptionButton::focusArrived() {
    // The focus selects an option button, and only a change of choice runs its click handling:
    // Tab back into a group lands on the button already chosen, and must not redo what choosing
    // it did (the group register's New empties every box).
    if (value_) return;
    // The same steps as setValue(true), which a key or a click on the button reaches through the
    // focus.
    for (OptionButton* o : group()) o->value_ = (o == this);
    fire(Click);
}

void OptionButton::keyAction(int keyCode, int shift) {
    if (shift & (vbCtrlMask | vbAltMask)) return;
    int step = 0;
    if (keyCode == vbKeyDown || keyCode == vbKeyRight) step = 1;
    else if (keyCode == vbKeyUp || keyCode == vbKeyLeft) step = -1;
    else return;
    // The group in tab order; buttons that cannot take the focus are passed over, tab stop or not.
    std::vector<OptionButton*> g = group();
    // A stable sort keeps buttons with equal tab indexes in the order the form lists them.
    std::stable_sort(g.begin(), g.end(),
                     [](const OptionButton* a, const OptionButton* b) { return a->tabIndex < b->tabIndex; });
    const int n = static_cast<int>(g.size());
    const int at = static_cast<int>(std::find(g.begin(), g.end(), this) - g.begin());
    for (int i = 1; i < n; ++i) {
        // Wraps in both directions; the added n makes up for the negative remainder in C++. With n
        // = 3, at = 0 and step -1: -1 % 3 = -1, plus 3 is 2, the last button. i stays below n, so
        // the button never arrives at itself.
        OptionButton* o = g[((at + step * i) % n + n) % n];
        if (o->canTakeFocus()) {
            form().moveFocus(*o);  // the focus selects it and runs its Click
            return;
        }
    }
}

std::string OptionButton::property(std::string_view n) const {
    if (sameName(n, "Caption")) return caption;
    return Control::property(n);
}

// ---------------------------------------------------------------- CommandButton

CommandButton::CommandButton(Form* form, std::string name, std::string cap)
    : Control(form, std::move(name), Kind::CommandButton), caption(std::move(cap)) {}

void CommandButton::typeChar(int keyAscii) {
    if (keyAscii == vbKeySpace) fire(Click);
}

std::string CommandButton::property(std::string_view n) const {
    if (sameName(n, "Caption")) return caption;
    if (sameName(n, "Default")) return flag(isDefault);
    if (sameName(n, "Cancel")) return flag(cancel);
    if (sameName(n, "Picture")) return picture;
    return Control::property(n);
}

// ---------------------------------------------------------------- Frame, Picture

Frame::Frame(Form* form, std::string name, std::string cap)
    : Control(form, std::move(name), Kind::Frame), caption(std::move(cap)) {}

std::string Frame::property(std::string_view n) const {
    if (sameName(n, "Caption")) return caption;
    return Control::property(n);
}

Picture::Picture(Form* form, std::string name, std::string pic)
    : Control(form, std::move(name), Kind::Picture), picture(std::move(pic)) {}

std::string Picture::property(std::string_view n) const {
    if (sameName(n, "Picture")) return picture;
    return Control::property(n);
}

// ---------------------------------------------------------------- TabControl

TabControl::TabControl(Form* form, std::string name, std::vector<std::string> captions)
    : Control(form, std::move(name), Kind::TabControl), captions_(std::move(captions)) {
    // captions_, enabled_ and visible_ run in parallel, one entry a page, and must keep the same
    // length.
    enabled_.assign(captions_.size(), true);
    visible_.assign(captions_.size(), true);
}

void TabControl::setTabCount(int n) {
    if (n < 1) invalidValue();
    // Added pages come without a caption, enabled and visible.
    captions_.resize(n);
    enabled_.resize(n, true);
    visible_.resize(n, true);
    // There is at least one page, so tab_ stays a valid index. The move to the last page fires no
    // Click.
    if (tab_ >= n) tab_ = n - 1;
}

std::string TabControl::tabCaption(int page) const {
    if (page < 0 || page >= tabCount()) return {};
    return captions_[page];
}

void TabControl::setTabCaption(int page, std::string caption) {
    if (page < 0 || page >= tabCount()) invalidValue();
    captions_[page] = std::move(caption);
}

bool TabControl::tabEnabled(int page) const {
    // A page that does not exist counts as disabled, while the setter below raises an error for
    // it.
    return page >= 0 && page < tabCount() && enabled_[page];
}

void TabControl::setTabEnabled(int page, bool on) {
    if (page < 0 || page >= tabCount()) invalidValue();
    enabled_[page] = on;
}

bool TabControl::tabVisible(int page) const {
    return page >= 0 && page < tabCount() && visible_[page];
}

void TabControl::setTabVisible(int page, bool on) {
    if (page < 0 || page >= tabCount()) invalidValue();
    // Hiding the selected page does not change tab_; a caller that hides it picks another page
    // itself.
    visible_[page] = on;
}

void TabControl::setTab(int page) {
    if (page < 0 || page >= tabCount()) invalidValue();
    if (page == tab_) return;
    // Recorded before tab_ changes, so during Click both the page left and the page reached are in
    // place.
    previous_ = tab_;
    tab_ = page;
    fire(Click);
}

void TabControl::keyAction(int keyCode, int) {
    int step = keyCode == vbKeyRight ? 1 : keyCode == vbKeyLeft ? -1 : 0;
    if (!step) return;
    // Passes over disabled and hidden pages and stops at the ends without wrapping. With page 1
    // disabled, Right on page 0 selects page 2.
    for (int p = tab_ + step; p >= 0 && p < tabCount(); p += step)
        if (tabEnabled(p) && tabVisible(p)) {
            setTab(p);
            return;
        }
}

std::string TabControl::property(std::string_view n) const {
    if (sameName(n, "Tab")) return std::to_string(tab_);
    if (sameName(n, "Tabs")) return std::to_string(tabCount());
    if (sameName(n, "Caption")) return tabCaption(tab_);
    return Control::property(n);
}

// ---------------------------------------------------------------- DatePicker

DatePicker::DatePicker(Form* form, std::string name)
    : Control(form, std::move(name), Kind::DatePicker) {}

DateTime DatePicker::date() const { return value_.value_or(DateTime::zero()); }

void DatePicker::setValue(const DateTime& d) {
    // The limits compare dates without their times, so any hour of the last allowed day is
    // accepted. Setting a value fires no event.
    if (!regional::isValid(d) || d.dateOnly() < minDate.dateOnly() ||
        d.dateOnly() > maxDate.dateOnly())
        invalidValue();
    value_ = d;
}

void DatePicker::setNull() {
    if (!checkBox) throw PropertyError("Can't set Value to NULL when CheckBox property = FALSE");
    value_.reset();
}

// An unset picker shows an empty text, while date() answers DateTime::zero() for it.
std::string DatePicker::text() const { return value_ ? regional::shortDate(*value_) : ""; }

std::string DatePicker::property(std::string_view n) const {
    if (sameName(n, "MinDate")) return regional::shortDate(minDate);
    if (sameName(n, "MaxDate")) return regional::shortDate(maxDate);
    if (sameName(n, "CheckBox")) return flag(checkBox);
    return Control::property(n);
}

// ---------------------------------------------------------------- Grid

namespace {

// A row is its cells' end offsets (from the start of the texts) followed by the texts.
constexpr size_t kEndBytes = sizeof(std::uint32_t);

// End offsets of zero mean that each cell is empty. For comparison, three cells "ab", "", "c" are
// stored as the ends 2, 2, 3 followed by "abc", 15 bytes in all.
std::string emptyRow(int cols) { return std::string(static_cast<size_t>(cols) * kEndBytes, '\0'); }

size_t cellEnd(const std::string& row, int c) {
    std::uint32_t e;
    // Copied byte by byte, since a string's buffer need not be aligned for a 32-bit number.
    std::memcpy(&e, row.data() + static_cast<size_t>(c) * kEndBytes, kEndBytes);
    return e;
}

void setCellEnd(std::string& row, int c, size_t e) {
    const auto v = static_cast<std::uint32_t>(e);
    std::memcpy(row.data() + static_cast<size_t>(c) * kEndBytes, &v, kEndBytes);
}

std::string_view cellOf(const std::string& row, int cols, int c) {
    if (row.empty()) return {};  // a row of empty cells
    // A cell begins where the one before it ends, and the first at 0. The returned view points
    // into row, so it must not be used after the row changes.
    const size_t from = c ? cellEnd(row, c - 1) : 0;
    return std::string_view(row).substr(static_cast<size_t>(cols) * kEndBytes + from,
                                        cellEnd(row, c) - from);
}

void putCell(std::string& row, int cols, int c, std::string_view t) {
    if (row.empty()) {
        // An empty text in an unwritten row needs no storage, so the row stays an empty string.
        if (t.empty()) return;
        row = emptyRow(cols);
    }
    const size_t from = c ? cellEnd(row, c - 1) : 0, to = cellEnd(row, c);
    row.replace(static_cast<size_t>(cols) * kEndBytes + from, to - from, t);
    const size_t grown = t.size(), was = to - from;
    // The cells from c on shift by the difference. Putting "x" over "ab" in the row 2, 2, 3 gives
    // 1, 1, 2. The addition comes first, so the unsigned sum does not drop below zero when the
    // text shrinks.
    for (int k = c; k < cols; ++k) setCellEnd(row, k, cellEnd(row, k) + grown - was);
}

// The row's cells at another width: cells past it dropped, new ones empty.
std::string widened(const std::string& row, int cols, int to) {
    // An unwritten row has no offsets to convert and fits any width.
    if (row.empty()) return {};
    std::string out = emptyRow(to);
    for (int c = 0; c < std::min(cols, to); ++c) putCell(out, to, c, cellOf(row, cols, c));
    return out;
}

}  // namespace

Grid::Grid(Form* form, std::string name) : Control(form, std::move(name), Kind::Grid) {
    // Rows start as empty strings, which cellOf reads as rows of empty cells, so unused rows cost
    // little.
    cells_.assign(rows_, std::string());
    alignment_.assign(cols_, flexAlignGeneral);
    width_.assign(cols_, -1);
}

void Grid::setRows(int n) {
    // The fixed rows cannot be cut off; lower setFixedRows first.
    if (n < 0 || n < fixedRows_) invalidValue();
    cells_.resize(n);  // new rows: empty cells
    rows_ = n;
    // Without rows the cursor rests at 0, which is then outside the grid; text() allows for that.
    if (row_ >= n) row_ = std::max(0, n - 1);
    // Rows cut off go with their source; rows above them keep it.
    if (source_ && n < pendFirst_ + pendRows_) {
        pendRows_ = std::max(0, n - pendFirst_);
        // Rounds up to whole pages: 10 rows in pages of 4 need (10 + 3) / 4 = 3 flags.
        pending_.resize(static_cast<size_t>((pendRows_ + kPageRows - 1) / kPageRows));
        if (pendRows_ == 0) dropSource();
    }
}

// Adds count rows below the present ones without reading them. The first access to a row runs fill
// for its page alone, so a long list opens before its rows are read.
void Grid::appendRowsOnDemand(int count, RowSource fill) {
    if (count <= 0) return;
    fillRowsOnDemand();  // one source at a time
    pendFirst_ = rows_;
    pendRows_ = count;
    // A flag of 1 marks a page still to be filled; ensure sets it to 0.
    pending_.assign(static_cast<size_t>((count + kPageRows - 1) / kPageRows), 1);
    source_ = std::move(fill);
    cells_.resize(static_cast<size_t>(rows_) + static_cast<size_t>(count));
    rows_ += count;
}

// Fills the page that holds row r, if it is still pending. With pages of 4, the first pending row
// 2 and r = 7: page (7 - 2) / 4 = 1, rows 6 to 9. Code that reads or writes cells by row has to
// call this first.
void Grid::ensure(int r) const {
    if (!source_ || r < pendFirst_ || r >= pendFirst_ + pendRows_) return;
    const size_t page = static_cast<size_t>((r - pendFirst_) / kPageRows);
    if (!pending_[page]) return;
    pending_[page] = 0;  // first, so that the source's own writes do not come back here
    const int from = pendFirst_ + static_cast<int>(page) * kPageRows;
    // The last page may be shorter, so the end is cut at the last row of the source.
    const int to = std::min(pendFirst_ + pendRows_, from + kPageRows) - 1;
    RowSource fill = source_;  // kept alive while it runs, whatever it does to the grid
    try {
        // The grid is a window's control, never a constant object; reading it may fill it.
        fill(const_cast<Grid&>(*this), from, to);
    } catch (const ScriptError&) {
        throw;
    } catch (const std::exception&) {
        // A list whose rows cannot be read any more (the file gone): they stay empty.
        for (int k = from; k <= to && k < rows_; ++k) cells_[static_cast<size_t>(k)].clear();
    }
    // With the last page filled the source is let go, along with whatever it holds. If the source
    // was dropped during the fill, the flags are empty and dropping again changes nothing.
    if (std::find(pending_.begin(), pending_.end(), 1) == pending_.end()) dropSource();
}

void Grid::fillRowsOnDemand() const {
    // Each ensure clears at least the flag found here, so the loop comes to an end. Operations
    // that move rows or change their width call this first, because pending pages are known by row
    // number.
    while (source_) {
        const auto page = std::find(pending_.begin(), pending_.end(), 1);
        if (page == pending_.end()) {
            dropSource();
            break;
        }
        ensure(pendFirst_ + static_cast<int>(page - pending_.begin()) * kPageRows);
    }
}

// Const because reading a cell can lead here through ensure.
void Grid::dropSource() const {
    source_ = nullptr;
    pending_.clear();
    pendFirst_ = pendRows_ = 0;
}

void Grid::reserveRows(int n) {
    // Reserves space and adds no rows; a caller about to call addItem many times avoids repeated
    // moves of the row list.
    if (n > 0) cells_.reserve(static_cast<size_t>(n));
}

void Grid::setCols(int n) {
    if (n < 0 || n < fixedCols_) invalidValue();
    // The source would write its rows at the new width while being meant for the old one, so the
    // pending pages are filled before the width changes.
    if (n != cols_) fillRowsOnDemand();
    // Each row is repacked because its offsets stand in front of the texts. cols_ has to keep the
    // old width until this is done.
    if (n != cols_)
        for (auto& r : cells_) r = widened(r, cols_, n);
    cols_ = n;
    alignment_.resize(n, flexAlignGeneral);
    width_.resize(n, -1);
    if (col_ >= n) col_ = std::max(0, n - 1);
}

void Grid::setFixedRows(int n) {
    if (n < 0 || n > rows_) invalidValue();
    fixedRows_ = n;
}

void Grid::setFixedCols(int n) {
    if (n < 0 || n > cols_) invalidValue();
    fixedCols_ = n;
}

void Grid::check(int r, int c) const {
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) throw PropertyError("Subscript out of range");
}

std::string Grid::textMatrix(int r, int c) const {
    check(r, c);
    // check comes first, so a row outside the grid raises an error and does not reach the source.
    ensure(r);
    return std::string(cellOf(cells_[r], cols_, c));
}

void Grid::setTextMatrix(int r, int c, std::string t) {
    check(r, c);
    ensure(r);  // a handler's write is not undone by the row's later filling
    putCell(cells_[r], cols_, c, t);
}

void Grid::setRow(int r) {
    if (r < 0 || r >= rows_) throw PropertyError("Invalid Row value");
    // Moving the cursor from code fires no RowColChange; keyAction does that for the arrow keys.
    row_ = r;
}

void Grid::setCol(int c) {
    if (c < 0 || c >= cols_) throw PropertyError("Invalid Col value");
    col_ = c;
}

std::string Grid::text() const {
    // In a grid without rows or columns the cursor lies outside, and the text is empty. setText
    // raises an error in that case.
    if (row_ >= rows_ || col_ >= cols_) return {};
    ensure(row_);
    return std::string(cellOf(cells_[row_], cols_, col_));
}

void Grid::setText(std::string t) { setTextMatrix(row_, col_, std::move(t)); }

int Grid::colAlignment(int c) const {
    check(0, c);
    return alignment_[c];
}

void Grid::setColAlignment(int c, int a) {
    if (c < 0 || c >= cols_) throw PropertyError("Subscript out of range");
    alignment_[c] = a;
}

int Grid::colWidth(int c) const {
    if (c < 0 || c >= cols_) throw PropertyError("Subscript out of range");
    return width_[c];
}

void Grid::setColWidth(int c, int twips) {
    if (c < 0 || c >= cols_) throw PropertyError("Subscript out of range");
    width_[c] = twips;
}

void Grid::clear() {
    // Dropped first, or pages still pending would later fill the cleared rows again. The number of
    // rows and columns does not change.
    dropSource();
    for (auto& r : cells_) r.clear();
}

void Grid::addItem(const std::string& tabbed, int index) {
    // Inserting a row would shift the pending rows away from the numbers the source knows them by.
    fillRowsOnDemand();
    const int at = index < 0 ? rows_ : index;
    if (at > rows_) invalidIndex();
    std::string row = emptyRow(cols_);
    size_t start = 0;
    // One field a column: with two columns "a\tb\tc" loses "c", and "a" alone leaves the second
    // cell empty.
    for (int c = 0; c < cols_; ++c) {
        const size_t tab = tabbed.find('\t', start);
        putCell(row, cols_, c,
                std::string_view(tabbed).substr(
                    start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos) break;
        start = tab + 1;
    }
    cells_.insert(cells_.begin() + at, std::move(row));
    ++rows_;
}

void Grid::removeItem(int index) {
    // Fixed rows cannot be removed. The check runs before the fill, so a wrong index does not
    // cause the whole source to be read.
    if (index < fixedRows_ || index >= rows_) invalidIndex();
    fillRowsOnDemand();
    cells_.erase(cells_.begin() + index);
    --rows_;
    if (row_ >= rows_) row_ = std::max(0, rows_ - 1);
}

std::vector<std::string> Grid::items() const {
    // All rows are wanted here, so this reads everything a source still has to give.
    fillRowsOnDemand();
    std::vector<std::string> out;
    for (const auto& r : cells_) {
        std::string line;
        for (int c = 0; c < cols_; ++c) {
            if (c) line += '\t';
            line += cellOf(r, cols_, c);
        }
        out.push_back(line);
    }
    return out;
}

void Grid::keyAction(int keyCode, int) {
    int r = row_, c = col_;
    if (keyCode == vbKeyDown) ++r;
    else if (keyCode == vbKeyUp) --r;
    else if (keyCode == vbKeyRight) ++c;
    else if (keyCode == vbKeyLeft) --c;
    else return;
    // A step into the fixed cells or off the grid is ignored, so RowColChange fires for real moves
    // alone.
    if (r < fixedRows_ || r >= rows_ || c < fixedCols_ || c >= cols_) return;
    row_ = r;
    col_ = c;
    fire(RowColChange);
}

std::string Grid::property(std::string_view n) const {
    if (sameName(n, "Rows")) return std::to_string(rows_);
    if (sameName(n, "Cols")) return std::to_string(cols_);
    if (sameName(n, "FixedRows")) return std::to_string(fixedRows_);
    if (sameName(n, "FixedCols")) return std::to_string(fixedCols_);
    if (sameName(n, "Row")) return std::to_string(row_);
    if (sameName(n, "Col")) return std::to_string(col_);
    return Control::property(n);
}

// ---------------------------------------------------------------- StatusBar

StatusBar::StatusBar(Form* form, std::string name)
    : Control(form, std::move(name), Kind::StatusBar) {}

StatusBar::Panel& StatusBar::panel(int index) {
    // Panels count from 1, unlike the items of the lists and the pages of a tab control.
    if (index < 1 || index > static_cast<int>(panels.size()))
        throw PropertyError("Index out of bounds");
    return panels[index - 1];
}

std::string StatusBar::panelText(int index) const {
    if (index < 1 || index > static_cast<int>(panels.size()))
        throw PropertyError("Index out of bounds");
    const Panel& p = panels[index - 1];
    // Date and time are worked out at each call from the application's clock, so they follow the
    // manual clock too. The text stored in such a panel is not shown.
    switch (p.style) {
    case PanelStyle::Date: return regional::shortDate(app().now());
    case PanelStyle::Time: return regional::timeText(app().now());
    case PanelStyle::Caps: return "CAPS";
    case PanelStyle::Num: return "NUM";
    case PanelStyle::Text: break;
    }
    return p.text;
}

std::string StatusBar::text() const {
    std::string out;
    for (int i = 1; i <= static_cast<int>(panels.size()); ++i)
        out += (i > 1 ? " | " : "") + panelText(i);
    return out;
}

std::vector<std::string> StatusBar::items() const {
    std::vector<std::string> out;
    for (int i = 1; i <= static_cast<int>(panels.size()); ++i) out.push_back(panelText(i));
    return out;
}

std::string StatusBar::property(std::string_view n) const {
    if (sameName(n, "Panels")) return std::to_string(panels.size());
    return Control::property(n);
}

// ---------------------------------------------------------------- ProgressBar

ProgressBar::ProgressBar(Form* form, std::string name)
    : Control(form, std::move(name), Kind::ProgressBar) {}

void ProgressBar::setValue(double v) {
    // Both limits are allowed values. They are tested when a value is set, so moving a limit later
    // does not touch value_.
    if (v < min || v > max) invalidValue();
    value_ = v;
}

std::string ProgressBar::text() const { return num(value_); }

std::string ProgressBar::property(std::string_view n) const {
    if (sameName(n, "Min")) return num(min);
    if (sameName(n, "Max")) return num(max);
    return Control::property(n);
}

// ---------------------------------------------------------------- Timer

Timer::Timer(Form* form, std::string name, int iv)
    : Control(form, std::move(name), Kind::Timer), interval(iv) {}

std::string Timer::property(std::string_view n) const {
    if (sameName(n, "Interval")) return std::to_string(interval);
    return Control::property(n);
}

// ---------------------------------------------------------------- DriveList, DirList

// The constructor and the machine's drives: drives.cpp.

void DriveList::setDrive(std::string d) {
    // Matches whatever the case and keeps the list's own spelling, so keyAction can find drive_
    // again by exact comparison.
    auto it = std::find_if(drives.begin(), drives.end(),
                           [&](const std::string& x) { return sameName(x, d); });
    if (it == drives.end()) throw PropertyError("Device unavailable");
    if (*it == drive_) return;
    drive_ = *it;
    fire(Change);
}

void DriveList::keyAction(int keyCode, int shift) {
    if (shift & vbAltMask) return;
    auto it = std::find(drives.begin(), drives.end(), drive_);
    // A current drive that is not in the list has no neighbours to step to.
    if (it == drives.end()) return;
    if (keyCode == vbKeyDown && it + 1 != drives.end()) setDrive(*(it + 1));
    else if (keyCode == vbKeyUp && it != drives.begin()) setDrive(*(it - 1));
}

std::string DriveList::property(std::string_view n) const {
    if (sameName(n, "Drive")) return drive_;
    if (sameName(n, "ListCount")) return std::to_string(drives.size());
    return Control::property(n);
}

DirList::DirList(Form* form, std::string name) : Control(form, std::move(name), Kind::DirList) {
    std::error_code ec;
    // Starts in the process's current folder. The error_code form keeps the constructor from
    // throwing when that folder cannot be read.
    path_ = os::utf8(std::filesystem::current_path(ec));
    refresh();
}

void DirList::refresh() {
    namespace fs = std::filesystem;
    opened_.clear();
    // Collects the open folder and its ancestors, outermost first: "/home/user" gives "/",
    // "/home", "/home/user". The two tests stop at the root, whose parent is itself.
    for (fs::path p = os::fromUtf8(path_);; p = p.parent_path()) {
        opened_.insert(opened_.begin(), os::utf8(p));
        if (!p.has_relative_path() || p.parent_path() == p) break;
    }
    dirs_.clear();
    // In this list -1 is not an empty selection but the open folder; see list().
    listIndex_ = -1;
    std::error_code ec;
    // A folder that cannot be read gives an empty list, and an error on the way ends the scan with
    // the entries found so far.
    for (auto it = fs::directory_iterator(os::fromUtf8(path_), ec);
         !ec && it != fs::directory_iterator(); it.increment(ec)) {
        // An error code of its own, so that one entry that cannot be examined is left out without
        // ending the loop through ec.
        std::error_code ec2;
        if (it->is_directory(ec2)) dirs_.push_back(os::utf8(it->path()));
    }
    // The directory iterator promises no order.
    std::sort(dirs_.begin(), dirs_.end());
}

void DirList::setPath(std::string p) {
    std::error_code ec;
    if (!std::filesystem::is_directory(os::fromUtf8(p), ec)) throw PropertyError("Path not found");
    // Resolves "..", "." and links, so that two spellings of one folder compare equal below and
    // fire no Change. If that fails, the path is kept as given.
    const std::string canon = os::utf8(std::filesystem::weakly_canonical(os::fromUtf8(p), ec));
    if (!ec) p = canon;
    if (p.size() > 1 && (p.back() == '/' || p.back() == '\\') &&
        os::fromUtf8(p).has_relative_path())
        p.pop_back();  // "/work/" is the folder "/work"
    if (p == path_) return;
    path_ = std::move(p);
    // The lists are rebuilt before Change fires, so the handler reads the new folder's entries.
    refresh();
    fire(Change);
}

std::string DirList::list(int index) const {
    // Subfolders count from 0 up, open folders from -1 down. With "/", "/home", "/home/user" open,
    // -1 is opened_[2], the folder itself, and -3 is opened_[0], the root. Outside that range the
    // text is empty.
    if (index >= 0) return index < listCount() ? dirs_[index] : std::string();
    return -index <= depth() ? opened_[depth() + index] : std::string();
}

void DirList::setListIndex(int index) {
    if (index < -depth() || index >= listCount()) invalidValue();
    // Selecting an entry does not open it; path_ changes through setPath.
    listIndex_ = index;
    fire(Click);
}

void DirList::keyAction(int keyCode, int) {
    // Up from the first subfolder goes on to -1 and from there through the ancestors to the root.
    if (keyCode == vbKeyDown && listIndex_ + 1 < listCount()) setListIndex(listIndex_ + 1);
    else if (keyCode == vbKeyUp && listIndex_ > -depth()) setListIndex(listIndex_ - 1);
}

std::vector<DirList::Entry> DirList::entries() const {
    std::vector<Entry> out;
    for (int i = 0; i < depth(); ++i) {
        const std::filesystem::path p = os::fromUtf8(opened_[i]);
        // The root has no file name, so its root path is shown. The number is the level in the
        // tree: "/" at 0, "home" at 1, "user" at 2, and the subfolders at 3.
        out.push_back({os::utf8(i == 0 ? p.root_path() : p.filename()), i, true});
    }
    for (const std::string& d : dirs_)
        out.push_back({os::utf8(os::fromUtf8(d).filename()), depth(), false});
    return out;
}

std::vector<std::string> DirList::items() const {
    std::vector<std::string> out;
    // The loop owns the temporary list, so the texts can be moved out of it.
    for (Entry& e : entries()) out.push_back(std::move(e.text));
    return out;
}

std::string DirList::property(std::string_view n) const {
    if (sameName(n, "Path")) return path_;
    if (sameName(n, "ListIndex")) return std::to_string(listIndex_);
    if (sameName(n, "ListCount")) return std::to_string(listCount());
    return Control::property(n);
}

}  // namespace velk::ui
