// The Qt front end of the window model: views made and taken down as the model shows and
// closes windows, user input turned into the model's own actions (through the robot, the same
// paths tests drive), message boxes, modal loops, timers on Qt's event loop, and rendering.
#include "platform/qt/frontend.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QEventLoop>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QClipboard>
#include <QDebug>

#include "platform/qt/binding.h"
#include "platform/qt/preview.h"

namespace velk::qt {

namespace detail {

using namespace ui::vb;

QtFrontend* frontendOf(const ui::Application& app) {
    return dynamic_cast<QtFrontend*>(&const_cast<ui::Application&>(app).frontend());
}

QtFrontend::QtFrontend(ui::Application& a) : app(a), robot(a) {
    if (!QApplication::instance()) throw std::logic_error("the Qt front end needs a QApplication");
    qApp->installEventFilter(this);
    pumpTimer_ = new QTimer(this);
    pumpTimer_->setInterval(10);
    connect(pumpTimer_, &QTimer::timeout, this, [this] { pump(); });
    pumpTimer_->start();
    clockTimer_ = new QTimer(this);
    clockTimer_->setInterval(1000);
    connect(clockTimer_, &QTimer::timeout, this, [this] {
        for (auto& [f, v] : views_) v->tick();
    });
    clockTimer_->start();
}

QtFrontend::~QtFrontend() {
    qApp->removeEventFilter(this);
    for (ModalLoop* m : modals_) {
        m->done = true;
        m->loop->quit();
    }
    views_.clear();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

FormView* QtFrontend::view(const ui::Form& f) const {
    auto it = views_.find(&f);
    return it == views_.end() ? nullptr : it->second.get();
}

FormView* QtFrontend::frameView() const {
    for (auto& [f, v] : views_)
        if (v->placement == Placement::Frame && v->top) return v.get();
    return nullptr;
}

void QtFrontend::registerWidget(QWidget* w, FormView* fv, ControlView* cv) { widgets_[w] = Target{fv, cv}; }

void QtFrontend::unregisterView(FormView* fv) {
    for (auto it = widgets_.begin(); it != widgets_.end();)
        it = it->second.form == fv ? widgets_.erase(it) : std::next(it);
    for (auto it = popups_.begin(); it != popups_.end();) {
        bool mine = false;
        for (auto& c : fv->controls) mine = mine || c.get() == it->second;
        it = mine ? popups_.erase(it) : std::next(it);
    }
}

// The window and control a Qt object belongs to: the nearest bound widget among its parents,
// not looking past a window of its own (popups, message boxes).
QtFrontend::Target QtFrontend::lookup(QObject* o) const {
    for (QObject* x = o; x; x = x->parent()) {
        if (auto it = widgets_.find(x); it != widgets_.end()) return it->second;
        if (x->isWidgetType() && static_cast<QWidget*>(x)->isWindow()) return {};
    }
    return {};
}

FormView* QtFrontend::createView(ui::Form& f) {
    Placement p = Placement::TopLevel;
    QWidget* owner = nullptr;
    if (f.kind() == ui::FormKind::MdiFrame) {
        p = Placement::Frame;
    } else if (f.kind() == ui::FormKind::MdiChild && !f.modal()) {
        if (FormView* fr = frameView()) {
            p = Placement::Child;
            owner = fr->area;
        }
    }
    if (p == Placement::TopLevel && f.modal()) {
        if (ui::Form* a = app.activeForm(); a && a != &f)
            if (FormView* av = view(*a); av && av->top) owner = av->top->window();
    }
    auto v = std::make_unique<FormView>(this, f, p, owner);
    FormView* raw = v.get();
    views_[&f] = std::move(v);
    return raw;
}

void QtFrontend::dropView(const ui::Form& f) {
    auto it = views_.find(&f);
    if (it == views_.end()) return;
    if (lastActive_ == &f) lastActive_ = nullptr;
    views_.erase(it);
}

void QtFrontend::activateView(FormView& v) {
    if (!v.top) return;
    // The offscreen platform (tests, pictures) has no stacking order to change.
    const bool stacks = QGuiApplication::platformName() != QLatin1String("offscreen");
    if (v.placement == Placement::Child) {
        if (QMdiArea* a = v.sub->mdiArea()) a->setActiveSubWindow(v.sub);
        if (QWidget* w = v.top->window()) {
            if (stacks) w->raise();
            w->activateWindow();
        }
    } else {
        if (stacks) v.top->raise();
        v.top->activateWindow();
    }
}

void QtFrontend::activatedBySystem(ui::Form& f) {
    act([&] {
        // Known as active before the model hears of it: asking the window system again for the
        // window it has just activated would answer each activation with the request before
        // it, two windows taking turns for ever. A window the model keeps active instead is
        // asked for as before.
        lastActive_ = &f;
        app.activate(f);
        app.settle();
    });
}

void QtFrontend::syncAll() {
    if (syncing_) return;
    syncing_ = true;
    try {
        for (ui::Form* f : app.forms()) {
            FormView* v = view(*f);
            if (f->visible() && !v) {
                v = createView(*f);
                v->show();
            } else if (v && v->top) {
                if (f->visible() && !v->top->isVisible()) v->show();
                if (!f->visible() && v->top->isVisible()) v->top->hide();
                v->sync();
            }
        }
        const ui::Form* active = app.activeForm();
        if (active != lastActive_) {
            lastActive_ = active;
            if (FormView* v = active ? view(*active) : nullptr) {
                activateView(*v);
                v->sync();  // the focus, now that its window is the active one
            }
        }
    } catch (const std::exception& e) {
        qWarning() << "velk: bringing the screen up to date failed:" << e.what();
    }
    syncing_ = false;
    for (ModalLoop* m : modals_)
        if (!m->done) {
            bool open = false;
            for (ui::Form* f : app.forms()) open = open || (f == m->form && f->visible());
            if (!open) endModal(*m->form);
        }
    if (ownsLoop && !app.running()) QCoreApplication::quit();
}

void QtFrontend::act(const std::function<void()>& step) {
    if (syncing_) return;
    try {
        step();
    } catch (const ui::ScriptError& e) {
        // Not possible for a user here (a window behind a modal one, a hidden control).
        qDebug() << "velk: action dropped:" << e.what();
    } catch (const std::exception& e) {
        try {
            app.msgBox(e.what(), vbCritical);
            app.settle();
        } catch (...) {
        }
    } catch (...) {
    }
}

void QtFrontend::pump() {
    if (inMessageBox_ || syncing_) return;
    bool armed = false;
    for (ui::Form* f : app.forms())
        for (ui::Control* c : f->controls())
            if (c->kind() == ui::Kind::Timer && c->enabled && static_cast<ui::Timer*>(c)->interval > 0)
                armed = true;
    if (armed) act([&] { app.pumpTimers(); });
}

// ---------------------------------------------------------------- the model's calls

void QtFrontend::formShown(ui::Form& f) {
    FormView* v = view(f);
    if (v && v->placement == Placement::Child && f.modal()) {  // shown modally now: a dialog
        dropView(f);
        v = nullptr;
    }
    if (!v) {
        v = createView(f);
        // MDI children shown before their frame move into it when it opens.
        if (v->placement == Placement::Frame) {
            std::vector<ui::Form*> strays;
            for (auto& [form, view] : views_)
                if (form->kind() == ui::FormKind::MdiChild && view->placement == Placement::TopLevel &&
                    !form->modal())
                    strays.push_back(const_cast<ui::Form*>(form));
            for (ui::Form* s : strays) dropView(*s);
        }
    }
    v->show();
}

void QtFrontend::formHidden(ui::Form& f) {
    if (FormView* v = view(f); v && v->top) v->top->hide();
    endModal(f);
}

void QtFrontend::formClosed(ui::Form& f) {
    endModal(f);
    dropView(f);
}

void QtFrontend::endModal(const ui::Form& f) {
    for (ModalLoop* m : modals_)
        if (m->form == &f && !m->done) {
            m->done = true;
            m->loop->quit();
        }
}

void QtFrontend::changed() { syncAll(); }

std::string QtFrontend::clipboardText() const { return us(QGuiApplication::clipboard()->text()); }

void QtFrontend::setClipboardText(const std::string& text) {
    QGuiApplication::clipboard()->setText(displayText(text));
}

void QtFrontend::quit() {
    for (ModalLoop* m : modals_) {
        m->done = true;
        m->loop->quit();
    }
    if (ownsLoop) QCoreApplication::quit();
}

void QtFrontend::runModal(ui::Form& f) {
    FormView* v = view(f);
    if (!v) {
        formShown(f);
        v = view(f);
    }
    if (v && v->top && !v->top->isModal()) {
        v->top->hide();
        v->top->setWindowModality(Qt::ApplicationModal);
        v->top->show();
    }
    syncAll();
    QEventLoop loop;
    ModalLoop m{&f, &loop};
    modals_.push_back(&m);
    struct Pop {
        std::vector<ModalLoop*>& s;
        ModalLoop* m;
        ~Pop() { s.erase(std::remove(s.begin(), s.end(), m), s.end()); }
    } pop{modals_, &m};
    if (!f.visible() || f.unloaded()) return;
    const int savedBox = inMessageBox_;
    inMessageBox_ = 0;  // the dialog's own timers tick
    while (!m.done) loop.exec(QEventLoop::DialogExec);
    inMessageBox_ = savedBox;
}

int QtFrontend::messageBox(const ui::Message& m) {
    static const std::map<int, QMessageBox::StandardButton> buttons = {
        {vbOK, QMessageBox::Ok},         {vbCancel, QMessageBox::Cancel}, {vbAbort, QMessageBox::Abort},
        {vbRetry, QMessageBox::Retry},   {vbIgnore, QMessageBox::Ignore}, {vbYes, QMessageBox::Yes},
        {vbNo, QMessageBox::No}};
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    switch (m.icon) {
    case vbCritical: icon = QMessageBox::Critical; break;
    case vbQuestion: icon = QMessageBox::Question; break;
    case vbExclamation: icon = QMessageBox::Warning; break;
    case vbInformation: icon = QMessageBox::Information; break;
    default: break;
    }
    syncAll();  // the screen as the handler left it so far
    QWidget* parent = nullptr;
    if (ui::Form* a = app.activeForm())
        if (FormView* v = view(*a); v && v->top && v->top->isVisible()) parent = v->top->window();
    QMessageBox box(icon, m.title.empty() ? QStringLiteral(" ") : qs(m.title), displayText(m.text),
                    QMessageBox::NoButton, parent);
    box.setTextFormat(Qt::PlainText);
    box.setObjectName(QStringLiteral("velkMessageBox"));
    const std::vector<int> answers = ui::answersOf(m.buttons);
    std::map<QAbstractButton*, int> answerOf;
    QAbstractButton* escape = nullptr;
    for (size_t i = 0; i < answers.size(); ++i) {
        QPushButton* b = box.addButton(buttons.at(answers[i]));
        answerOf[b] = answers[i];
        if (static_cast<int>(i) + 1 == m.defaultButton) box.setDefaultButton(b);
        if (answers[i] == vbCancel || answers.size() == 1) escape = b;
    }
    // Esc and the close box answer Cancel (or the one button); Yes/No and Abort/Retry/Ignore
    // must be answered with a button.
    struct NoEscape : QObject {
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) return true;
            if (e->type() == QEvent::Close && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) {
                e->ignore();
                return true;
            }
            return false;
        }
    } noEscape;
    if (escape) box.setEscapeButton(escape);
    else box.installEventFilter(&noEscape);
    ++inMessageBox_;
    struct Dec {
        int& n;
        ~Dec() { --n; }
    } dec{inMessageBox_};
    box.exec();
    // The window the box stood over takes the keys again (the offscreen platform and some
    // window managers leave no window active), so the focus the model keeps is on the screen.
    // The box may leave the active window only after it has gone, so this is looked at then.
    // A window the handler went on to show (a report's preview) keeps the keys: the window
    // manager may not have made it active yet.
    auto activateBack = [this, back = QPointer<QWidget>(parent), over = app.activeForm()] {
        if (back && back->isVisible() && app.activeForm() == over &&
            (!QApplication::activeWindow() || !QApplication::activeWindow()->isVisible()))
            back->activateWindow();
    };
    activateBack();
    QTimer::singleShot(0, this, activateBack);
    QTimer::singleShot(20, this, activateBack);
    if (auto it = answerOf.find(box.clickedButton()); it != answerOf.end()) return it->second;
    if (escape) return answerOf[escape];
    const size_t d = static_cast<size_t>(m.defaultButton - 1);
    return d < answers.size() ? answers[d] : answers.front();
}

bool QtFrontend::openDocument(const std::string& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(qs(path)));
}

