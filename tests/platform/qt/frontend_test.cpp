// The Qt front end against the headless model: the same user actions, typed and clicked through
// real Qt events, give the same model events as the robot's; modal windows and message boxes
// work as headless; the widgets follow the model (texts, states, focus, geometry, windows).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "platform/qt/frontend.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

int px(int twips) { return qRound(twips / 15.0); }

QWidget* focusTarget(const ui::Form& f) {
    if (QWidget* w = QApplication::focusWidget()) return w;
    return qt::windowOf(f);
}

// Clicks a message box when it appears, noting what it showed.
struct BoxSeen {
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QList<QMessageBox::StandardButton> buttons;
    bool shown = false;
};

void answerWhenShown(BoxSeen& seen, QMessageBox::StandardButton button) {
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, &seen, button] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        poll->stop();
        poll->deleteLater();
        seen.shown = true;
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.icon = box->icon();
        for (QAbstractButton* b : box->buttons()) seen.buttons << box->standardButton(b);
        box->button(button)->click();
    });
    poll->start();
}

class QtFrontendTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtApp();
        registerSamples(app);
    }
    void TearDown() override {
        qt::uninstall(app);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::vector<std::string>& log() { return app.service<Log>().lines; }
    ui::Application app;
};

// ---------------------------------------------------------------- the same events as the robot

// The script once with the robot.
std::vector<std::string> robotRun() {
    ui::Application app;
    registerSamples(app);
    ui::Robot r(app);
    auto& f = static_cast<frmSample&>(app.form("frmSample"));
    f.show();
    app.settle();
    auto& note = static_cast<frmNote&>(app.form("frmNote"));
    note.hide();  // made now so the script below can name its controls
    r.focus(f.txtPassword);
    r.keys("x1");
    r.shiftTab();
    r.keys("ab");
    r.tab();
    r.tab();
    r.keys("Z");
    r.tab();
    r.press(vbKeyDown);
    r.click(f.chkActive);
    r.click(f.optB);
    r.check(f.lstItems, 1, true);
    r.clickCell(f.grd, 2, 1);
    r.clickTab(f.tabs, 1);
    r.focus(f.txtPage1);
    r.keys("!");
    r.onModal("frmNote", [&] {
        r.keys("hi");
        r.click(note.cmdClose);
    });
    r.answer(vbNo);
    r.enter();
    r.answer(vbOK);
    r.escape();
    return app.service<Log>().lines;
}

