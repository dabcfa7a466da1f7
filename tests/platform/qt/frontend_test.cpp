// The Qt front end against the headless model: the same user actions, typed and clicked through
// real Qt events, give the same model events as the robot's; modal windows and message boxes
// work as headless; the widgets follow the model (texts, states, focus, geometry, windows).
#include <gtest/gtest.h>

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QHeaderView>
#include <QInputMethodEvent>
#include <QKeyEvent>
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
#include <QScreen>
#include <QStatusBar>
#include <QStyleOptionViewItem>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <chrono>
#include <functional>

#include "platform/os/os.h"
#include "platform/qt/frontend.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

int px(int twips) { return qRound(twips / 15.0); }

// A PNG in the temp folder of this run alone (other runs may render at the same time).
std::string tempPng(const char* what) {
    return QDir::temp().filePath(QStringLiteral("velk-qt-%1-%2.png").arg(what).arg(os::processId())).toStdString();
}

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
    // The sample window on the screen, its window active.
    frmSample& showSample() {
        qt::install(app);
        auto& f = static_cast<frmSample&>(app.form("frmSample"));
        f.show();
        app.settle();
        EXPECT_TRUE(QTest::qWaitForWindowActive(qt::windowOf(f)));
        return f;
    }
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
    r.press(vbKeyShift, vbShiftMask);  // Shift alone is a key too (QTest presses it for Shift+Tab)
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
    r.pickDrive(f.drvDisk, "d:");
    r.openDir(f.dirFolders, 1);  // a double click on Purulia
    r.click(f.imgLogo);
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
    for (const char* line : {"txtName.Validate", "txtPassword.KeyPress 120", "txtPassword.KeyDown 16,1",
                             "txtName.Change ab",
                             "cmbKind.Change Z", "chkActive.Click", "optB.Click", "lstItems.ItemCheck 1",
                             "grd.Click", "tabs.Click", "drvDisk.Change d:", "dirFolders.Click",
                             "dirFolders.Change Purulia", "imgLogo.Click", "cmdOK.Click", "txtNote.Change hi", "answer 7",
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
    auto* table = static_cast<QTableView*>(qt::widgetOf(f.grd));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                      table->visualRect(table->model()->index(1, 1)).center());  // row 2: row 0 is the header
    auto* bar = qt::widgetOf(f.tabs)->findChild<QTabBar*>();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(1).center());
    QTest::mouseClick(qt::widgetOf(f.txtPage1), Qt::LeftButton, {}, QPoint(200, 8));
    QTest::keyClicks(focusTarget(f), "!");
    auto* drives = static_cast<QComboBox*>(qt::widgetOf(f.drvDisk));
    QTest::mouseClick(drives, Qt::LeftButton, {}, QPoint(drives->width() - 8, drives->height() / 2));
    ASSERT_TRUE(drives->view()->isVisible()) << "the drive list opened";
    drives->view()->setCurrentIndex(drives->view()->model()->index(1, 0));
    QTest::keyClick(drives->view(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return !drives->view()->isVisible(); }));
    auto* folders = static_cast<QListWidget*>(qt::widgetOf(f.dirFolders));
    const int opened = f.dirFolders.depth();
    ASSERT_EQ(folders->count(), opened + 2) << "the path down to the open folder and two sub-folders";
    EXPECT_EQ(folders->item(opened + 1)->text(), "Purulia");
    const auto purulia = [&] { return folders->visualItemRect(folders->item(opened + 1)).center(); };
    // A double click as the system delivers it: press, release, then the double click (the
    // first press scrolls the entry wholly into view).
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, purulia());
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, purulia());
    QTest::mouseClick(qt::widgetOf(f.imgLogo), Qt::LeftButton);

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

    EXPECT_EQ(log(), expected) << "Qt | robot, ! where they differ\n" << [&] {
        std::string d;
        for (size_t i = 0; i < std::max(log().size(), expected.size()); ++i) {
            const std::string a = i < log().size() ? log()[i] : "-", b = i < expected.size() ? expected[i] : "-";
            d += (a == b ? "  " : "! ") + a + " | " + b + "\n";
        }
        return d;
    }();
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

    auto* table = static_cast<QTableView*>(qt::widgetOf(f.grd));
    EXPECT_EQ(table->model()->rowCount(), 3) << "the fixed row is the header";
    EXPECT_EQ(table->model()->headerData(1, Qt::Horizontal).toString(), "Head B");
    EXPECT_EQ(table->model()->index(2, 2).data().toString(), "32");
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
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), "changed");
    EXPECT_EQ(table->model()->rowCount(), 5);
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