void QtFrontend::beep() { QApplication::beep(); }

// ---------------------------------------------------------------- input

namespace {

// The model keeps texts in UTF-8 and moves its caret byte by byte, as the original counted
// single-byte characters. Typing at the screen must never leave half a character (nor half of a
// "\r\n" line break) in a text box: Backspace and Delete take the whole character, and the caret
// steps over it.
bool inside(const std::string& t, int pos) {
    if (pos <= 0 || pos >= static_cast<int>(t.size())) return false;
    const auto c = static_cast<unsigned char>(t[static_cast<size_t>(pos)]);
    return (c & 0xC0) == 0x80 || (c == '\n' && t[static_cast<size_t>(pos) - 1] == '\r');
}
int charStart(const std::string& t, int pos) {
    while (inside(t, pos)) --pos;
    return pos;
}
int charEnd(const std::string& t, int pos) {
    while (inside(t, pos)) ++pos;
    return pos;
}

bool validUtf8(const std::string& t) {
    const QByteArray bytes(t.data(), static_cast<qsizetype>(t.size()));
    return QString::fromUtf8(bytes).toUtf8() == bytes;
}

class WholeCharacters {
public:
    WholeCharacters(ui::Control* c, int code, int shift)
        : box_(c && c->kind() == ui::Kind::TextBox ? static_cast<ui::TextBox*>(c) : nullptr),
          combo_(c && c->kind() == ui::Kind::ComboBox ? static_cast<ui::ComboBox*>(c) : nullptr), code_(code) {
        if (!box_ || box_->selLength() != 0 || (shift & (vbCtrlMask | vbAltMask))) return;
        const std::string t = box_->text();
        const int at = box_->selStart();
        int from = at, to = at;
        if (code == vbKeyBack && at > 0) from = charStart(t, at - 1);
        if (code == vbKeyDelete && at < static_cast<int>(t.size())) to = charEnd(t, at + 1);
        if (to - from < 2) return;
        before_ = t;
        caret_ = at;
        box_->setSelStart(from);
        box_->setSelLength(to - from);
    }
    // After the key: a caret moved into a character goes on to its edge; a widened selection that
    // the key did not use (a handler swallowed it) is taken back.
    void done() {
        if (combo_ && code_ == vbKeyBack && !combo_->form().unloaded() && combo_->hasFocus() &&
            combo_->style != ui::ComboStyle::DropdownList) {
            // A list's typed text loses its last byte to Backspace: the rest of the character goes too.
            std::string t = combo_->text();
            if (!validUtf8(t)) combo_->setText(t.substr(0, static_cast<size_t>(charStart(t, static_cast<int>(t.size()) - 1))));
            return;
        }
        if (!box_ || box_->form().unloaded() || !box_->hasFocus()) return;
        const std::string t = box_->text();
        if (before_) {
            if (t == *before_) box_->setSelStart(caret_);
            return;
        }
        if (box_->selLength() != 0) return;
        if (code_ == vbKeyLeft) box_->setSelStart(charStart(t, box_->selStart()));
        if (code_ == vbKeyRight) box_->setSelStart(charEnd(t, box_->selStart()));
    }

private:
    ui::TextBox* box_;
    ui::ComboBox* combo_;
    int code_;
    std::optional<std::string> before_;
    int caret_ = 0;
};

// A key event that its widget leaves goes on to the widget's parents: the model hears it once,
// from the widget Qt gave it to first (the focus widget, else the window).
bool firstReceiver(const QObject* o) {
    const QWidget* first = QApplication::focusWidget() ? QApplication::focusWidget() : QApplication::activeWindow();
    return o == first;
}

int modifierCode(int qtKey) {
    switch (qtKey) {
    case Qt::Key_Shift: return vbKeyShift;
    case Qt::Key_Control: return vbKeyControl;
    case Qt::Key_Alt: return vbKeyMenu;
    default: return 0;
    }
}

}  // namespace

