// Activations by the window system through the Qt front end: the model follows the window the
// system made active and asks nothing back, so that a window manager answering requests late
// (openbox: each activation arrives after the next request went out) never sets two windows
// taking turns for ever.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMdiSubWindow>

#include "platform/qt/frontend.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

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

TEST(QtActivation, AWindowTheSystemActivatesBecomesTheModelsActiveOneAndStaysSo) {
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