// The directory list shows the path from the root down to the open folder, each folder one
// step further in, then the open folder's sub-folders; a click makes an entry current, a
// double click opens it.
TEST_F(QtFrontendTest, TheDirectoryListShowsTheOpenPathAndOpensWhatIsDoubleClicked) {
    frmSample& f = showSample();
    auto* folders = static_cast<QListWidget*>(qt::widgetOf(f.dirFolders));
    const auto shown = [&] {
        std::vector<std::string> out;
        for (int i = 0; i < folders->count(); ++i) out.push_back(folders->item(i)->text().toStdString());
        return out;
    };
    const auto indent = [&](int row) {
        QStyleOptionViewItem opt;
        opt.initFrom(folders);
        const QModelIndex i = folders->model()->index(row, 0);
        return folders->itemDelegate()->sizeHint(opt, i).width() - QStyledItemDelegate().sizeHint(opt, i).width();
    };
    const std::vector<std::string> path{"/", "tmp", "velk-qt-sample-folders"};
    ASSERT_EQ(f.dirFolders.depth(), 3) << "the sample folder lies in /tmp";
    EXPECT_EQ(shown(), (std::vector<std::string>{"/", "tmp", "velk-qt-sample-folders", "Bankura", "Purulia"}));
    EXPECT_EQ(folders->currentRow(), 2) << "the open folder is the current entry";
    EXPECT_LT(indent(0), indent(1));
    EXPECT_LT(indent(1), indent(2));
    EXPECT_LT(indent(2), indent(3)) << "the sub-folders one step further in";
    EXPECT_EQ(indent(3), indent(4));

    log().clear();
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, folders->visualItemRect(folders->item(0)).center());
    EXPECT_EQ(f.dirFolders.listIndex(), -3) << "the root, two above the open folder";
    EXPECT_EQ(f.dirFolders.list(-3), "/");
    EXPECT_EQ(folders->currentRow(), 0);
    EXPECT_EQ(f.dirFolders.path(), sampleFolder()) << "a click opens nothing";

    const QPoint tmp = folders->visualItemRect(folders->item(1)).center();
    QTest::mouseClick(folders->viewport(), Qt::LeftButton, {}, tmp);
    QTest::mouseDClick(folders->viewport(), Qt::LeftButton, {}, tmp);
    EXPECT_EQ(f.dirFolders.path(), "/tmp");
    EXPECT_EQ(f.dirFolders.listIndex(), -1);
    EXPECT_EQ(log(), (std::vector<std::string>{"txtName.Validate", "txtName.LostFocus", "dirFolders.GotFocus",
                                               "dirFolders.Click", "dirFolders.Click", "dirFolders.Change tmp"}));
    ASSERT_EQ(f.dirFolders.depth(), 2);
    EXPECT_EQ(folders->count(), 2 + f.dirFolders.listCount());
    EXPECT_EQ(folders->item(1)->text(), "tmp");
    EXPECT_EQ(folders->currentRow(), 1);
    const auto subs = shown();
    EXPECT_NE(std::find(subs.begin() + 2, subs.end(), "velk-qt-sample-folders"), subs.end());

    // The arrows move the current entry, up to the root and down into the sub-folders; the
    // drive list's arrows step to the next drive.
    QTest::keyClick(focusTarget(f), Qt::Key_Up);
    EXPECT_EQ(f.dirFolders.listIndex(), -2);
    QTest::keyClick(focusTarget(f), Qt::Key_Up);
    EXPECT_EQ(f.dirFolders.listIndex(), -2) << "the root is the first entry";
    for (int i = 0; i < 3; ++i) QTest::keyClick(focusTarget(f), Qt::Key_Down);
    EXPECT_EQ(f.dirFolders.listIndex(), 1);
    EXPECT_EQ(folders->currentRow(), 3);
    EXPECT_EQ(f.dirFolders.path(), "/tmp") << "the arrows open nothing";
    f.drvDisk.setFocus();
    app.settle();
    log().clear();
    QTest::keyClick(focusTarget(f), Qt::Key_Down);
    QTest::keyClick(focusTarget(f), Qt::Key_Down);
    EXPECT_EQ(f.drvDisk.drive(), "d:");
    EXPECT_EQ(static_cast<QComboBox*>(qt::widgetOf(f.drvDisk))->currentText(), "d:");
    QTest::keyClick(focusTarget(f), Qt::Key_Up);
    EXPECT_EQ(f.drvDisk.drive(), "c:");
    const std::vector<std::string> changes{"drvDisk.Change d:", "drvDisk.Change c:"};
    std::vector<std::string> seen;
    for (const auto& l : log()) if (l.rfind("drvDisk.Change", 0) == 0) seen.push_back(l);
    EXPECT_EQ(seen, changes);
}

