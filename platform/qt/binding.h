// Inside the Qt front end: one view per window of the model (FormView) holding one binding per
// control (ControlView, one class per control kind, never per window). Views only read the
// model when they sync; user actions go back through QtFrontend::act, which runs them as the
// robot does (the same focus, key and click paths), so the model decides and the widgets follow.
#pragma once

#include <QIcon>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ui.h"

class QEvent;
class QKeyEvent;
class QMainWindow;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QAction;
class QMouseEvent;
class QWidget;

namespace velk::qt::detail {

class QtFrontend;
class FormView;

// ---- units, texts, fonts, colours, keys (units.cpp)
double dpiScale();                 // logical dots per inch / 96
int px(int twips);                 // twips to logical pixels (15 twips a pixel at 96 dpi)
int twipsOf(int pixels);           // and back
inline QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<int>(s.size())); }
inline std::string us(const QString& s) { return s.toUtf8().toStdString(); }
QString displayText(const std::string& s);  // "\r\n" line breaks as Qt shows them
bool sameFont(const ui::Font& a, const ui::Font& b);
void applyFont(QWidget* w, const ui::Font& f);
void applyColours(QWidget* w, std::optional<unsigned> fore, std::optional<unsigned> back);
int vbKeyOf(int qtKey);            // 0 when the key has no code of its own
bool capsLockOn();
bool numLockOn();
void noteLockKeys(const QKeyEvent* e);  // learns the lock keys' state from a key event
void showMaximised(QWidget* w);         // also where no window manager maximises windows
QIcon programIcon();                    // the program's icon, of every window

// The window frame the model's outer size includes: border and title bar, in pixels.
struct NonClient {
    int border = 0, caption = 0;
};
NonClient nonClient(const ui::Form& f);

// ---- one binding per control kind (controls.cpp)
class ControlView {
public:
    ControlView(FormView& view, ui::Control& c) : view(view), control(c) {}
    virtual ~ControlView() = default;
    ControlView(const ControlView&) = delete;
    ControlView& operator=(const ControlView&) = delete;

    FormView& view;
    ui::Control& control;

    virtual QWidget* widget() const = 0;          // nullptr for kinds without a face (timer)
    virtual QWidget* inner() const { return widget(); }  // where contained controls go
    virtual QWidget* focusTarget() const { return widget(); }
    // Brings the widget up to date from the model.
    virtual void sync() = 0;
    // Input; `target` is the widget Qt delivered to (the bound widget or a child of it).
    // Each returns true when the event is consumed.
    virtual bool mousePress(QObject* target, QMouseEvent* e);
    virtual bool mouseRelease(QObject* target, QMouseEvent* e);
    virtual bool mouseDouble(QObject* target, QMouseEvent* e);
    virtual bool mouseMove(QObject*, QMouseEvent*) { return false; }
    // Keys the Qt widget edits with itself (inside a date picker), after the model's key events;
    // all others go to the model alone. Null: does the widget keep input-method text.
    virtual bool keepsKey(const QKeyEvent*) const { return false; }
    virtual void afterKey(const QKeyEvent*) {}
    virtual void tick() {}  // once a second: clocks and lock-key panels
    virtual void popupClosed() {}  // a popup of the control (a calendar) closed

protected:
    // Geometry, visibility, enabled state, font, colours, tool tip; each only when it changed.
    void syncCommon(QWidget* w, std::optional<QSize> size = std::nullopt);
    void act(const std::function<void()>& step);
    ui::Robot& robot();
    bool syncing() const;
    bool pressedHere_ = false;

private:
    bool init_ = false;
    QRect geo_;
    bool visible_ = false, enabled_ = false;
    ui::Font font_;
    std::optional<unsigned> fore_, back_;
    std::string tip_;
};

std::unique_ptr<ControlView> makeControlView(FormView& view, ui::Control& c, QWidget* parent);

// ---- one view per window (form_view.cpp)
enum class Placement { Frame, Child, TopLevel };

class FormView {
public:
    // fe is nullptr for a view made only to render a window (no input, not on screen).
    FormView(QtFrontend* fe, ui::Form& form, Placement placement, QWidget* owner);
    ~FormView();
    FormView(const FormView&) = delete;
    FormView& operator=(const FormView&) = delete;

