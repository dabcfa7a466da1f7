// Activation between the model and the window system. A window manager reports activations
// late: after a message box over the main window it may still report the main window (and the
// MDI area its children in turn) while the model has already brought a preview forward. The
// front end follows each report without asking the window system for that window again; an
// echo would come back as a further report, and with one request always on its way the main
// window and the preview would take the activation from each other for good (a hung program
// and window manager).
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>
#include <QTest>
#include <QTimer>

#include "platform/qt/frontend.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

class QtActivation : public ::testing::Test {
protected:
    void SetUp() override {
        qt::install(app);
    }
    void TearDown() override {
        qt::uninstall(app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The window system's report that `w` has become active.
    static void reportActivated(QWidget* w) {
        QEvent e(QEvent::WindowActivate);
        QCoreApplication::sendEvent(w, &e);
    }
    // The main window with its two children, the second one active, and the separate window
    // brought forward over them by the model.
    void openAll() {
        for (const char* name : {"mdiSample", "frmChildOne", "frmChildTwo"}) {
            app.form(name).show();
            app.settle();
        }
        app.dispatch([&] { note.show(); });
        app.settle();
    }
    static ui::Application& prepared(ui::Application& a) {
        qtApp();
        registerSamples(a);
        return a;
    }
    ui::Application app;
    ui::Form& child = prepared(app).form("frmChildTwo");
    ui::Form& note = app.form("frmNote");
};

TEST_F(QtActivation, LateReportsAreFollowedWithoutAskingTheWindowSystemAgain) {
    openAll();
    QWidget* preview = qt::windowOf(note);
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    ASSERT_EQ(app.activeForm(), &note);

    int changes = 0;
    QObject counter;  // the count lives as long as this test
    QObject::connect(qApp, &QGuiApplication::focusWindowChanged, &counter, [&] { ++changes; });
    // The late reports: the MDI child (its sub-window, as the MDI area passes the main window's
    // activation on), then the separate window the model had asked for.
    reportActivated(qt::windowOf(child));
    EXPECT_EQ(app.activeForm(), &child) << "the model follows the window system";
    reportActivated(preview);
    EXPECT_EQ(app.activeForm(), &note);
    QTest::qWait(100);
    EXPECT_EQ(changes, 0) << "the front end asked the window system again";
    EXPECT_EQ(QApplication::activeWindow(), preview);
    EXPECT_EQ(app.activeForm(), &note);
}

// A handler that brings a separate window forward after its message box (the bill's print:
// "Printing Bill", then the preview, open from an earlier print behind the main window) leaves
// that window in front: the window the box stood over takes the activation back only while it
// is still the model's.
TEST_F(QtActivation, AWindowBroughtForwardAfterAMessageBoxStaysInFront) {
    openAll();
    app.dispatch([&] { app.activate(child); });
    app.settle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::windowOf(child)->window()));

    QTimer::singleShot(0, [] {
        if (auto* box = QApplication::activeModalWidget()) box->close();
    });
    app.dispatch([&] {
        app.msgBox("Printing Bill", vbInformation, "");
        note.show();
    });
    app.settle();
    QTest::qWait(100);
    EXPECT_EQ(app.activeForm(), &note);
    EXPECT_EQ(QApplication::activeWindow(), qt::windowOf(note));
}

// Counts the activations of top-level windows while it lives.
struct ActivationCount : QObject {
    int count = 0;
    ActivationCount() { qApp->installEventFilter(this); }
    ~ActivationCount() override { qApp->removeEventFilter(this); }
    bool eventFilter(QObject* o, QEvent* e) override {
        if (e->type() == QEvent::WindowActivate && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow())
            ++count;
        return false;
    }
};

TEST(QtSystemActivation, AWindowTheSystemActivatesBecomesTheModelsActiveOneAndStaysSo) {
    qtApp();
    ui::Application app;
    registerSamples(app);
    qt::install(app);
    auto& frame = app.form("mdiSample");
    auto& child = app.form("frmChildOne");
    auto& separate = app.form("frmSample");
    frame.show();
    child.show();
    separate.show();
    app.settle();
    QWidget* main = qt::windowOf(frame);
    QWidget* other = qt::windowOf(separate);
    ASSERT_TRUE(waitFor([&] { return QApplication::activeWindow() == other; }));
    ASSERT_EQ(app.activeForm(), &separate);

    // The system activates the main window (an earlier request, answered late), then the
    // separate window again: the model follows each.
    ActivationCount activations;
    QApplication::setActiveWindow(main);
    EXPECT_EQ(app.activeForm(), &child) << "the main window's active child";
    QApplication::setActiveWindow(other);
    EXPECT_EQ(app.activeForm(), &separate);
    // It settles: no request of the front end answers each activation with the one before.
    QTest::qWait(300);
    EXPECT_LT(activations.count, 10) << "windows kept taking turns";
    QWidget* active = QApplication::activeWindow();
    EXPECT_TRUE((active == other && app.activeForm() == &separate) ||
                (active == main && app.activeForm() == &child))
        << "the model's active window is the one on the screen";
    qt::uninstall(app);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace velk::qtsample