// Some window managers (openbox) put minimise and maximise on every window, whatever its hints
// say. What the model's window has no button for does not happen: the window comes back as it
// was and the model hears nothing; with the button the model takes the new state.
TEST_F(QtFrontendTest, TheWindowManagersMinimiseAndMaximiseHappenOnlyWhereTheModelHasTheButton) {
    qt::install(app);
    using B = ui::BorderStyle;
    using S = ui::WindowState;
    struct Case {
        const char* name;
        B border;
        bool minButton, maxButton;
        Qt::WindowState asked;
        bool taken;
    };
    const Case cases[] = {
        {"fixed dialog", B::FixedDialog, true, true, Qt::WindowMinimized, false},
        {"fixed dialog", B::FixedDialog, true, true, Qt::WindowMaximized, false},
        {"sizable, no buttons", B::Sizable, false, false, Qt::WindowMinimized, false},
        {"sizable, no buttons", B::Sizable, false, false, Qt::WindowMaximized, false},
        {"fixed single, both", B::FixedSingle, true, true, Qt::WindowMaximized, false},
        {"minimise only", B::Sizable, true, false, Qt::WindowMinimized, true},
        {"minimise only", B::Sizable, true, false, Qt::WindowMaximized, false},
        {"both", B::Sizable, true, true, Qt::WindowMaximized, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.asked == Qt::WindowMinimized ? ", minimised" : ", maximised"));
        auto& note = app.form("frmNote");
        note.borderStyle = c.border;
        note.minButton = c.minButton;
        note.maxButton = c.maxButton;
        note.showInTaskbar = c.border == B::Sizable;
        int resized = 0;
        note.Resize = [&] { ++resized; };
        note.show();
        app.settle();
        QWidget* w = qt::windowOf(note);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(w));
        const QSize size = w->size();
        w->setWindowState(c.asked);  // as the window manager's button does it
        if (c.taken) {
            EXPECT_EQ(note.windowState, c.asked == Qt::WindowMinimized ? S::Minimized : S::Maximized);
        } else {
            EXPECT_TRUE(waitFor([&] { return w->windowState() == Qt::WindowNoState; })) << "the window came back";
            EXPECT_EQ(note.windowState, S::Normal);
            EXPECT_EQ(resized, 0);
            EXPECT_EQ(w->size(), size);
            EXPECT_TRUE(w->isVisible());
        }
        note.unload();
        app.settle();
    }
}

// A message box minimised by the window manager would leave the program waiting on a window
// nobody sees: it comes straight back and is answered as usual.
TEST_F(QtFrontendTest, AMinimisedMessageBoxComesBack) {
    frmSample& f = showSample();
    bool minimised = false, back = false;
    QElapsedTimer since;
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [&, poll] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        if (!minimised) {
            minimised = true;
            since.start();
            box->setWindowState(Qt::WindowMinimized);
            return;
        }
        if ((box->windowState() & Qt::WindowMinimized) && since.elapsed() < 2000) return;
        back = box->isVisible() && !(box->windowState() & Qt::WindowMinimized);
        poll->stop();
        poll->deleteLater();
        box->button(QMessageBox::Ok)->click();
    });
    poll->start();
    QTest::keyClick(focusTarget(f), Qt::Key_Escape);  // Cancel's click shows "Nothing saved"
    EXPECT_TRUE(minimised);
    EXPECT_TRUE(back);
    ASSERT_EQ(app.messages().size(), 1u);
    EXPECT_EQ(app.messages()[0].answer, vbOK);
}