void QtFrontend::typeText(FormView& fv, ControlView* cv, const QString& text) {
    ui::Form& form = fv.form;
    act([&] {
        if (app.activeForm() != &form && !app.modalForm()) app.activate(form);
        if (cv && !cv->control.hasFocus() && cv->control.canTakeFocus()) robot.focus(cv->control);
        // Character by character: one of several bytes that a box takes only in part (its
        // maximum length reached half-way) is taken back whole.
        for (const char32_t cp : text.toUcs4()) {
            const std::string ch = us(QString::fromUcs4(&cp, 1));
            ui::Form* f = app.activeForm();
            ui::Control* c = f ? f->activeControl() : nullptr;
            const bool edits = c && (c->kind() == ui::Kind::TextBox || c->kind() == ui::Kind::ComboBox);
            const std::string name = f ? f->name() : std::string();
            const std::string before = edits ? c->text() : std::string();
            const int caret = edits && c->kind() == ui::Kind::TextBox ? static_cast<ui::TextBox*>(c)->selStart() : 0;
            robot.keys(ch);
            if (!edits || ch.size() < 2) continue;
            ui::Form* now = app.find(name);  // the window may have gone with the key
            if (!now || now->activeControl() != c || validUtf8(c->text()) || !validUtf8(before)) continue;
            if (c->kind() == ui::Kind::TextBox) {
                auto* box = static_cast<ui::TextBox*>(c);
                box->setText(before);
                box->setSelStart(caret);
            } else {
                static_cast<ui::ComboBox*>(c)->setText(before);
            }
            app.settle();
        }
    });
}

