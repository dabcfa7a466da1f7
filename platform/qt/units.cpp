// Units, fonts, colours and keys: how the model's twips, font names, 0xRRGGBB colours and key
// codes look in Qt.
#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QScreen>
#include <QWidget>
#include <cmath>

#include "platform/qt/binding.h"

#ifdef _WIN32
#include <windows.h>
#endif
#ifdef VELK_QT_XCB
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace velk::qt::detail {

// Worked out at the first call and kept for the life of the process, so that call has to come
// after the QGuiApplication exists; without a screen the scale stays 1. A screen of 144 dpi gives
// 1.5.
double dpiScale() {
    static double scale = [] {
        const QScreen* s = QGuiApplication::primaryScreen();
        const double dpi = s ? s->logicalDotsPerInchX() : 96.0;
        return dpi > 0 ? dpi / 96.0 : 1.0;
    }();
    return scale;
}

// At 96 dpi a pixel is 15 twips. With a scale of 1.5, 1000 twips become 100 pixels.
int px(int twips) { return static_cast<int>(std::lround(twips / 15.0 * dpiScale())); }
// The way back is not exact, since both directions round: at scale 1, 1000 twips give 67 pixels,
// and these give 1005 twips.
int twipsOf(int pixels) { return static_cast<int>(std::lround(pixels * 15.0 / dpiScale())); }

QString displayText(const std::string& s) {
    QString t = qs(s);
    t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

// Compares just the properties that applyFont sets, so two fonts equal here look the same on a
// widget.
bool sameFont(const ui::Font& a, const ui::Font& b) {
    return a.name == b.name && a.size == b.size && a.bold == b.bold && a.italic == b.italic &&
           a.underline == b.underline;
}

namespace {

// The windows were designed with Windows fonts; where they are missing the nearest kind serves.
QFont::StyleHint hintOf(const std::string& family) {
    // The order of the tests matters: a fixed-width name is caught first, and "Microsoft Sans
    // Serif" has to fall through the serif test although it contains the word.
    QString f = qs(family).toLower();
    if (f.contains("courier") || f.contains("mono") || f.contains("fixedsys")) return QFont::TypeWriter;
    if (f.contains("bookman") || f.contains("times") || f.contains("roman") || f.contains("garamond") ||
        f.contains("georgia") || (f.contains("serif") && !f.contains("sans")))
        return QFont::Serif;
    return QFont::SansSerif;
}

QColor colourOf(unsigned rgb) { return QColor((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff); }

// The tracked states are kept by noteLockKeys; locksKnown is set as soon as a LED file could be
// opened.
bool capsTracked = false, numTracked = false, locksKnown = false;

// The first matching LED that can be opened decides. A false result means "off" just when
// locksKnown has been set; otherwise nothing could be read.
bool ledOn(const char* which) {
    QDir leds(QStringLiteral("/sys/class/leds"));
    if (!leds.exists()) return false;
    for (const QString& name : leds.entryList({QStringLiteral("*::") + QLatin1String(which)},
                                              QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile f(leds.filePath(name + QStringLiteral("/brightness")));
        if (f.open(QIODevice::ReadOnly)) {
            locksKnown = true;
            return f.readAll().trimmed() != "0";
        }
    }
    return false;
}

}  // namespace

void applyFont(QWidget* w, const ui::Font& f) {
    // Starts from a fresh font, not the widget's present one, so a property set earlier does not
    // linger.
    QFont q;
    q.setFamilies({qs(f.name)});
    q.setStyleHint(hintOf(f.name));
    // Qt wants a point size above zero; a font without one gets 8.25.
    q.setPointSizeF(f.size > 0 ? f.size : 8.25);
    q.setBold(f.bold);
    q.setItalic(f.italic);
    q.setUnderline(f.underline);
    w->setFont(q);
}

void applyColours(QWidget* w, std::optional<unsigned> fore, std::optional<unsigned> back) {
    // Starts from the parent's palette, or the application's for a top-level widget, so that a
    // colour no longer given falls back to the surroundings.
    QPalette p = w->parentWidget() ? w->parentWidget()->palette() : QPalette();
    if (fore) {
        const QColor c = colourOf(*fore);
        // Labels, text fields and buttons take their text colour from different roles, so the
        // three are set together. The background below works the same way.
        p.setColor(QPalette::WindowText, c);
        p.setColor(QPalette::Text, c);
        p.setColor(QPalette::ButtonText, c);
    }
    if (back) {
        const QColor c = colourOf(*back);
        p.setColor(QPalette::Window, c);
        p.setColor(QPalette::Base, c);
        p.setColor(QPalette::Button, c);
    }
    w->setPalette(p);
    // Without a background colour of its own the widget is not filled and the parent shows
    // through.
    w->setAutoFillBackground(back.has_value());
}

// Letters, digits and F1 to F12 run in sequence on both sides, so an offset is enough: Key_C is
// vbKeyA + 2. A key without a counterpart gives 0.
int vbKeyOf(int k) {
    using namespace ui::vb;
    if (k >= Qt::Key_A && k <= Qt::Key_Z) return vbKeyA + (k - Qt::Key_A);
    if (k >= Qt::Key_0 && k <= Qt::Key_9) return vbKey0 + (k - Qt::Key_0);
    if (k >= Qt::Key_F1 && k <= Qt::Key_F12) return vbKeyF1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vbKeyBack;
    // Qt reports Shift+Tab as a key of its own, Backtab.
    case Qt::Key_Tab: case Qt::Key_Backtab: return vbKeyTab;
    case Qt::Key_Return: case Qt::Key_Enter: return vbKeyReturn;
    case Qt::Key_Escape: return vbKeyEscape;
    case Qt::Key_Space: return vbKeySpace;
    case Qt::Key_PageUp: return vbKeyPageUp;
    case Qt::Key_PageDown: return vbKeyPageDown;
    case Qt::Key_End: return vbKeyEnd;
    case Qt::Key_Home: return vbKeyHome;
    case Qt::Key_Left: return vbKeyLeft;
    case Qt::Key_Up: return vbKeyUp;
    case Qt::Key_Right: return vbKeyRight;
    case Qt::Key_Down: return vbKeyDown;
    case Qt::Key_Insert: return vbKeyInsert;
    case Qt::Key_Delete: return vbKeyDelete;
    // Qt names the sign typed, not the key, so the plain and the shifted sign share one code.
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    default: return 0;
    }
}

// The lock keys' state: the keyboard's LEDs where the system shows them, the modifier bits of
// the last key event under X11, else what the lock keys pressed here toggled.
static bool lockOn([[maybe_unused]] int windowsKey, const char* led, bool tracked) {
#ifdef _WIN32
    // The low bit is the toggle state; whether the key is held down is in the high bit.
    return GetKeyState(windowsKey) & 1;
#else
    if (!locksKnown) {
        const bool on = ledOn(led);
        if (locksKnown) return on;
    }
    return tracked;
#endif
}

#ifndef _WIN32
// Stand in for the Windows names so that the two calls below compile; lockOn does not use the
// value here.
enum { VK_CAPITAL = 0x14, VK_NUMLOCK = 0x90 };
#endif
bool capsLockOn() { return lockOn(VK_CAPITAL, "capslock", capsTracked); }
bool numLockOn() { return lockOn(VK_NUMLOCK, "numlock", numTracked); }

void noteLockKeys(const QKeyEvent* e) {
    // Events sent by the program itself carry no state from the X server, so they must not
    // overwrite the tracked one.
    if (QGuiApplication::platformName() == QLatin1String("xcb") && e->spontaneous()) {
        // The state X11 reports is the one before this key.
        capsTracked = e->nativeModifiers() & 0x02;  // LockMask
        numTracked = e->nativeModifiers() & 0x10;   // Mod2Mask
    }
    // A release or an auto-repeat must not toggle, or one keystroke would cancel itself out. The
    // toggling comes after the X11 state is taken, which is still that before the press.
    if (e->type() != QEvent::KeyPress || e->isAutoRepeat()) return;
    if (e->key() == Qt::Key_CapsLock) capsTracked = !capsTracked;
    if (e->key() == Qt::Key_NumLock) numTracked = !numTracked;
}

// Under X11 the window manager maximises windows; a bare X server (Xvfb, a kiosk) has none, and
// an EWMH window manager says it runs through a property of the root window.
static bool windowManagerMaximises() {
#ifdef VELK_QT_XCB
    auto* x11 = qApp ? qApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    // Without an X11 connection the question does not arise, and maximising is left to the
    // platform.
    if (!x11 || !x11->connection()) return true;
    xcb_connection_t* c = x11->connection();
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    static const char name[] = "_NET_SUPPORTING_WM_CHECK";
    // The 1 asks for the atom only if it exists already; an absent one comes back as NONE and is
    // not created. The replies belong to the caller and are released with free.
    xcb_intern_atom_reply_t* atom =
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
    if (!atom) return false;
    bool found = false;
    if (atom->atom != XCB_ATOM_NONE && screen) {
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c, xcb_get_property(c, 0, screen->root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        found = p && xcb_get_property_value_length(p) > 0;
        free(p);
    }
    free(atom);
    return found;
#else
    return true;  // the platform maximises
#endif
}

void showMaximised(QWidget* w) {
    // A sub-window inside an MDI area is not a top-level window and skips this. The geometry is
    // set before showMaximized, which still gives the widget its maximised state.
    if (w->isWindow() && QGuiApplication::platformName() == QLatin1String("xcb") &&
        !windowManagerMaximises()) {
        // Nobody will maximise it: it takes the screen's free area itself.
        if (QScreen* s = w->screen() ? w->screen() : QGuiApplication::primaryScreen())
            w->setGeometry(s->availableGeometry());
    }
    w->showMaximized();
}

NonClient nonClient(const ui::Form& f) {
    using B = ui::BorderStyle;
    NonClient nc;
    // The MDI frame has fixed measures, whatever its border style or caption.
    if (f.kind() == ui::FormKind::MdiFrame) return {4, 26};
    switch (f.borderStyle) {
    // Leaves before the title bar is considered, so a borderless window has none even when its
    // caption is filled.
    case B::None: return nc;
    case B::FixedSingle: case B::FixedDialog: case B::FixedToolWindow: nc.border = 3; break;
    case B::Sizable: case B::SizableToolWindow: nc.border = 4; break;
    }
    // The title bar disappears when the caption is empty and there is no control box; either one
    // is enough to keep it.
    const bool titleBar = !f.caption.empty() || f.controlBox;
    if (titleBar)
        nc.caption = (f.borderStyle == B::FixedToolWindow || f.borderStyle == B::SizableToolWindow) ? 18 : 26;
    return nc;
}

// Drawn rather than loaded, so that no file has to travel with the program: a green tile with
// a white V and a gold coin, the scheme's savings.
QIcon programIcon() {
    // Built at the first call, which needs the application object because pixmaps do, and shared
    // afterwards.
    static const QIcon icon = [] {
        QIcon i;
        // The drawing is repeated at each size instead of scaling one picture. Measures are
        // fractions of n: at 32 the coin starts 20.48 from the left and is 9.6 wide.
        for (const int n : {16, 24, 32, 48, 64, 128}) {
            QPixmap pm(n, n);
            pm.fill(Qt::transparent);
            QPainter p(&pm);
            p.setRenderHint(QPainter::Antialiasing);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0x1b, 0x6e, 0x3a));
            p.drawRoundedRect(QRectF(0.5, 0.5, n - 1, n - 1), n / 6.0, n / 6.0);
            QPainterPath v;
            v.moveTo(n * 0.18, n * 0.2);
            v.lineTo(n * 0.5, n * 0.82);
            v.lineTo(n * 0.82, n * 0.2);
            p.setPen(QPen(Qt::white, std::max(1.5, n * 0.13), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            // With the green brush still set, the open V would be filled as a triangle.
            p.setBrush(Qt::NoBrush);
            p.drawPath(v);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xf2, 0xc1, 0x2e));
            p.drawEllipse(QRectF(n * 0.64, n * 0.62, n * 0.3, n * 0.3));
            i.addPixmap(pm);
        }
        return i;
    }();
    return icon;
}

}  // namespace velk::qt::detail
