// The program's own start-up windows on the Qt front end, driven by real Qt events: the splash,
// the login, the district choice with its "Select Value" box, and the main window it opens.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include "platform/qt/frontend.h"
#include "support/harness.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

// Null while no widget has the focus, and the key events need a real widget, so the test waits for
// the login and the district window to be active before it types.
QWidget* focused() { return QApplication::focusWidget(); }

// Picks an item of a drop-down list with the mouse: the list opens, the item is chosen.
void pickWithMouse(QComboBox* combo, int index) {
    // The click lands 8 pixels in from the right edge, on the arrow: in an editable combo box a
    // click on the text would only place the cursor.
    QTest::mouseClick(combo, Qt::LeftButton, {}, QPoint(combo->width() - 8, combo->height() / 2));
    QAbstractItemView* view = combo->view();
    // A failure here leaves only this helper, not the test that called it; the caller runs on to
    // its next check.
    ASSERT_TRUE(view->isVisible()) << "the list opened";
    // Setting the current index only highlights the row; the Return key that follows makes it the
    // choice.
    view->setCurrentIndex(view->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    // Qt hands the focus of a widget with a proxy to that proxy, so the focus is compared with the
    // proxy where there is one.
    QWidget* box = combo->focusProxy() ? combo->focusProxy() : combo;
    EXPECT_TRUE(waitFor([&] { return !view->isVisible() && QApplication::focusWidget() == box; }))
        << "the list closed and the focus is back on the box";
}

// One unbroken run in which each window is reached by acting on the one before. The checks that a
// window is open are fatal because the next step looks up its controls.
TEST(QtProgram, StartsThroughSplashLoginAndDistrictChoice) {
    qtApp();
    testing::Harness h;
    // The lists show name and code joined by "=": the row ('02','Purulia') is expected as
    // "Purulia=02" and the block ('05','Hura') as "Hura=05".
    h.exec("insert into District (District_Code, District_Name) values ('01','Bankura'), ('02','Purulia')");
    h.exec("insert into Block (District_Code, Block_Code, Block_Name) values ('02','05','Hura')");
    qt::install(h.app());
    h.start();

    ui::Form& splash = h.window("frmProjSplash");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(qt::windowOf(splash)));
    QTest::mouseClick(qt::widgetOf(splash.control("Frame1")), Qt::LeftButton, {}, QPoint(6, 6));
    ASSERT_TRUE(h.isOpen("frmLogin"));
    EXPECT_FALSE(h.isOpen("frmProjSplash"));

    ui::Form& login = h.window("frmLogin");
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::windowOf(login)));
    // The keys below go to whatever holds the focus, so starting here is what puts the name, and
    // after one Tab the password, into their own boxes.
    EXPECT_EQ(focused(), qt::widgetOf(login.control("txtUserName")));
    QTest::keyClicks(focused(), testing::Harness::kUser);
    QTest::keyClick(focused(), Qt::Key_Tab);
    QTest::keyClicks(focused(), testing::Harness::kPassword);
    // displayText() is what the user sees, where text() would return the typed characters.
    EXPECT_EQ(static_cast<QLineEdit*>(qt::widgetOf(login.control("txtPassword")))->displayText(), "******");
    QTest::keyClick(focused(), Qt::Key_Return);  // the default button
    ASSERT_TRUE(h.isOpen("frmSelDist")) << (h.messages().empty() ? "" : h.messages().back().text);

    // Leaving the district list empty shows "Select Value" with an empty title bar.
    ui::Form& sel = h.window("frmSelDist");
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::windowOf(sel)));
    // Stays "unset" if no message box is found, so the check on an empty title cannot pass by
    // accident.
    QString title = "unset";
    // Armed before the Tab key because the box runs its own event loop inside that key event: the
    // timer fires there and presses OK, without which the test would hang.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        title = box->windowTitle();
        box->button(QMessageBox::Ok)->click();
    });
    QTest::keyClick(focused(), Qt::Key_Tab);
    ASSERT_FALSE(h.messages().empty());
    EXPECT_EQ(h.messages().back().text, "Select Value");
    EXPECT_EQ(title.trimmed(), "");

    auto* district = static_cast<QComboBox*>(qt::widgetOf(sel.control("cmbDistrict")));
    EXPECT_EQ(district->count(), 2);
    pickWithMouse(district, 1);
    EXPECT_EQ(sel.control("cmbDistrict").text(), "Purulia=02");
    QTest::keyClick(focused(), Qt::Key_Tab);  // leaving it fills the block list
    auto* block = static_cast<QComboBox*>(qt::widgetOf(sel.control("cmbBlock")));
    ASSERT_EQ(block->count(), 1);
    EXPECT_EQ(block->itemText(0), "Hura=05");
    pickWithMouse(block, 0);
    QTest::mouseClick(qt::widgetOf(sel.control("cmdOK")), Qt::LeftButton);

    ASSERT_TRUE(h.isOpen("mdiVELK"));
    auto* main = qobject_cast<QMainWindow*>(qt::windowOf(h.window("mdiVELK")));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), "Tarvelon");
    // Direct children only, so that a label nested inside another widget of the bar does not upset
    // the count.
    const auto panels = main->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 5);
    EXPECT_EQ(panels[2]->text(), QString("Loggin By ") + testing::Harness::kUserFullName);
    EXPECT_EQ(h.connect().strDistCode, "02");
    QStringList bar;
    // A hidden action stays in the menu bar's list, so its presence there proves nothing and
    // visibility is tested for each one.
    for (QAction* a : main->menuBar()->actions())
        if (a->isVisible()) bar << a->text();
    EXPECT_FALSE(bar.contains("SHPI Payment")) << "a hidden item";
    EXPECT_TRUE(bar.contains("Master"));
}

}  // namespace
}  // namespace velk::qtsample
