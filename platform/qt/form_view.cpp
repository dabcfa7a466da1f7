// One view per window of the model: the MDI frame as a QMainWindow with a QMdiArea, MDI
// children as sub-windows in it, other windows top-level (dialogs when modal). The model's
// outer size in twips includes the border and title bar, so the client area is what remains.
#include <QApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QLinearGradient>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

#include "platform/qt/binding.h"

namespace velk::qt::detail {

namespace {

using B = ui::BorderStyle;

bool fixedBorder(const ui::Form& f) {
    return f.borderStyle == B::FixedSingle || f.borderStyle == B::FixedDialog ||
           f.borderStyle == B::FixedToolWindow || f.borderStyle == B::None;
}

bool hasTitleBar(const ui::Form& f) {
    return f.borderStyle != B::None && (!f.caption.empty() || f.controlBox);
}

Qt::WindowFlags decoration(const ui::Form& f) {
    if (!hasTitleBar(f)) return Qt::FramelessWindowHint;
    Qt::WindowFlags fl = Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (f.controlBox) {
        fl |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        const bool dialog = f.borderStyle == B::FixedDialog || f.borderStyle == B::FixedToolWindow ||
                            f.borderStyle == B::SizableToolWindow;
        if (!dialog && f.minButton) fl |= Qt::WindowMinimizeButtonHint;
        if (!dialog && f.maxButton && !fixedBorder(f)) fl |= Qt::WindowMaximizeButtonHint;
    }
    return fl;
}

// An empty caption leaves the title bar empty (Qt would put the program's name there).
QString titleOf(const std::string& caption) { return caption.empty() ? QStringLiteral(" ") : qs(caption); }

void paintFrame(QPainter& p, const QSize& outer, const NonClient& nc, const ui::Form& f) {
    const QRect all(QPoint(0, 0), outer);
    p.fillRect(all, QColor(212, 208, 200));
    if (nc.border > 0) {
        p.setPen(QColor(255, 255, 255));
        p.drawLine(1, 1, outer.width() - 2, 1);
        p.drawLine(1, 1, 1, outer.height() - 2);
        p.setPen(QColor(64, 64, 64));
        p.drawLine(0, outer.height() - 1, outer.width() - 1, outer.height() - 1);
        p.drawLine(outer.width() - 1, 0, outer.width() - 1, outer.height() - 1);
    }
    if (nc.caption <= 0) return;
    const QRect bar(nc.border, nc.border, outer.width() - 2 * nc.border, nc.caption - 1);
    QLinearGradient g(bar.topLeft(), bar.topRight());
    g.setColorAt(0, QColor(10, 36, 106));
    g.setColorAt(1, QColor(166, 202, 240));
    p.fillRect(bar, g);
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setBold(true);
    font.setPixelSize(std::max(9, nc.caption / 2));
    p.setFont(font);
    p.setPen(Qt::white);
    const int box = nc.caption - 8;
    int right = bar.right() - 2;
    std::vector<char> buttons;
    if (f.controlBox) {
        buttons.push_back('x');
        const bool dialog = f.borderStyle == B::FixedDialog || f.borderStyle == B::FixedToolWindow ||
                            f.borderStyle == B::SizableToolWindow;
        if (!dialog && (f.minButton || f.maxButton)) {
            buttons.push_back('M');
            buttons.push_back('_');
        }
    }
    for (char b : buttons) {
        const QRect r(right - box - (b == 'x' ? 0 : 2), bar.top() + 4, box, box);
        right = r.left();
        p.fillRect(r, QColor(212, 208, 200));
        p.setPen(QColor(64, 64, 64));
        p.drawRect(r.adjusted(0, 0, -1, -1));
        const QRect in = r.adjusted(4, 4, -5, -5);
        const bool off = (b == 'M' && !f.maxButton) || (b == '_' && !f.minButton);
        p.setPen(QPen(off ? QColor(128, 128, 128) : Qt::black, 2));
        if (b == 'x') {
            p.drawLine(in.topLeft(), in.bottomRight());
            p.drawLine(in.topRight(), in.bottomLeft());
        } else if (b == 'M') {
            p.drawRect(in);
        } else {
            p.drawLine(in.bottomLeft(), in.bottomRight());
        }
    }
    p.setPen(Qt::white);
    p.drawText(bar.adjusted(5, 0, -(bar.right() - right) - 4, 0), Qt::AlignLeft | Qt::AlignVCenter,
               QFontMetrics(font).elidedText(qs(f.caption), Qt::ElideRight, right - bar.left() - 8));
}

}  // namespace

FormView::FormView(QtFrontend* fe, ui::Form& form, Placement placement, QWidget* owner)
    : fe(fe), form(form), placement(placement) {
    switch (placement) {
    case Placement::Frame: {
        main = new QMainWindow(nullptr);
        area = new QMdiArea(main);
        area->setBackground(QGuiApplication::palette().brush(QPalette::Dark));  // the workspace colour
        main->setCentralWidget(area);
        top = main;
        client = main;
        if (fe) {
            QObject::connect(area, &QMdiArea::subWindowActivated, &guard, [fe](QMdiSubWindow* s) {
                if (!s || fe->syncing()) return;
                for (ui::Form* f : fe->app.forms()) {
                    FormView* v = fe->view(*f);
                    if (v && v->sub == s && fe->app.activeForm() != f) {
                        fe->activatedBySystem(*f);
                        return;
                    }
                }
            });
        }
        break;
    }
    case Placement::Child: {
        client = new QWidget;
        sub = new QMdiSubWindow(nullptr, Qt::SubWindow | decoration(form));
        sub->setAttribute(Qt::WA_DeleteOnClose, false);
        sub->setWidget(client);
        static_cast<QMdiArea*>(owner)->addSubWindow(sub);
        top = sub;
        break;
    }
    case Placement::TopLevel: {
        // Without a task-bar entry a modeless window is a tool window; modal ones are dialogs.
        Qt::WindowFlags kind = form.modal() ? Qt::Dialog : form.showInTaskbar ? Qt::Window : Qt::Tool;
        auto* d = new QDialog(form.modal() ? owner : nullptr, kind | decoration(form));
        d->setSizeGripEnabled(false);
        if (!fe) d->setAttribute(Qt::WA_DontShowOnScreen);
        top = d;
        client = d;
        break;
    }
    }
    top->setWindowIcon(programIcon());  // the program's own, never the toolkit's logo
    if (fe) fe->registerWidget(top, this, nullptr);
    if (fe && client != top) fe->registerWidget(client, this, nullptr);
    if (!fe) top->setAttribute(Qt::WA_DontShowOnScreen);

    // Containers first, so that their contents go inside them.
    std::function<ControlView*(ui::Control&)> make = [&](ui::Control& c) -> ControlView* {
        if (auto it = byControl_.find(&c); it != byControl_.end()) return it->second;
        QWidget* parent = client;
        if (ui::Control* k = c.container())
            if (ControlView* kv = make(*k); kv && kv->inner()) parent = kv->inner();
        controls.push_back(makeControlView(*this, c, parent));
        ControlView* v = controls.back().get();
        byControl_[&c] = v;
        if (fe && v->widget()) fe->registerWidget(v->widget(), this, v);
        return v;
    };
    for (ui::Control* c : form.controls()) make(*c);
    buildMenus();
}

FormView::~FormView() {
    if (fe) fe->unregisterView(this);
    controls.clear();
    if (top) {
        top->hide();
        if (fe) top->deleteLater();  // an input event of it may still be on the stack
        else delete top.data();
    }
}

ControlView* FormView::viewOf(const ui::Control& c) const {
    auto it = byControl_.find(&c);
    return it == byControl_.end() ? nullptr : it->second;
}

QSize FormView::clientSize() const {
    const NonClient nc = nonClient(form);
    return QSize(std::max(1, px(form.width) - 2 * nc.border),
                 std::max(1, px(form.height) - 2 * nc.border - nc.caption));
}

void FormView::sync() {
    if (!top || !client) return;  // taken down with its frame
    syncing = true;
    if (!captionInit_ || form.caption != caption_) {
        top->setWindowTitle(titleOf(form.caption));
        caption_ = form.caption;
        captionInit_ = true;
    }
    if (form.width != width_ || form.height != height_) {
        const QSize s = clientSize();
        if (placement == Placement::Child) {
            const QMargins m = sub->contentsMargins();
            if (fixedBorder(form)) client->setFixedSize(s);
            else client->resize(s);
            sub->resize(s.width() + m.left() + m.right(), s.height() + m.top() + m.bottom());
        } else if (placement == Placement::TopLevel && fixedBorder(form)) {
            top->setFixedSize(s);
        } else {
            top->resize(s);
        }
        width_ = form.width;
        height_ = form.height;
    }
    if (form.left != left_ || form.top != top_) {
        // Where the window opens follows its start-up position; later moves by code follow the model.
        const bool first = !placed_;
        placed_ = true;
        QPoint at(px(form.left), px(form.top));
        bool move = !first || form.startUpPosition == ui::StartUpPosition::Manual;
        if (first && placement != Placement::Frame) {
            const NonClient nc = nonClient(form);
            const QSize outer = clientSize() + QSize(2 * nc.border, 2 * nc.border + nc.caption);
            QRect within;
            if (placement == Placement::Child) {
                within = sub->mdiArea() ? sub->mdiArea()->viewport()->rect() : QRect();
            } else if (form.startUpPosition == ui::StartUpPosition::CenterOwner && top->parentWidget()) {
                within = top->parentWidget()->window()->frameGeometry();
            } else if (QScreen* s = QGuiApplication::primaryScreen()) {
                within = s->availableGeometry();
            }
            if (form.startUpPosition == ui::StartUpPosition::CenterScreen ||
                form.startUpPosition == ui::StartUpPosition::CenterOwner) {
                at = within.center() - QPoint(outer.width() / 2, outer.height() / 2);
                at.setX(std::max(at.x(), within.left()));
                at.setY(std::max(at.y(), within.top()));
                move = true;
            } else if (placement == Placement::Child && !move) {
                // The system's default place for MDI children: one step down the cascade.
                const int n = static_cast<int>(sub->mdiArea()->subWindowList().size()) - 1;
                at = QPoint((n % 8) * 22, (n % 8) * 22);
                move = true;
            }
        }
        if (move) top->move(at);
        left_ = form.left;
        top_ = form.top;
    }
    if (form.windowState != state_ && top->isVisible()) {
        state_ = form.windowState;
        if (state_ == ui::WindowState::Maximized) showMaximised(top);
        else if (state_ == ui::WindowState::Minimized) top->showMinimized();
        else top->showNormal();
    }
    if (form.enabled != enabled_) {
        client->setEnabled(form.enabled);
        enabled_ = form.enabled;
    }
    if (form.backColor != back_) {
        applyColours(client, std::nullopt, form.backColor);
        back_ = form.backColor;
    }
    for (auto& c : controls) c->sync();
    syncMenus();
    syncFocus();
    syncing = false;
}

void FormView::syncFocus() {
    if (!fe || fe->app.activeForm() != &form || !top->isVisible()) return;
    QWidget* target = client;
    if (ui::Control* a = form.activeControl())
        if (ControlView* v = viewOf(*a); v && v->focusTarget()) target = v->focusTarget();
    // A popup that closed may leave itself the active window (the offscreen platform does): the
    // window comes back, and with it the focus. A window of another program keeps its own.
    if (QWidget* aw = QApplication::activeWindow(); aw && !aw->isVisible() && aw != top->window())
        top->window()->activateWindow();
    if (target->isVisible() && QApplication::focusWidget() != target &&
        !(target->focusProxy() && QApplication::focusWidget() == target->focusProxy()))
        target->setFocus(Qt::OtherFocusReason);
    // The focus cue on every kind of control: Qt's styles draw a button's focus frame only once
    // the keyboard has moved the focus in the window, and here the model moves it.
    if (QWidget* w = top->window(); !w->testAttribute(Qt::WA_KeyboardFocusChange)) {
        w->setAttribute(Qt::WA_KeyboardFocusChange);
        w->update();
        for (QWidget* child : w->findChildren<QWidget*>()) child->update();
    }
}

void FormView::show() {
    if (!top) return;
    sync();
    state_ = form.windowState;
    if (placement == Placement::TopLevel && form.modal()) top->setWindowModality(Qt::ApplicationModal);
    showing = true;
    if (form.windowState == ui::WindowState::Maximized) showMaximised(top);
    else if (form.windowState == ui::WindowState::Minimized) top->showMinimized();
    else top->show();
    showing = false;
    if (placement == Placement::Child && sub->mdiArea()) sub->mdiArea()->setActiveSubWindow(sub);
    sync();
}

// The window's size or state changed outside the model (its border dragged, the maximise button,
// the window manager): the model takes the new outer size and hears of it through Resize, as the
// original platform told a window. A window shown maximised takes the size without the event.
void FormView::resizedByUser(bool stateChanged) {
    if (!fe || !top || !client || syncing) return;
    bool changed = false;
    if (stateChanged) {
        const Qt::WindowStates s = top->windowState();
        const ui::WindowState now = s & Qt::WindowMinimized   ? ui::WindowState::Minimized
                                    : s & Qt::WindowMaximized ? ui::WindowState::Maximized
                                                              : ui::WindowState::Normal;
        if (now == form.windowState) return;
        // Some window managers (openbox) offer minimise and maximise on every window, whatever
        // its hints say: what the model's window has no button for, it does not take.
        const Qt::WindowFlags allowed = decoration(form);
        if ((now == ui::WindowState::Minimized && !(allowed & Qt::WindowMinimizeButtonHint)) ||
            (now == ui::WindowState::Maximized && !(allowed & Qt::WindowMaximizeButtonHint))) {
            QTimer::singleShot(0, &guard, [this] { restoreState(); });
            return;
        }
        form.windowState = state_ = now;
        changed = now == ui::WindowState::Minimized;  // the size that follows is the one kept
    } else {
        if (!top->isVisible() || form.windowState == ui::WindowState::Minimized) return;
        const NonClient nc = nonClient(form);
        const QSize inner = placement == Placement::Child ? sub->size().shrunkBy(sub->contentsMargins()) : top->size();
        const int w = inner.width() + 2 * nc.border, h = inner.height() + 2 * nc.border + nc.caption;
        if (w != px(form.width)) {
            form.width = twipsOf(w);
            changed = true;
        }
        if (h != px(form.height)) {
            form.height = twipsOf(h);
            changed = true;
        }
        width_ = form.width;
        height_ = form.height;
    }
    if (!changed || showing) return;
    // Inside the model's own update the event waits for the event loop.
    ui::Form* f = &form;
    QtFrontend* front = fe;
    auto fire = [front, f] {
        if (!front->view(*f) || f->unloaded()) return;
        front->act([&] {
            f->fire(f->Resize);
            f->app().settle();
        });
    };
    if (fe->syncing()) QTimer::singleShot(0, &guard, fire);
    else fire();
}

// Back to the state the model has, after the window manager changed it.
void FormView::restoreState() {
    if (!top) return;
    const ui::WindowState want = form.windowState;
    syncing = true;
    if (want == ui::WindowState::Maximized) showMaximised(top);
    else if (want == ui::WindowState::Minimized) top->showMinimized();
    else top->showNormal();
    syncing = false;
    if (want != ui::WindowState::Minimized && fe && fe->app.activeForm() == &form) {
        top->raise();
        top->activateWindow();
    }
}

void FormView::tick() {
    if (!top || !client) return;
    for (auto& c : controls) c->tick();
}

// ---------------------------------------------------------------- menus

void FormView::buildMenus() {
    if (!main) return;  // only the frame carries a menu bar
    for (ui::MenuItem* m : form.menus()) addMenu(m, nullptr);
}

void FormView::addMenu(ui::MenuItem* item, QMenu* into) {
    QAction* a = nullptr;
    if (!item->children().empty()) {
        QMenu* m = into ? into->addMenu(qs(item->caption)) : main->menuBar()->addMenu(qs(item->caption));
        a = m->menuAction();
        if (fe) {
            // Opening a submenu is its item's click.
            QObject::connect(m, &QMenu::aboutToShow, &guard, [this, item] {
                if (item->Click) fe->act([&] { fe->robot.choose(*item); });
            });
        }
        for (ui::MenuItem* c : item->children()) addMenu(c, m);
    } else {
        a = into ? into->addAction(qs(item->caption)) : main->menuBar()->addAction(qs(item->caption));
        if (fe) {
            QObject::connect(a, &QAction::triggered, &guard, [this, item] {
                fe->act([&] { fe->robot.choose(*item); });
            });
        }
    }
    a->setSeparator(item->caption == "-");
    menus_.emplace_back(item, a);
}

void FormView::syncMenus() {
    for (auto& [item, a] : menus_) {
        const QString t = qs(item->caption);
        if (a->text() != t) a->setText(t);
        if (a->isVisible() != item->visible) a->setVisible(item->visible);
        if (a->isEnabled() != item->enabled) a->setEnabled(item->enabled);
        if (a->isCheckable() != item->checked) a->setCheckable(item->checked);
        if (item->checked && !a->isChecked()) a->setChecked(true);
        const QKeySequence k(qs(item->shortcut));
        if (a->shortcut() != k) a->setShortcut(k);
    }
}

// ---------------------------------------------------------------- rendering

QImage FormView::render() {
    sync();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (placement == Placement::Child && sub) return sub->grab().toImage();
    const QPixmap content = (main ? static_cast<QWidget*>(main) : client.data())->grab();
    const NonClient nc = nonClient(form);
    const qreal dpr = content.devicePixelRatio();
    const QSize logical = content.deviceIndependentSize().toSize();
    const QSize outer = logical + QSize(2 * nc.border, 2 * nc.border + nc.caption);
    QImage img((QSizeF(outer) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    img.setDevicePixelRatio(dpr);
    img.fill(Qt::transparent);
    QPainter p(&img);
    paintFrame(p, outer, nc, form);
    p.drawPixmap(nc.border, nc.border + nc.caption, content);
    p.end();
    return img;
}

}  // namespace velk::qt::detail