void QtFrontend::key(FormView& fv, ControlView* cv, QKeyEvent* e) {
    const ui::Form* form = &fv.form;  // the key may take the window (and fv) down
    noteLockKeys(e);
    const int k = e->key();
    if (k == Qt::Key_CapsLock || k == Qt::Key_NumLock) {
        for (auto& [f, v] : views_) v->tick();
        return;
    }
    const Qt::KeyboardModifiers mods = e->modifiers();
    int shift = (mods & Qt::ShiftModifier ? vbShiftMask : 0) | (mods & Qt::ControlModifier ? vbCtrlMask : 0) |
                (mods & Qt::AltModifier ? vbAltMask : 0);
    // A modifier alone is a key of its own; under X11 its own bit is not yet in the state.
    if (const int m = modifierCode(k))
        shift |= m == vbKeyShift ? vbShiftMask : m == vbKeyControl ? vbCtrlMask : vbAltMask;
    const QString text = e->text();
    const bool printable = !text.isEmpty() && text.at(0) >= QChar(' ') && text.at(0) != QChar(0x7f) &&
                           !(mods & (Qt::ControlModifier | Qt::AltModifier)) && k != Qt::Key_Return &&
                           k != Qt::Key_Enter && k != Qt::Key_Tab;
    if (printable && !modifierCode(k)) {
        typeText(fv, cv, text);
    } else {
        act([&] {
            if (app.activeForm() != form && !app.modalForm()) app.activate(fv.form);
            if (cv && !cv->control.hasFocus() && cv->control.canTakeFocus()) robot.focus(cv->control);
            if (k == Qt::Key_Backtab) {
                robot.shiftTab();
            } else if (const int code = modifierCode(k) ? modifierCode(k) : vbKeyOf(k)) {
                if (ui::Form* f = app.activeForm()) {
                    WholeCharacters whole(f->activeControl(), code, shift);
                    f->keystroke(code, shift, ui::Form::asciiOf(code, shift));
                    whole.done();
                    app.settle();
                }
            }
        });
    }
    // The control's view may have gone with its window while the key ran.
    if (FormView* still = cv ? view(*form) : nullptr)
        for (auto& c : still->controls)
            if (c.get() == cv) cv->afterKey(e);
}