// A column whose width the window left is fitted to its heading and values, up to a limit, and
// follows later texts; a width the window set is kept.
TEST_F(QtFrontendTest, GridColumnsTheWindowLeftFitTheirContent) {
    qt::install(app);
    auto& f = static_cast<frmSample&>(app.form("frmSample"));
    const std::string heading = "Name of the Self Help Group";
    f.grd.setTextMatrix(0, 1, heading);
    f.grd.setTextMatrix(0, 0, heading);
    f.show();
    app.settle();
    auto* table = static_cast<QTableView*>(qt::widgetOf(f.grd));
    const int headingWidth = table->horizontalHeader()->fontMetrics().horizontalAdvance(QString::fromStdString(heading));
    EXPECT_GE(table->columnWidth(1), headingWidth) << "the long heading shows whole";
    EXPECT_EQ(table->columnWidth(0), px(1500)) << "the window's width is kept";

    f.grd.setTextMatrix(2, 2, std::string(300, 'W'));
    app.settle();
    EXPECT_EQ(table->columnWidth(2), px(4320)) << "a fitted column stops at its limit";
    EXPECT_GE(table->columnWidth(1), headingWidth);
}

// A grid of tens of thousands of rows opens at once: the table reads only the rows it shows.
TEST_F(QtFrontendTest, AGridOfFiftyThousandRowsOpensAtOnce) {
    qt::install(app);
    auto& f = static_cast<frmChildTwo&>(app.form("frmChildTwo"));
    constexpr int rows = 50000, cols = 34;
    f.grdBlock.setColWidth(1, -1);
    f.grdBlock.setCols(cols);
    f.grdBlock.setRows(rows + 1);
    for (int c = 0; c < cols; ++c) f.grdBlock.setTextMatrix(0, c, "Column " + std::to_string(c));
    for (int r = 1; r <= rows; ++r)
        for (int c = 0; c < cols; ++c) f.grdBlock.setTextMatrix(r, c, std::to_string(r * 100 + c));
    const auto start = std::chrono::steady_clock::now();
    f.show();
    app.settle();
    QCoreApplication::processEvents();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    // Generous for slow or sanitised builds; an item per cell took seconds.
    EXPECT_LT(ms, 1500) << "opening took " << ms << " ms";
    auto* table = static_cast<QTableView*>(qt::widgetOf(f.grdBlock));
    ASSERT_EQ(table->model()->rowCount(), rows);
    EXPECT_EQ(table->model()->headerData(33, Qt::Horizontal).toString(), "Column 33");
    EXPECT_EQ(table->model()->index(rows - 1, 33).data().toString(), "5000033");
    EXPECT_GT(table->columnWidth(1), table->horizontalHeader()->fontMetrics().horizontalAdvance("Column 1"));

    f.grdBlock.setTextMatrix(1, 1, "changed");  // a shown cell changed by code
    app.settle();
    EXPECT_EQ(table->model()->index(0, 1).data().toString(), "changed");
}

// Keys typed into a date picker edit the date in its fields, as Qt's date box does, and the
// window's handlers still hear them.
TEST_F(QtFrontendTest, KeysInADatePickerReachTheModelAndEditTheDate) {
    frmSample& f = showSample();
    auto* edit = qt::widgetOf(f.dtpFrom)->findChild<QDateEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(8, edit->height() / 2));  // into the day
    ASSERT_TRUE(f.dtpFrom.hasFocus());
    EXPECT_EQ(f.dtpFrom.text(), "14/12/2007") << "a click into the date changes nothing";
    log().clear();
    QTest::keyClick(focusTarget(f), Qt::Key_Up);  // the day field, one up
    EXPECT_EQ(f.dtpFrom.text(), "15/12/2007");
    QTest::keyClicks(focusTarget(f), "7");  // a day no second digit can follow
    const std::vector<std::string> expected{"dtpFrom.KeyDown 38,0", "dtpFrom.KeyUp 38,0", "dtpFrom.Change 15/12/2007",
                                            "dtpFrom.KeyDown 55,0", "dtpFrom.KeyPress 55", "dtpFrom.KeyUp 55,0",
                                            "dtpFrom.Change 07/12/2007"};
    EXPECT_EQ(log(), expected);
    log().clear();
    QTest::keyClicks(focusTarget(f), "q");  // no date takes it: the model hears it once
    EXPECT_EQ(log(), (std::vector<std::string>{"dtpFrom.KeyDown 81,0", "dtpFrom.KeyPress 113", "dtpFrom.KeyUp 81,0"}));
    EXPECT_EQ(f.dtpFrom.text(), "07/12/2007");

    // The arrow opens the calendar; a day chosen there is the date.
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
    QCalendarWidget* cal = edit->calendarWidget();
    ASSERT_TRUE(waitFor([&] { return cal->isVisible(); })) << "the calendar opened";
    int closed = 0;
    f.dtpFrom.CloseUp = [&] { ++closed; };
    QTest::keyClick(cal->findChild<QTableView*>(), Qt::Key_Right);
    QTest::keyClick(cal->findChild<QTableView*>(), Qt::Key_Return);
    EXPECT_TRUE(waitFor([&] { return !cal->isVisible() && closed == 1; }));
    EXPECT_EQ(f.dtpFrom.text(), "08/12/2007");
    QTest::keyClick(focusTarget(f), Qt::Key_Tab);  // Tab leaves it, through the model
    EXPECT_TRUE(f.txtLocked.hasFocus());
}

