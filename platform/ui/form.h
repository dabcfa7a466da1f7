// A window of the model: its controls in definition order, focus and tab order, keyboard
// routing (key preview, default and cancel buttons), menus, and its life cycle (created and
// loaded by the application on first use, shown, brought forward, hidden, unloaded).
//
// A window is written as a class whose members are its controls, in definition order, and whose
// handlers are member functions named control_event, bound in the constructor:
//
//     class frmDistrict : public velk::Window {
//     public:
//         explicit frmDistrict(ui::Application& app);
//         ui::Label Label1{this, "Label1", "District Code"};
//         ui::TextBox txtDistCode{this, "txtDistCode"};
//         ui::CommandButton cmdSave{this, "cmdSave", "Save"};
//     private:
//         void Form_Load();
//         void cmdSave_Click();
//     };
//     frmDistrict::frmDistrict(ui::Application& app) : Window(app, "frmDistrict") {
//         caption = "District";
//         txtDistCode.at(1440, 240, 1215, 315).maxLength = 2;   // (at() returns Control&)
//         bind(Load, &frmDistrict::Form_Load);
//         bind(cmdSave.Click, &frmDistrict::cmdSave_Click);
//     }
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/controls.h"
#include "platform/ui/events.h"

namespace velk::ui {

class Application;
class MenuItem;

enum class FormKind { MdiFrame, MdiChild, Separate };
enum class BorderStyle { None, FixedSingle, Sizable, FixedDialog, FixedToolWindow, SizableToolWindow };
enum class WindowState { Normal, Minimized, Maximized };
enum class StartUpPosition { Manual, CenterOwner, CenterScreen, WindowsDefault };

class MenuItem {
public:
    MenuItem(Form* form, std::string name, std::string caption);       // on the menu bar
    MenuItem(MenuItem* parent, std::string name, std::string caption); // under another item
    MenuItem(const MenuItem&) = delete;
    MenuItem& operator=(const MenuItem&) = delete;

    const std::string& name() const { return name_; }
    Form& form() const { return *form_; }
    MenuItem* parent() const { return parent_; }
    const std::vector<MenuItem*>& children() const { return children_; }
    std::string caption;  // "-" is a separator
    bool visible = true;
    bool enabled = true;
    bool checked = false;
    std::string shortcut;  // e.g. "Ctrl+X"
    Event<> Click;
    // Visible with every parent: hidden items and those under them cannot be chosen.
    bool reachable() const;

private:
    Form* form_;
    MenuItem* parent_ = nullptr;
    std::string name_;
    std::vector<MenuItem*> children_;
};

class Form {
public:
    Form(Application& app, std::string name, FormKind kind = FormKind::MdiChild);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& name() const { return name_; }
    FormKind kind() const { return kind_; }
    Application& app() const { return app_; }

    // Design properties.
    std::string caption;
    int left = 0, top = 0, width = 4800, height = 3600;  // twips
    bool keyPreview = false;  // the window's KeyDown/KeyPress/KeyUp see keys first
    bool controlBox = true, minButton = true, maxButton = true, showInTaskbar = true;
    bool enabled = true;
    BorderStyle borderStyle = BorderStyle::Sizable;
    WindowState windowState = WindowState::Normal;
    StartUpPosition startUpPosition = StartUpPosition::WindowsDefault;
    std::optional<unsigned> backColor;
    std::string picture;

    // Life cycle. show() makes the window visible and active (Load ran when it was created; on
    // the first showing the first control in tab order gets the focus); showing it again brings
    // it forward. showModal() returns when the window has closed (hidden or unloaded).
    void show();
    void showModal();
    void hide();
    // QueryUnload and Unload (either may cancel), then the window is gone; the object itself
    // lives until the handler that unloaded it has returned. Returns false when cancelled.
    bool unload(int unloadMode = vbFormCode);
    bool visible() const { return visible_; }
    bool modal() const { return modal_; }
    bool unloaded() const { return unloaded_; }

    // Controls.
    const std::vector<Control*>& controls() const { return controls_; }
    Control* find(std::string_view name) const;  // nullptr when there is none
    Control& control(std::string_view name) const;  // ScriptError when there is none
    std::vector<Control*> tabOrder() const;  // every control that takes focus, in tab order
    Control* activeControl() const { return active_; }
    // The focus move: Validate on the old control (may cancel), LostFocus on it, GotFocus on
    // the new one. Returns false when Validate cancelled or the target cannot take the focus.
    bool moveFocus(Control& to);
    // Tab and Shift+Tab: the next/previous control in tab order that can take the focus, over
    // enabled, visible controls; of a group of option buttons only the selected one.
    Control* nextInTabOrder(bool backwards = false) const;
    // Keys as the user presses them on this window: preview, control, default/cancel buttons.
    void pressKey(int keyCode, int shift = 0);
    // One keystroke with the character it types (0: none): what typing a character does.
    void keystroke(int keyCode, int shift, int keyAscii);
    // The usable button whose caption marks this letter or digit with "&" (Alt presses it).
    CommandButton* accessKeyButton(int keyCode) const;
    // The character a key types with the given shift state (0 when it types none).
    static int asciiOf(int keyCode, int shift);
    // The key that types a character, with the shift it needs (0 when no key types it).
    static int keyCodeOf(char ch, int& shift);

    // Menus.
    const std::vector<MenuItem*>& menus() const { return menus_; }  // the menu bar's items
    MenuItem* findMenu(std::string_view name) const;  // any depth; nullptr when none

    // The application's message box (no title: the program's title).
    int msgBox(const std::string& text, int style = vbOKOnly,
               std::optional<std::string> title = std::nullopt);
    // Keystrokes sent to the active window after the running handler returns ("{TAB}", "~").
    void sendKeys(std::string_view keys);

    // Events.
    Event<> Load, Activate, Deactivate, Resize, Click;
    Event<bool&> Unload;          // (Cancel)
    Event<bool&, int> QueryUnload;  // (Cancel, UnloadMode)
    Event<int&, int> KeyDown, KeyUp;
    Event<int&> KeyPress;

    // Binds a handler member function to an event: bind(cmdSave.Click, &frmX::cmdSave_Click).
    template <class W, class... A>
    void bind(Event<A...>& ev, void (W::*handler)(A...)) {
        W* self = static_cast<W*>(this);
        ev = [self, handler](A... args) { (self->*handler)(std::forward<A>(args)...); };
    }

    // Fires a window event through the dispatcher.
    template <class... A, class... B>
    void fire(Event<A...>& ev, B&&... args);

private:
    friend class Control;
    friend class MenuItem;
    friend class Application;
    void addControl(Control* c);
    void removeControl(Control* c);
    void addMenu(MenuItem* m);
    void focusFirst();
    CommandButton* defaultButton(bool cancel) const;

    Application& app_;
    std::string name_;
    FormKind kind_;
    std::vector<Control*> controls_;
    std::vector<MenuItem*> menus_;
    Control* active_ = nullptr;
    Control* focusWanted_ = nullptr;  // a setFocus before the first showing
    bool visible_ = false, modal_ = false, unloaded_ = false, everShown_ = false;
    int focusMoves_ = 0;  // counts focus moves, so a move knows when a handler made another
};

}  // namespace velk::ui