// A modal window of the toolkit's own (a message box) that the window manager minimised would
// leave the program waiting on a window nobody sees: it comes straight back.
void QtFrontend::keepModalShown(QWidget* w) {
    if (!w->isWindow() || !w->isModal() || !(w->windowState() & Qt::WindowMinimized) ||
        (w->windowFlags() & Qt::WindowMinimizeButtonHint))
        return;
    QTimer::singleShot(0, w, [w] {
        if (!(w->windowState() & Qt::WindowMinimized)) return;
        w->showNormal();
        w->raise();
        w->activateWindow();
    });
}

bool QtFrontend::eventFilter(QObject* o, QEvent* e) {
    switch (e->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride: {
        auto* ke = static_cast<QKeyEvent*>(e);
        const int k = ke->key();
        if (k == Qt::Key_Shift || k == Qt::Key_Control || k == Qt::Key_Alt || k == Qt::Key_Meta ||
            k == Qt::Key_AltGr || k == 0 || k == Qt::Key_unknown) {
            if (e->type() == QEvent::KeyPress) {
                noteLockKeys(ke);
                const Target t = lookup(o);
                if (t.form && modifierCode(k) && !ke->isAutoRepeat() && firstReceiver(o))
                    key(*t.form, t.control, ke);
            }
            return false;  // the menu bar's Alt stays Qt's
        }
        const Target t = lookup(o);
        if (!t.form) return false;
        if (t.control && t.control->keepsKey(ke)) {
            // The widget edits with the key (a date's fields) after the model's key events; the
            // key goes no further (the window would take an unused key for its own).
            if (e->type() != QEvent::KeyPress) return false;
            ui::Control& c = t.control->control;
            const ui::Form* form = &t.form->form;
            QPointer<QObject> target(o);
            key(*t.form, t.control, ke);
            if (target && view(*form) == t.form && c.hasFocus()) static_cast<QObject*>(target.data())->event(e);
            return true;
        }
        if (e->type() == QEvent::ShortcutOverride) {
            // Alt keys are the menus' and the system's, but for a button's access key.
            if ((ke->modifiers() & Qt::AltModifier) &&
                !t.form->form.accessKeyButton(vbKeyOf(ke->key())))
                return false;
            e->accept();
            return true;
        }
        if (e->type() == QEvent::KeyPress) key(*t.form, t.control, ke);
        return true;
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove: {
        const Target t = lookup(o);
        if (!t.form) return false;
        auto* me = static_cast<QMouseEvent*>(e);
        if (t.control) {
            // Only the bound widget and its own parts; a form's plain child widgets stay Qt's.
            switch (e->type()) {
            case QEvent::MouseButtonPress: return t.control->mousePress(o, me);
            case QEvent::MouseButtonRelease: return t.control->mouseRelease(o, me);
            case QEvent::MouseButtonDblClick: return t.control->mouseDouble(o, me);
            default: return t.control->mouseMove(o, me);
            }
        }
        // The window's own background: a press brings it forward, the release is its Click.
        if (o != t.form->client.data() || t.form->placement == Placement::Frame) return false;
        if (me->button() != Qt::LeftButton) return false;
        ui::Form& form = t.form->form;
        if (e->type() == QEvent::MouseButtonPress) {
            act([&] {
                app.activate(form);
                app.settle();
            });
        } else if (e->type() == QEvent::MouseButtonRelease) {
            act([&] {
                form.fire(form.Click);
                app.settle();
            });
        }
        return e->type() != QEvent::MouseMove;
    }
    case QEvent::ContextMenu:
        return lookup(o).control != nullptr;
    case QEvent::InputMethod: {
        // An input method (the way most scripts are typed) types its committed text into the
        // model; the text still being composed shows in the widget only.
        if (imeForward_) return false;
        const Target t = lookup(o);
        if (!t.form || !t.control || t.control->keepsKey(nullptr)) return false;
        auto* ie = static_cast<QInputMethodEvent*>(e);
        FormView& fv = *t.form;
        const ui::Form* form = &fv.form;
        if (!ie->commitString().isEmpty()) typeText(fv, t.control, ie->commitString());
        if (view(*form) == &fv && !ie->preeditString().isEmpty()) {
            QInputMethodEvent composing(ie->preeditString(), ie->attributes());
            imeForward_ = true;
            QCoreApplication::sendEvent(o, &composing);
            imeForward_ = false;
        }
        return true;
    }
    case QEvent::Resize:
    case QEvent::WindowStateChange: {
        const Target t = lookup(o);
        if (t.form && !t.control && o == t.form->top.data())
            t.form->resizedByUser(e->type() == QEvent::WindowStateChange);
        else if (e->type() == QEvent::WindowStateChange && !t.form && o->isWidgetType())
            keepModalShown(static_cast<QWidget*>(o));
        return false;
    }
    case QEvent::Close: {
        const Target t = lookup(o);
        if (!t.form || o != t.form->top.data()) return false;
        // The close box asks the model (QueryUnload, Unload); the model closes the window.
        e->ignore();
        ui::Form& form = t.form->form;
        if (form.controlBox) act([&] { robot.close(form); });
        return true;
    }
    case QEvent::Hide: {
        if (auto it = popups_.find(o); it != popups_.end() && !syncing_) it->second->popupClosed();
        // A closed popup (a drop-down list, a calendar) hands the focus back where the model has it.
        if (o->isWidgetType() && static_cast<QWidget*>(o)->windowType() == Qt::Popup)
            QTimer::singleShot(0, this, [this] { syncAll(); });
        return false;
    }
    case QEvent::WindowActivate: {
        // A popup activated after it closed (the offscreen platform's late activation): the
        // model's window takes the focus back.
        if (o->isWidgetType() && !static_cast<QWidget*>(o)->isVisible())
            QTimer::singleShot(0, this, [this] { syncAll(); });
        // The user brought one of the windows forward (the window manager, not the model).
        const Target t = lookup(o);
        if (!t.form || o != t.form->top.data() || syncing_ || inMessageBox_ || app.modalForm()) return false;
        ui::Form& form = t.form->form;
        if (t.form->placement == Placement::Frame) return false;
        if (app.activeForm() != &form && form.visible()) activatedBySystem(form);
        return false;
    }
    default:
        return false;
    }
}

}  // namespace detail