// A click into a date's field selects it, as the desktop's date box does, so a date typed
// after the click replaces the fields one after the other.
TEST_F(QtFrontendTest, ADateTypedAfterAClickIntoItIsTheDate) {
    frmSample& f = showSample();
    auto* edit = qt::widgetOf(f.dtpFrom)->findChild<QDateEdit*>();
    QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(8, edit->height() / 2));  // into the day
    ASSERT_TRUE(f.dtpFrom.hasFocus());
    QTest::keyClicks(focusTarget(f), "15062024");
    EXPECT_EQ(f.dtpFrom.text(), "15/06/2024");
    EXPECT_EQ(edit->text().toStdString(), "15/06/2024");
}


// A date typed with its slashes is the date: two digits move on to the next field by
// themselves, and the slash after them does not move on again.
TEST_F(QtFrontendTest, ADateTypedWithItsSlashesIsTheDate) {
    const std::pair<const char*, const char*> cases[] = {
        {"05/11/2026", "05/11/2026"}, {"5/11/2026", "05/11/2026"}, {"5/3/2026", "05/03/2026"},
        {"05112026", "05/11/2026"},   {"07-04-2025", "07/04/2025"},
    };
    for (const auto& [typed, date] : cases) {
        frmSample& f = showSample();
        auto* edit = qt::widgetOf(f.dtpFrom)->findChild<QDateEdit*>();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(8, edit->height() / 2));  // into the day
        ASSERT_TRUE(f.dtpFrom.hasFocus());
        QTest::keyClicks(focusTarget(f), typed);
        EXPECT_EQ(edit->text().toStdString(), date) << typed;
        EXPECT_EQ(f.dtpFrom.text(), date) << typed;
        f.unload();
        app.settle();
    }
}