TEST_F(QtFrontendTest, QtEventsGiveTheRobotsModelEvents) {
    const std::vector<std::string> expected = robotRun();
    for (const char* line : {"txtName.Validate", "txtPassword.KeyPress 120", "txtName.Change ab",
                             "cmbKind.Change Z", "chkActive.Click", "optB.Click", "lstItems.ItemCheck 1",
                             "grd.Click", "tabs.Click", "cmdOK.Click", "txtNote.Change hi", "answer 7",
                             "cmdCancel.Click"})
        EXPECT_NE(std::find(expected.begin(), expected.end(), line), expected.end()) << line;

    qt::install(app);
    auto& f = static_cast<frmSample&>(app.form("frmSample"));
    f.show();
    app.settle();
    app.form("frmNote").hide();
    QWidget* win = qt::windowOf(f);
    ASSERT_NE(win, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    EXPECT_EQ(QApplication::focusWidget(), qt::widgetOf(f.txtName)) << "the first control has the focus";

    QTest::mouseClick(qt::widgetOf(f.txtPassword), Qt::LeftButton);
    QTest::keyClicks(focusTarget(f), "x1");
    QTest::keyClick(focusTarget(f), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), qt::widgetOf(f.txtName)) << "Qt follows the model's focus";
    QTest::keyClicks(focusTarget(f), "ab");
    QTest::keyClick(focusTarget(f), Qt::Key_Tab);
    QTest::keyClick(focusTarget(f), Qt::Key_Tab);
    QTest::keyClicks(focusTarget(f), "Z");
    QTest::keyClick(focusTarget(f), Qt::Key_Tab);
    QTest::keyClick(focusTarget(f), Qt::Key_Down);
    QTest::mouseClick(qt::widgetOf(f.chkActive), Qt::LeftButton);
    QTest::mouseClick(qt::widgetOf(f.optB), Qt::LeftButton);
    auto* list = static_cast<QListWidget*>(qt::widgetOf(f.lstItems));
    const QRect item1 = list->visualItemRect(list->item(1));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(item1.left() + 8, item1.center().y()));
    auto* table = static_cast<QTableWidget*>(qt::widgetOf(f.grd));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualItemRect(table->item(1, 1)).center());  // row 2: row 0 is the header
    auto* bar = qt::widgetOf(f.tabs)->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QTest::mouseClick(qt::widgetOf(f.txtPage1), Qt::LeftButton, {}, QPoint(200, 8));
    QTest::keyClicks(focusTarget(f), "!");

    BoxSeen yesNo, info;
    auto& note = static_cast<frmNote&>(app.form("frmNote"));
    QTimer::singleShot(0, [&] {
        QTest::keyClicks(focusTarget(note), "hi");
        QTest::mouseClick(qt::widgetOf(note.cmdClose), Qt::LeftButton);
        answerWhenShown(yesNo, QMessageBox::No);
    });
    QTest::keyClick(focusTarget(f), Qt::Key_Return);
    answerWhenShown(info, QMessageBox::Ok);
    QTest::keyClick(focusTarget(f), Qt::Key_Escape);

    EXPECT_EQ(log(), expected);
    EXPECT_EQ(f.txtName.text(), "ab");
    EXPECT_EQ(f.txtPassword.text(), "x1");

    // The boxes as the model asked: icon, buttons, the program's title or an empty one.
    ASSERT_TRUE(yesNo.shown);
    EXPECT_EQ(yesNo.title, "Tarvelon");
    EXPECT_EQ(yesNo.text, "Save the note?");
    EXPECT_EQ(yesNo.icon, QMessageBox::Question);
    EXPECT_TRUE(yesNo.buttons.contains(QMessageBox::Yes) && yesNo.buttons.contains(QMessageBox::No));
    EXPECT_EQ(yesNo.buttons.size(), 2);
    ASSERT_TRUE(info.shown);
    EXPECT_EQ(info.title.trimmed(), "");
    EXPECT_EQ(info.icon, QMessageBox::Information);
    EXPECT_EQ(info.buttons, QList<QMessageBox::StandardButton>{QMessageBox::Ok});
    ASSERT_EQ(app.messages().size(), 2u);
    EXPECT_EQ(app.messages()[0].answer, vbNo);
    EXPECT_EQ(app.find("frmNote"), nullptr) << "the modal window went with its unload";
}

// ---------------------------------------------------------------- widgets follow the model