// ---------------------------------------------------------------- the public entry points

using detail::frontendOf;
using detail::QtFrontend;

void install(ui::Application& app) {
    if (frontendOf(app)) return;
    QApplication::setWindowIcon(detail::programIcon());
    app.setFrontend(std::make_unique<QtFrontend>(app));
    installPreview(app);  // report previews paint their pages
    frontendOf(app)->syncAll();
}

void uninstall(ui::Application& app) {
    if (!frontendOf(app)) return;
    app.setFrontend(std::make_unique<ui::HeadlessFrontend>());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool installed(const ui::Application& app) { return frontendOf(app) != nullptr; }

int run(ui::Application& app, int argc, char** argv, std::function<void()> start) {
    static int args = argc;  // QApplication keeps a reference to it
    args = argc;
    QApplication qapp(args, argv);
    qapp.setQuitOnLastWindowClosed(false);  // the model says when the program ends
    app.useRealClock();
    install(app);
    QtFrontend* fe = frontendOf(app);
    fe->ownsLoop = true;
    fe->act([&] {
        app.dispatch(start);
        app.settle();
    });
    int rc = 0;
    if (app.running()) rc = qapp.exec();
    uninstall(app);
    return rc;
}

QWidget* windowOf(const ui::Form& form) {
    QtFrontend* fe = frontendOf(form.app());
    detail::FormView* v = fe ? fe->view(form) : nullptr;
    return v ? v->top.data() : nullptr;
}

QWidget* clientOf(const ui::Form& form) {
    QtFrontend* fe = frontendOf(form.app());
    detail::FormView* v = fe ? fe->view(form) : nullptr;
    return v ? v->client.data() : nullptr;
}

QWidget* widgetOf(const ui::Control& control) {
    QtFrontend* fe = frontendOf(control.app());
    detail::FormView* v = fe ? fe->view(control.form()) : nullptr;
    detail::ControlView* cv = v ? v->viewOf(control) : nullptr;
    return cv ? cv->widget() : nullptr;
}

bool renderToPng(ui::Form& form, const std::string& path) {
    if (!QApplication::instance()) return false;
    QImage img;
    QtFrontend* fe = frontendOf(form.app());
    if (detail::FormView* live = fe ? fe->view(form) : nullptr; live && live->top) {
        img = live->render();
    } else {
        // Not on screen: a view of its own, made and taken down for the picture.
        detail::FormView v(nullptr, form, form.kind() == ui::FormKind::MdiFrame
                                              ? detail::Placement::Frame
                                              : detail::Placement::TopLevel,
                           nullptr);
        v.show();
        img = v.render();
    }
    if (img.isNull()) return false;
    return img.save(detail::qs(path), "PNG");
}

}  // namespace velk::qt