// On a machine set to another language the calendar of a date picker still names the months
// and days as the program's fixed forms do ("Dec"), not in the machine's words or script.
TEST_F(QtFrontendTest, ADatePickersCalendarKeepsEnglishNamesUnderAnotherLocale) {
    const QLocale machine;
    for (const QLocale& other : {QLocale(QLocale::Hindi, QLocale::India),
                                 QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(other.name().toStdString());
        QLocale::setDefault(other);
        frmSample& f = showSample();
        auto* edit = qt::widgetOf(f.dtpFrom)->findChild<QDateEdit*>();
        QTest::mouseClick(edit, Qt::LeftButton, {}, QPoint(edit->width() - 6, edit->height() / 2));
        QCalendarWidget* cal = edit->calendarWidget();
        EXPECT_TRUE(waitFor([&] { return cal->isVisible(); })) << "the calendar opened";
        auto* month = cal->findChild<QToolButton*>("qt_calendar_monthbutton");
        ASSERT_NE(month, nullptr);
        EXPECT_EQ(month->text().toStdString(), "December");
        EXPECT_EQ(cal->locale().dayName(1, QLocale::ShortFormat).toStdString(), "Mon");
        EXPECT_EQ(f.dtpFrom.text(), "14/12/2007");
        QTest::keyClick(cal->findChild<QTableView*>(), Qt::Key_Escape);
        f.unload();
        app.settle();
    }
    QLocale::setDefault(machine);
}

// A window resized by hand (its border dragged, maximised) takes its new size in twips and
// hears Resize; a resize by code does not fire it.
TEST_F(QtFrontendTest, AWindowResizedByHandTakesTheSizeAndHearsResize) {
    qt::install(app);
    auto& f = static_cast<frmSample&>(app.form("frmSample"));
    f.borderStyle = ui::BorderStyle::Sizable;
    int resized = 0;
    f.Resize = [&] { ++resized; };
    f.show();
    app.settle();
    QWidget* win = qt::windowOf(f);
    win->resize(win->width() + 40, win->height() + 20);
    EXPECT_TRUE(waitFor([&] { return resized == 1; }));
    EXPECT_EQ(f.width, 9600 + 40 * 15);
    EXPECT_EQ(f.height, 6600 + 20 * 15);
    f.width = 9000;
    app.settle();
    EXPECT_EQ(win->width(), px(9000) - 8);
    QTest::qWait(20);
    EXPECT_EQ(resized, 1) << "a size set by code";

    // Maximised by hand (where nothing maximises, on a bare X server, the size stays).
    const QSize before = win->size();
    win->showMaximized();
    EXPECT_TRUE(waitFor([&] { return f.windowState == ui::WindowState::Maximized; }));
    waitFor([&] { return win->size() != before && resized == 2; }, 500);
    EXPECT_EQ(resized, win->size() != before ? 2 : 1);
    EXPECT_EQ(px(f.width) - 8, win->width());

    // An MDI child's border, inside the frame.
    auto& m = app.form("mdiSample");
    m.show();
    auto& two = static_cast<frmChildTwo&>(app.form("frmChildTwo"));
    two.show();
    app.settle();
    int childResized = 0;
    two.Resize = [&] { ++childResized; };
    QWidget* sub = qt::windowOf(two);
    sub->resize(sub->width() + 30, sub->height());
    EXPECT_TRUE(waitFor([&] { return childResized == 1; }));
    EXPECT_EQ(two.width, 6000 + 30 * 15);
    EXPECT_EQ(two.height, 3600);
}

// The main window asked maximised fills the screen's free area, also where no window manager
// maximises it (a bare X server).
TEST_F(QtFrontendTest, TheFrameAskedMaximisedFillsTheScreen) {
    qt::install(app);
    auto& m = app.form("mdiSample");
    m.windowState = ui::WindowState::Maximized;
    m.show();
    app.settle();
    QWidget* main = qt::windowOf(m);
    const QRect free = main->screen()->availableGeometry();
    EXPECT_TRUE(waitFor([&] { return main->frameGeometry().size() == free.size(); }))
        << main->frameGeometry().width() << "x" << main->frameGeometry().height();
}

// Characters of other scripts, typed or composed through an input method, reach the model as the
// UTF-8 text typed; Backspace and the arrows take whole characters, never half of one.
TEST_F(QtFrontendTest, OtherScriptsAreTypedAsWholeCharacters) {
    frmSample& f = showSample();
    auto* box = static_cast<QLineEdit*>(qt::widgetOf(f.txtName));
    auto press = [&](int key, const QString& text = {}) {
        QKeyEvent down(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &down);
        QKeyEvent up(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(QApplication::focusWidget(), &up);
    };
    ASSERT_EQ(QApplication::focusWidget(), box);
    press(Qt::Key_B, "B");
    press(Qt::Key_Eacute, QString::fromUtf8("\xC3\xA9"));                 // é from the keyboard
    QInputMethodEvent composing(QString::fromUtf8("\xE0\xA6\x95"), {});  // ক being composed
    QApplication::sendEvent(box, &composing);
    EXPECT_EQ(f.txtName.text(), "B\xC3\xA9") << "the composition is not typed yet";
    QInputMethodEvent committed;
    committed.setCommitString(QString::fromUtf8("\xE0\xA6\x95\xE0\xA6\xBE"));  // কা
    QApplication::sendEvent(box, &committed);
    EXPECT_EQ(f.txtName.text(), "B\xC3\xA9\xE0\xA6\x95\xE0\xA6\xBE");
    EXPECT_EQ(box->text(), QString::fromUtf8("B\xC3\xA9\xE0\xA6\x95\xE0\xA6\xBE"));

    press(Qt::Key_Backspace);  // the vowel sign, all three bytes of it
    EXPECT_EQ(f.txtName.text(), "B\xC3\xA9\xE0\xA6\x95");
    press(Qt::Key_Left);
    press(Qt::Key_Left);  // before é
    press(Qt::Key_Delete);
    EXPECT_EQ(f.txtName.text(), "B\xE0\xA6\x95");
    press(Qt::Key_Right);
    press(Qt::Key_X, "x");
    EXPECT_EQ(f.txtName.text(), "B\xE0\xA6\x95x");
    EXPECT_EQ(box->text(), QString::fromUtf8("B\xE0\xA6\x95x"));
    EXPECT_EQ(box->cursorPosition(), 3);

    // The maximum length counts characters, whatever their size in bytes.
    f.txtName.maxLength = 4;
    press(Qt::Key_Eacute, QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(f.txtName.text(), "B\xE0\xA6\x95x\xC3\xA9");
    press(Qt::Key_Y, "y");
    EXPECT_EQ(f.txtName.text(), "B\xE0\xA6\x95x\xC3\xA9");

    // In a list's typed text Backspace takes the whole last character too.
    QTest::mouseClick(static_cast<QComboBox*>(qt::widgetOf(f.cmbKind))->lineEdit(), Qt::LeftButton);
    ASSERT_TRUE(f.cmbKind.hasFocus());
    press(Qt::Key_A, "a");
    press(Qt::Key_Eacute, QString::fromUtf8("\xC3\xA9"));
    EXPECT_EQ(f.cmbKind.text(), "a\xC3\xA9");
    press(Qt::Key_Backspace);
    EXPECT_EQ(f.cmbKind.text(), "a");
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

// CAPS and NUM show their lock keys' state: pressing Caps Lock lights CAPS, pressing it again
// greys it. (Where the keyboard's lights or the X server tell the state, a key sent by a test
// changes nothing.)
TEST_F(QtFrontendTest, CapsAndNumFollowTheirLockKeys) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen") ||
        !QDir(QStringLiteral("/sys/class/leds")).entryList({QStringLiteral("*::capslock")}, QDir::Dirs).isEmpty())
        GTEST_SKIP() << "the system tells the lock state here";
    qt::install(app);
    auto& m = app.form("mdiSample");
    m.show();
    app.settle();
    auto* main = qobject_cast<QMainWindow*>(qt::windowOf(m));
    ASSERT_TRUE(QTest::qWaitForWindowActive(main));
    const auto panels = main->statusBar()->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(panels.size(), 5);
    const bool caps = panels[3]->isEnabled(), num = panels[4]->isEnabled();
    QTest::keyClick(main, Qt::Key_CapsLock);
    EXPECT_EQ(panels[3]->isEnabled(), !caps);
    EXPECT_EQ(panels[4]->isEnabled(), num);
    QTest::keyClick(main, Qt::Key_NumLock);
    EXPECT_EQ(panels[4]->isEnabled(), !num);
    QTest::keyClick(main, Qt::Key_CapsLock);
    QTest::keyClick(main, Qt::Key_NumLock);
    EXPECT_EQ(panels[3]->isEnabled(), caps);
    EXPECT_EQ(panels[4]->isEnabled(), num);
}

// ---------------------------------------------------------------- screenshots

TEST_F(QtFrontendTest, RendersWindowsToPng) {
    qt::install(app);
    auto& f = static_cast<frmSample&>(app.form("frmSample"));
    f.show();
    f.txtName.setText("Onda");
    f.lstItems.setSelected(1, true);
    f.chkActive.setValue(vbChecked);
    QImage logo(48, 48, QImage::Format_RGB32);
    logo.fill(QColor(0, 128, 0));
    const QString logoFile = QDir::temp().filePath("velk-qt-logo.png");
    ASSERT_TRUE(logo.save(logoFile));
    f.imgLogo.picture = logoFile.toStdString();
    app.settle();
    EXPECT_EQ(static_cast<QLabel*>(qt::widgetOf(f.imgLogo))->pixmap().size(), QSize(48, 48));
    const std::string sample = tempPng("sample");
    ASSERT_TRUE(qt::renderToPng(f, sample));
    QImage img(QString::fromStdString(sample));
    EXPECT_EQ(img.size(), QSize(px(9600), px(6600))) << "the model's outer size";

    auto& m = app.form("mdiSample");
    m.windowState = ui::WindowState::Normal;
    m.show();
    app.form("frmChildOne").show();
    app.form("frmChildTwo").show();
    app.settle();
    const std::string mdi = tempPng("mdi");
    ASSERT_TRUE(qt::renderToPng(m, mdi));
    EXPECT_FALSE(QImage(QString::fromStdString(mdi)).isNull());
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
    const std::string png = tempPng("headless");
    ASSERT_TRUE(qt::renderToPng(f, png));
    EXPECT_EQ(QImage(QString::fromStdString(png)).size(), QSize(px(5400), px(3000)));
}

}  // namespace
}  // namespace velk::qtsample