TEST_F(QtFrontendTest, WidgetsShowTheModelsState) {
    qt::install(app);
    auto& f = static_cast<frmSample&>(app.form("frmSample"));
    f.show();
    app.settle();

    // Geometry in twips, inside containers too; the client area is the outer size less the frame.
    EXPECT_EQ(qt::widgetOf(f.txtName)->geometry(), QRect(px(1440), px(120), px(2400), px(315)));
    EXPECT_EQ(qt::widgetOf(f.optB)->parentWidget(), qt::widgetOf(f.fraChoice));
    EXPECT_EQ(qt::widgetOf(f.optB)->geometry().topLeft(), QPoint(px(1800), px(300)));
    EXPECT_EQ(qt::clientOf(f)->size(), QSize(px(9600) - 6, px(6600) - 32));
    EXPECT_EQ(qt::windowOf(f)->windowTitle(), "Sample of every control");

    auto* pw = static_cast<QLineEdit*>(qt::widgetOf(f.txtPassword));
    EXPECT_EQ(pw->echoMode(), QLineEdit::Password);
    EXPECT_EQ(pw->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, pw), '*');
    EXPECT_TRUE(static_cast<QLineEdit*>(qt::widgetOf(f.txtLocked))->isReadOnly());
    EXPECT_FALSE(qt::widgetOf(f.txtDisabled)->isEnabled());
    EXPECT_EQ(qt::widgetOf(f.lblName)->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_TRUE(qt::widgetOf(f.lblBig)->font().bold());
    EXPECT_DOUBLE_EQ(qt::widgetOf(f.lblBig)->font().pointSizeF(), 12);
    EXPECT_TRUE(static_cast<QPushButton*>(qt::widgetOf(f.cmdOK))->isDefault());

    auto* table = static_cast<QTableWidget*>(qt::widgetOf(f.grd));
    EXPECT_EQ(table->rowCount(), 3) << "the fixed row is the header";
    EXPECT_EQ(table->horizontalHeaderItem(1)->text(), "Head B");
    EXPECT_EQ(table->item(2, 2)->text(), "32");
    EXPECT_EQ(table->columnWidth(0), px(1500));
    EXPECT_TRUE(qt::widgetOf(f.dtpFrom)->findChild<QDateEdit*>()->calendarPopup());
    EXPECT_EQ(qt::widgetOf(f.dtpFrom)->findChild<QDateEdit*>()->date(), QDate(2007, 12, 14));
    EXPECT_FALSE(qt::widgetOf(f.txtPage1)->isVisibleTo(qt::windowOf(f))) << "its page is not current";
    EXPECT_EQ(static_cast<QProgressBar*>(qt::widgetOf(f.pgb))->value(), 400);

    // Changes by code reach the widgets at the next settle.
    f.txtName.setText("Bankura");
    f.cmbList.setListIndex(2);
    f.lstItems.setSelected(3, true);
    f.grd.setTextMatrix(1, 0, "changed");
    f.grd.setRows(6);
    f.chkActive.setValue(vbGrayed);
    f.optA.setValue(true);
    f.txtLocked.visible = false;
    f.txtDisabled.enabled = true;
    f.tabs.setTab(1);
    f.dtpFrom.setValue({2024, 2, 29});
    f.pgb.setValue(100);
    f.caption = "Renamed";
    f.height = 7200;
    app.settle();
    EXPECT_EQ(static_cast<QLineEdit*>(qt::widgetOf(f.txtName))->text(), "Bankura");
    EXPECT_EQ(static_cast<QComboBox*>(qt::widgetOf(f.cmbList))->currentText(), "Three");
    EXPECT_EQ(static_cast<QListWidget*>(qt::widgetOf(f.lstItems))->item(3)->checkState(), Qt::Checked);
    EXPECT_EQ(table->item(0, 0)->text(), "changed");
    EXPECT_EQ(table->rowCount(), 5);
    EXPECT_EQ(static_cast<QCheckBox*>(qt::widgetOf(f.chkActive))->checkState(), Qt::PartiallyChecked);
    EXPECT_TRUE(static_cast<QRadioButton*>(qt::widgetOf(f.optA))->isChecked());
    EXPECT_FALSE(qt::widgetOf(f.txtLocked)->isVisibleTo(qt::windowOf(f)));
    EXPECT_TRUE(qt::widgetOf(f.txtDisabled)->isEnabled());
    EXPECT_TRUE(qt::widgetOf(f.txtPage1)->isVisibleTo(qt::windowOf(f)));
    EXPECT_FALSE(qt::widgetOf(f.lblPage0)->isVisibleTo(qt::windowOf(f)));
    EXPECT_EQ(qt::widgetOf(f.dtpFrom)->findChild<QDateEdit*>()->date(), QDate(2024, 2, 29));
    EXPECT_EQ(static_cast<QProgressBar*>(qt::widgetOf(f.pgb))->value(), 1000);
    EXPECT_EQ(qt::windowOf(f)->windowTitle(), "Renamed");
    EXPECT_EQ(qt::clientOf(f)->height(), px(7200) - 32) << "a window whose height changes by code";
}

// A window that grows to reveal its progress bar and counts it up on a timer, on the real
// clock through Qt's event loop.
TEST_F(QtFrontendTest, TimersTickOnQtsEventLoopAndTheWindowGrows) {
    qt::install(app);
    app.useRealClock();
    auto& f = static_cast<frmSample&>(app.form("frmSample"));
    f.height = 4800;
    f.show();
    app.settle();
    EXPECT_EQ(qt::clientOf(f)->height(), px(4800) - 32);
    int ticks = 0;
    f.tmr.Tick = [&] {
        ++ticks;
        if (f.pgb.value() < 100) f.pgb.setValue(f.pgb.value() + 10);
        else {
            f.tmr.enabled = false;
            f.height = 6600;
        }
    };
    f.pgb.setValue(0);
    f.tmr.interval = 20;
    app.settle();
    EXPECT_TRUE(waitFor([&] { return !f.tmr.enabled; }));
    EXPECT_EQ(ticks, 11);
    EXPECT_EQ(static_cast<QProgressBar*>(qt::widgetOf(f.pgb))->value(), 1000);
    EXPECT_EQ(qt::clientOf(f)->height(), px(6600) - 32);
}

// ---------------------------------------------------------------- the MDI frame

