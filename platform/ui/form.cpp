/*
 * Runs a window from first showing to unloading, routing the focus and the keyboard among its
 * controls. Controls and menu items register bare pointers as they are constructed, and lookups,
 * tab order and button searches walk those lists. A keystroke passes through Tab, Alt access keys,
 * KeyDown, KeyPress, default or cancel buttons and KeyUp in that order, and may end in moveFocus.
 * Handlers can move the focus, hide or unload the window at nearly every step, so active_,
 * focusMoves_ and unloaded_ are read again after events fire. Showing and hiding also maintain the
 * application's z-order and modal stack.
 */
#include "platform/ui/form.h"

#include <algorithm>
#include <cctype>

#include "platform/ui/application.h"

namespace velk::ui {

namespace {

// Compares names without regard to case. The size test comes first because std::equal is given no
// end for b and would otherwise read past a shorter one.
bool sameName(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts matter: std::tolower is undefined for negative values, which a plain
               // char of a non-ASCII byte can have.
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

// Depth first: an item is tested before its children, and its whole subtree before its next
// sibling, so with duplicate names the first in that order wins.
MenuItem* findIn(const std::vector<MenuItem*>& items, std::string_view name) {
    for (MenuItem* m : items) {
        if (sameName(m->name(), name)) return m;
        if (MenuItem* c = findIn(m->children(), name)) return c;
    }
    return nullptr;
}

}  // namespace

// ---------------------------------------------------------------- MenuItem

MenuItem::MenuItem(Form* form, std::string name, std::string cap)
    : caption(std::move(cap)), form_(form), name_(std::move(name)) {
    form_->addMenu(this);
}

// The parent must already be constructed, since its form_ is read and its children_ grows here;
// declare it before the items under it.
MenuItem::MenuItem(MenuItem* parent, std::string name, std::string cap)
    : caption(std::move(cap)), form_(parent->form_), parent_(parent), name_(std::move(name)) {
    parent->children_.push_back(this);
}

bool MenuItem::reachable() const {
    for (const MenuItem* m = this; m; m = m->parent_)
        if (!m->visible || !m->enabled) return false;
    return true;
}

// ---------------------------------------------------------------- Form

Form::Form(Application& app, std::string name, FormKind kind)
    : app_(app), name_(std::move(name)), kind_(kind) {}

Form::~Form() = default;

void Form::addControl(Control* c) {
    // The size before the push makes indices run 0, 1, 2 in definition order. A removal does not
    // renumber the rest.
    c->tabIndex = static_cast<int>(controls_.size());
    controls_.push_back(c);
}

void Form::removeControl(Control* c) {
    // Both focus pointers are cleared along with the list entry, or later focus code would follow
    // a pointer to a control that is gone.
    if (active_ == c) active_ = nullptr;
    if (focusWanted_ == c) focusWanted_ = nullptr;
    controls_.erase(std::remove(controls_.begin(), controls_.end(), c), controls_.end());
}

void Form::addMenu(MenuItem* m) { menus_.push_back(m); }

Control* Form::find(std::string_view name) const {
    for (Control* c : controls_)
        if (sameName(c->name(), name)) return c;
    return nullptr;
}

Control& Form::control(std::string_view name) const {
    if (Control* c = find(name)) return *c;
    throw ScriptError(name_ + " has no control " + std::string(name));
}

MenuItem* Form::findMenu(std::string_view name) const { return findIn(menus_, name); }

std::vector<Control*> Form::tabOrder() const {
    std::vector<Control*> out;
    for (Control* c : controls_)
        if (c->takesFocus()) out.push_back(c);
    // The sort is stable so that controls sharing a tabIndex stay in definition order. Handlers
    // may set equal values, and adding after a removal can produce them: with 0, 1, 2 and one
    // removed, the next control gets 2 again.
    std::stable_sort(out.begin(), out.end(),
                     [](const Control* a, const Control* b) { return a->tabIndex < b->tabIndex; });
    return out;
}

Control* Form::nextInTabOrder(bool backwards) const {
    const std::vector<Control*> order = tabOrder();
    const int n = static_cast<int>(order.size());
    if (n == 0) return nullptr;

    // Of a group of option buttons only the selected one is a stop (the first when none is).
    auto isStop = [&](Control* c) {
        if (!c->tabStop || !c->canTakeFocus()) return false;
        if (c->kind() != Kind::OptionButton) return true;
        auto* o = static_cast<OptionButton*>(c);
        // While the focus is on an option button, the others of its group are no stops, so Tab
        // leaves the group instead of stepping through it.
        if (active_ && active_->kind() == Kind::OptionButton) {
            auto group = static_cast<OptionButton*>(active_)->group();
            if (std::find(group.begin(), group.end(), o) != group.end()) return false;
        }
        if (o->value()) return true;
        for (Control* x : order) {
            if (x->kind() != Kind::OptionButton) continue;
            auto* ox = static_cast<OptionButton*>(x);
            // Buttons belong to one group when both container and page match; a selected button
            // elsewhere does not count.
            if (ox->container() != o->container() || ox->page() != o->page()) continue;
            if (ox->value()) return false;                   // another one is selected
        }
        for (Control* x : order) {                           // none selected: the first usable
            if (x->kind() != Kind::OptionButton || !x->tabStop || !x->canTakeFocus()) continue;
            if (x->container() == o->container() && x->page() == o->page()) return x == o;
        }
        return false;
    };

    int start = -1;
    if (active_) {
        auto it = std::find(order.begin(), order.end(), active_);
        if (it != order.end()) start = static_cast<int>(it - order.begin());
    }
    for (int step = 1; step <= n; ++step) {
        int i;
        // With no focused control in the order, the search starts at an end: index 0 forwards, n -
        // 1 backwards.
        if (start < 0) i = backwards ? n - step : step - 1;
        else i = ((start + (backwards ? -step : step)) % n + n) % n;
        Control* c = order[i];
        if (c != active_ && isStop(c)) return c;
    }
    return nullptr;
}

bool Form::moveFocus(Control& to) {
    if (&to.form() != this || unloaded_) throw ScriptError(to.name() + " is not on " + name_);
    if (!to.canTakeFocus()) return false;
    if (!visible_) {  // before the first showing: the window opens with the focus there
        focusWanted_ = &to;
        return true;
    }
    Control* old = active_;
    // A handler that calls moveFocus raises the counter beyond this saved value; the comparisons
    // below detect that and abandon the outer move.
    const int move = ++focusMoves_;  // also when it stays: a move under way gives way to this
    if (old == &to) return true;
    // It is the target's causesValidation that decides whether the old control validates, so a
    // button with it off can be reached from a box holding invalid text. The old control stays
    // active_ through Validate and LostFocus.
    if (old && to.causesValidation) {
        bool cancel = false;
        old->fire(old->Validate, cancel);
        if (cancel) return false;
        if (move != focusMoves_) return false;  // Validate moved the focus itself
    }
    if (old) {
        old->fire(old->LostFocus);
        if (move != focusMoves_ || unloaded_) return false;  // LostFocus moved it, or closed
    }
    if (!to.canTakeFocus()) return false;  // LostFocus disabled or hid the target
    active_ = &to;
    if (to.kind() == Kind::TextBox) {  // the caret goes to the end; GotFocus may select instead
        auto& t = static_cast<TextBox&>(to);
        // The selection is counted in bytes, so the byte size of the text is its end. This runs
        // before GotFocus so that a selection made there is not undone.
        t.setSelStart(static_cast<int>(t.text().size()));
    }
    to.fire(to.GotFocus);
    if (move != focusMoves_ || unloaded_ || active_ != &to) return false;
    to.focusArrived();  // an option button is selected and runs its Click
    return active_ == &to;
}

void Form::focusFirst() {
    Control* target = focusWanted_;
    // Cleared before the move, so the wish counts once and a later call falls back to the tab
    // order.
    focusWanted_ = nullptr;
    if (!target || !target->canTakeFocus()) target = nextInTabOrder();
    if (target) moveFocus(*target);
}

void Form::show() {
    if (unloaded_) throw ScriptError(name_ + " has been unloaded");
    // Read before everShown_ is set below. Later showings keep the focused control unless there is
    // none.
    const bool first = !everShown_;
    if (!visible_) {
        visible_ = true;
        app_.frontend().formShown(*this);
    }
    everShown_ = true;
    app_.activate(*this);
    if (first || !active_) focusFirst();
}

void Form::showModal() {
    if (modal_) throw ScriptError(name_ + " is already shown modally");
    ++app_.stackDepth_;  // keeps this object alive until the modal loop has returned
    struct Guard {
        Form& f;
        // Runs on a normal return and on an exception alike, so a throwing handler cannot leave
        // the window marked modal or stackDepth_ raised.
        ~Guard() {
            f.modal_ = false;
            auto& st = f.app_.modalStack_;
            st.erase(std::remove(st.begin(), st.end(), &f), st.end());
            --f.app_.stackDepth_;
        }
    } guard{*this};
    modal_ = true;
    app_.modalStack_.push_back(this);
    show();
    // Handlers run by show() may already have hidden or unloaded the window; entering the loop
    // then would wait on a window that is not there.
    if (visible_ && !unloaded_) {
        // Handlers inside the modal window run as their own top level, as in a modal loop.
        const int saved = app_.catchDepth_;
        app_.catchDepth_ = 0;
        try {
            app_.frontend().runModal(*this);
        } catch (...) {
            app_.catchDepth_ = saved;
            // Done by hand instead of through hide(), which would fire Deactivate and Activate
            // handlers while the exception is still being handled.
            if (visible_) {  // a failed script leaves no window in front of the others
                visible_ = false;
                auto& z = app_.zOrder_;
                z.erase(std::remove(z.begin(), z.end(), this), z.end());
                app_.frontend().formHidden(*this);
            }
            throw;
        }
        app_.catchDepth_ = saved;
    }
    if (visible_ && !unloaded_) hide();
}

void Form::hide() {
    if (!visible_) return;
    visible_ = false;
    app_.frontend().formHidden(*this);
    auto& z = app_.zOrder_;
    // Must be read before the erase. Afterwards the front entry is the next window, which is the
    // one that receives Activate.
    const bool wasFront = !z.empty() && z.front() == this;
    z.erase(std::remove(z.begin(), z.end(), this), z.end());
    if (wasFront) {
        fire(Deactivate);
        if (!z.empty()) z.front()->fire(z.front()->Activate);
    }
}

bool Form::unload(int unloadMode) {
    if (unloaded_) return true;
    // The frame asks its children first: one that cancels stops the frame before its own
    // QueryUnload has fired.
    if (kind_ == FormKind::MdiFrame) {
        for (Form* f : app_.forms())
            if (f != this && f->kind() == FormKind::MdiChild && !f->unloaded() &&
                !f->unload(vbFormMDIForm))
                return false;
    }
    bool cancel = false;
    fire(QueryUnload, cancel, unloadMode);
    if (cancel) return false;
    cancel = false;
    fire(Unload, cancel);
    if (cancel) return false;
    // The nested call has already hidden the window and told the application, so going on would
    // report it twice.
    if (unloaded_) return true;  // an Unload handler unloaded it already
    hide();
    unloaded_ = true;
    // Cleared after hide(), so a Deactivate handler can still read the active control.
    active_ = nullptr;
    app_.formUnloaded(*this);
    return true;
}

CommandButton* Form::defaultButton(bool cancel) const {
    for (Control* c : controls_) {
        if (c->kind() != Kind::CommandButton) continue;
        auto* b = static_cast<CommandButton*>(c);
        if ((cancel ? b->cancel : b->isDefault) && b->usable()) return b;
    }
    return nullptr;
}

// Works on the key code, so the caption character is upper-cased to match: in "Save && &Exit" the
// pair is skipped and key 69 finds the E. Only the first single "&" of a caption counts, and one
// at the very end marks nothing.
CommandButton* Form::accessKeyButton(int keyCode) const {
    const bool letter = keyCode >= vbKeyA && keyCode <= vbKeyZ;
    if (!letter && !(keyCode >= vbKey0 && keyCode <= vbKey9)) return nullptr;
    for (Control* c : controls_) {
        if (c->kind() != Kind::CommandButton || !c->usable()) continue;
        const std::string& cap = static_cast<CommandButton*>(c)->caption;
        for (size_t i = 0; i + 1 < cap.size(); ++i) {
            if (cap[i] != '&') continue;
            if (cap[i + 1] == '&') { ++i; continue; }  // "&&" is a plain ampersand
            if (std::toupper(static_cast<unsigned char>(cap[i + 1])) == keyCode)
                return static_cast<CommandButton*>(c);
            break;
        }
    }
    return nullptr;
}

// Letters differ by 32 between cases: key 65 gives 97, or 65 with Shift. Shift with a digit gives
// 0. The punctuation keys index a six-character table: 187 gives "=", or "+" with Shift.
int Form::asciiOf(int keyCode, int shift) {
    if (shift & (vbCtrlMask | vbAltMask)) return 0;
    const bool sh = shift & vbShiftMask;
    if (keyCode >= vbKeyA && keyCode <= vbKeyZ) return sh ? keyCode : keyCode + 32;
    if (keyCode >= vbKey0 && keyCode <= vbKey9 && !sh) return keyCode;
    switch (keyCode) {
    case vbKeyBack: case vbKeyReturn: case vbKeyEscape: case vbKeySpace: return keyCode;
    default:
        if (keyCode >= 186 && keyCode <= 191) return (sh ? ":+<_>?" : ";=,-./")[keyCode - 186];
        return 0;
    }
}

// The reverse of asciiOf for the characters both know: "?" is entry 5 of the shifted table, so it
// gives 191 with vbShiftMask. The shift argument is overwritten even when the result is 0.
int Form::keyCodeOf(char ch, int& shift) {
    shift = 0;
    const unsigned char u = static_cast<unsigned char>(ch);
    if (std::isupper(u)) { shift = vbShiftMask; return u; }
    if (std::islower(u)) return std::toupper(u);
    if (std::isdigit(u) || u == ' ') return u;
    static const char plain[] = ";=,-./", shifted[] = ":+<_>?";
    for (int i = 0; i < 6; ++i) {
        if (ch == plain[i]) return 186 + i;
        if (ch == shifted[i]) { shift = vbShiftMask; return 186 + i; }
    }
    return 0;  // other characters arrive as KeyPress only
}

void Form::pressKey(int keyCode, int shift) { keystroke(keyCode, shift, asciiOf(keyCode, shift)); }

void Form::keystroke(int keyCode, int shift, int keyAscii) {
    if (unloaded_) return;
    // Tab moves the focus; neither the window nor the control sees it.
    if (keyCode == vbKeyTab && !(shift & (vbCtrlMask | vbAltMask))) {
        if (Control* next = nextInTabOrder(shift & vbShiftMask)) moveFocus(*next);
        return;
    }
    // Alt with a letter or digit presses the button whose caption marks it ("&Search").
    if ((shift & vbAltMask) && !(shift & vbCtrlMask)) {
        if (CommandButton* b = accessKeyButton(keyCode)) {
            // A refused focus move, such as a cancelled Validate, also suppresses the click.
            // usable() is asked again because the focus handlers may have disabled the button.
            if (moveFocus(*b) && b->usable()) b->fire(b->Click);
            return;
        }
    }
    Control* c = active_;
    int code = keyCode;
    // The code goes by reference, and a handler that sets it to 0 swallows the key. If the
    // window's handler moves the focus, neither the old nor the new control gets this KeyDown.
    if (code && keyPreview) fire(KeyDown, code, shift);
    if (code && c && active_ == c) c->fire(c->KeyDown, code, shift);
    if (code && c && active_ == c && !unloaded_) c->keyAction(code, shift);

    // A key that KeyDown swallowed types nothing and presses no button.
    // A character no key types (é) still arrives as KeyPress.
    int ascii = (code || keyCode == 0) ? keyAscii : 0;
    if (ascii && !unloaded_) {
        if (keyPreview) fire(KeyPress, ascii);
        // Read again because KeyDown or the window's KeyPress may have moved the focus; the
        // character goes to the control focused now.
        c = active_;
        if (ascii && c) c->fire(c->KeyPress, ascii);
        c = active_;
        if (ascii && !unloaded_) {
            // Tests the value the KeyPress handlers left, so one that sets 13 to 0 keeps the
            // default button from being pressed. Return goes to a focused command button first,
            // then the default button, and otherwise is typed into the control.
            if (ascii == vbKeyReturn) {
                if (c && c->kind() == Kind::CommandButton) {
                    if (c->usable()) c->fire(c->Click);
                } else if (CommandButton* b = defaultButton(false)) {
                    b->fire(b->Click);
                } else if (c) {
                    c->typeChar(ascii);
                }
            } else if (ascii == vbKeyEscape) {
                if (CommandButton* b = defaultButton(true)) b->fire(b->Click);
            } else if (c) {
                c->typeChar(ascii);
            }
        }
    }
    if (unloaded_) return;
    // Starts from the original key code, so KeyUp fires even for a key that KeyDown swallowed, on
    // whichever control has the focus by now.
    int up = keyCode;
    if (!up) return;
    if (keyPreview) fire(KeyUp, up, shift);
    c = active_;
    if (up && c) c->fire(c->KeyUp, up, shift);
}

int Form::msgBox(const std::string& text, int style, std::optional<std::string> title) {
    return app_.msgBox(text, style, std::move(title));
}

void Form::sendKeys(std::string_view keys) { app_.sendKeys(keys); }

}  // namespace velk::ui