    QtFrontend* const fe;
    ui::Form& form;
    const Placement placement;
    QPointer<QWidget> top;          // QMainWindow, QMdiSubWindow or top-level QDialog
    QPointer<QWidget> client;       // the controls' parent
    QMainWindow* main = nullptr;    // Frame only
    QMdiArea* area = nullptr;       // Frame only
    QMdiSubWindow* sub = nullptr;   // Child only
    QObject guard;                  // context of every signal connection: gone with the view

    std::vector<std::unique_ptr<ControlView>> controls;
    ControlView* viewOf(const ui::Control& c) const;

    void sync();
    void show();
    void tick();
    QImage render();
    QSize clientSize() const;
    // The user or the window manager resized the window, or changed its state.
    void resizedByUser(bool stateChanged);
    void restoreState();
    bool syncing = false;
    bool showing = false;

private:
    void buildMenus();
    void addMenu(ui::MenuItem* item, QMenu* into);
    void syncMenus();
    void syncFocus();

    std::map<const ui::Control*, ControlView*> byControl_;
    std::vector<std::pair<ui::MenuItem*, QAction*>> menus_;
    std::string caption_;
    bool captionInit_ = false, placed_ = false;
    int width_ = -1, height_ = -1, left_ = -1, top_ = -1;
    bool enabled_ = true;
    std::optional<unsigned> back_;
    ui::WindowState state_ = ui::WindowState::Normal;
};

// ---- the front end (frontend.cpp)
class QtFrontend final : public QObject, public ui::Frontend {
public:
    explicit QtFrontend(ui::Application& app);
    ~QtFrontend() override;

    int messageBox(const ui::Message& m) override;
    void runModal(ui::Form& f) override;
    bool openDocument(const std::string& path) override;
    void beep() override;
    void formShown(ui::Form& f) override;
    void formHidden(ui::Form& f) override;
    void formClosed(ui::Form& f) override;
    void changed() override;
    void quit() override;
    std::string clipboardText() const override;
    void setClipboardText(const std::string& text) override;

    bool eventFilter(QObject* o, QEvent* e) override;

    ui::Application& app;
    ui::Robot robot;
    bool ownsLoop = false;  // run() started the event loop: the model's end quits it

    FormView* view(const ui::Form& f) const;
    FormView* frameView() const;
    void syncAll();
    // Runs a user action on the model; impossible actions are dropped, failures shown.
    void act(const std::function<void()>& step);
    bool syncing() const { return syncing_; }
    // The window system made a window of `f` the active one (the user, or its own answer to an
    // earlier request): the model follows, and nothing is asked of the window system in turn.
    void activatedBySystem(ui::Form& f);
    void registerWidget(QWidget* w, FormView* fv, ControlView* cv);
    void unregisterView(FormView* fv);
    void registerPopup(QWidget* popup, ControlView* cv) { popups_[popup] = cv; }

private:
    struct Target {
        FormView* form = nullptr;
        ControlView* control = nullptr;
    };
    struct ModalLoop {
        const ui::Form* form;
        QEventLoop* loop;
        bool done = false;
    };
    Target lookup(QObject* o) const;
    FormView* createView(ui::Form& f);
    void dropView(const ui::Form& f);
    void key(FormView& fv, ControlView* cv, QKeyEvent* e);
    void typeText(FormView& fv, ControlView* cv, const QString& text);
    void keepModalShown(QWidget* w);
    void endModal(const ui::Form& f);
    void activateView(FormView& v);
    void pump();

    std::map<const ui::Form*, std::unique_ptr<FormView>> views_;
    std::map<QObject*, Target> widgets_;
    std::map<QObject*, ControlView*> popups_;
    std::vector<ModalLoop*> modals_;
    const ui::Form* lastActive_ = nullptr;
    bool syncing_ = false;
    bool imeForward_ = false;
    int inMessageBox_ = 0;
    class QTimer* pumpTimer_ = nullptr;
    class QTimer* clockTimer_ = nullptr;
};

QtFrontend* frontendOf(const ui::Application& app);

}  // namespace velk::qt::detail