TEST_F(QtFrontendTest, MdiFrameCarriesMenuStatusBarAndChildren) {
    qt::install(app);
    app.setClock({2024, 3, 5, 9, 7, 3});
    auto& m = static_cast<mdiSample&>(app.form("mdiSample"));
    m.show();
    app.settle();
    auto* main = qobject_cast<QMainWindow*>(qt::windowOf(m));
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->windowTitle(), "Tarvelon");

    // The menu bar: hidden items absent, disabled ones greyed.
    QStringList bar;
    for (QAction* a : main->menuBar()->actions())
        if (a->isVisible()) bar << a->text();
    EXPECT_EQ(bar, (QStringList{"Master", "Reports", "Secret", "User Administration", "Exit"}));
    QAction* admin = main->menuBar()->actions()[3];
    EXPECT_FALSE(admin->isEnabled());
    QMenu* master = main->menuBar()->actions()[0]->menu();
    ASSERT_NE(master, nullptr);
    QStringList items;
    for (QAction* a : master->actions())
        if (a->isVisible()) items << a->text();
    EXPECT_EQ(items, (QStringList{"Child one", "Child two"}));

    // Five panels: date and time from the application's clock, the text, CAPS and NUM.
    QList<QLabel*> panels = main->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 5);
    EXPECT_EQ(panels[0]->text(), "05/03/2024");
    EXPECT_EQ(panels[1]->text(), "09:07:03");
    EXPECT_EQ(panels[3]->text(), "CAPS");
    EXPECT_EQ(panels[4]->text(), "NUM");
    EXPECT_EQ(panels[2]->width(), px(5000));
    EXPECT_EQ(main->statusBar()->font().family(), "Bookman Old Style");
    m.StatusBar1.panel(3).text = "Loggin By Administrator";
    app.setClock({2024, 3, 5, 9, 7, 4});
    app.settle();
    EXPECT_EQ(panels[2]->text(), "Loggin By Administrator");
    EXPECT_EQ(panels[1]->text(), "09:07:04");

    // Menu commands open MDI children inside the frame; closing one goes through the model.
    master->actions()[0]->trigger();
    master->actions()[1]->trigger();
    auto* area = main->findChild<QMdiArea*>();
    ASSERT_EQ(area->subWindowList().size(), 2);
    auto& two = static_cast<frmChildTwo&>(*app.find("frmChildTwo"));
    EXPECT_EQ(area->activeSubWindow(), qt::windowOf(two));
    EXPECT_EQ(area->activeSubWindow()->windowTitle(), "Block");
    QTest::mouseClick(qt::widgetOf(two.cmdClose), Qt::LeftButton);
    EXPECT_EQ(app.find("frmChildTwo"), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area->subWindowList().size(), 1);

    // The close box asks the model; Exit unloads the frame and its children with it.
    qt::windowOf(*app.find("frmChildOne"))->close();
    EXPECT_EQ(app.find("frmChildOne"), nullptr);
    main->menuBar()->actions()[4]->trigger();
    EXPECT_FALSE(app.running());
}

// ---------------------------------------------------------------- screenshots

TEST_F(QtFrontendTest, RendersWindowsToPng) {
    qt::install(app);
    auto& f = static_cast<frmSample&>(app.form("frmSample"));
    f.show();
    f.txtName.setText("Onda");
    f.lstItems.setSelected(1, true);
    f.chkActive.setValue(vbChecked);
    app.settle();
    const std::string sample = "/tmp/velk-qt-sample.png";
    ASSERT_TRUE(qt::renderToPng(f, sample));
    QImage img(QString::fromStdString(sample));
    EXPECT_EQ(img.size(), QSize(px(9600), px(6600))) << "the model's outer size";

    auto& m = app.form("mdiSample");
    m.windowState = ui::WindowState::Normal;
    m.show();
    app.form("frmChildOne").show();
    app.form("frmChildTwo").show();
    app.settle();
    ASSERT_TRUE(qt::renderToPng(m, "/tmp/velk-qt-mdi.png"));
    EXPECT_FALSE(QImage("/tmp/velk-qt-mdi.png").isNull());
    EXPECT_FALSE(qt::renderToPng(m, "/nonexistent-dir/x.png"));
}

// Without the Qt front end installed (the headless model, as velk-shot runs) a window still renders.
TEST(QtRender, RendersAWindowOfTheHeadlessModel) {
    qtApp();
    ui::Application app;
    registerSamples(app);
    auto& f = app.form("frmChildOne");
    f.show();
    app.settle();
    ASSERT_TRUE(qt::renderToPng(f, "/tmp/velk-qt-headless.png"));
    EXPECT_EQ(QImage("/tmp/velk-qt-headless.png").size(), QSize(px(5400), px(3000)));
}

}  // namespace
}  // namespace velk::qtsample
