// The report pages through the Qt painter: the preview window rendered offscreen, the group
// details and bill reports written as PDF, pages as PNG. VELK_REPORT_OUT names a folder to
// keep the files in for a look; otherwise they go to the test's temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdlib>
#include <filesystem>

#include "platform/qt/frontend.h"
#include "platform/qt/preview.h"
#include "reports/deVELK.h"
#include "reports/individual/frmrptIndGrpDtls.h"
#include "reports/layouts.h"
#include "reports/report_fixture.h"
#include "tests/platform/qt/sample.h"

namespace velk::testing {
namespace {

std::string outDir() {
    const char* dir = std::getenv("VELK_REPORT_OUT");
    std::filesystem::path p = dir ? dir : ::testing::TempDir() + "velk-report";
    std::filesystem::create_directories(p);
    return p.string();
}

// Pages in a PDF file: its page objects.
int pdfPages(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    return static_cast<int>(data.count("/Type /Page\n") + data.count("/Type /Page\r") +
                            data.count("/Type /Page "));
}

// How much of an image is not white: ink, as a share of its pixels.
double ink(const QImage& img) {
    long dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 160) ++dark;
    return double(dark) / (img.width() * img.height());
}

class PreviewQt : public ReportTest {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "preview_qt_test";
        static char* argv[] = {arg0, nullptr};
        if (!qApp) new QApplication(argc, argv);
    }
};

TEST_F(PreviewQt, GroupDetailsPreviewPaintsItsPagesAndPrintsToPdf) {
    h.exec("delete from GroupDtls where Group_Code in ('0103001', '0201001')");
    h.menu("mnuIndGrpDtls");
    auto& f = h.window<reports::frmrptIndGrpDtls>();
    h.robot().click(f.cmdPrint);
    h.robot().advance(101 * 50);
    const report::Document* d = h.report("rptIndGrpDtls");
    ASSERT_NE(d, nullptr);
    ASSERT_EQ(d->pageCount(), 2);
    const std::string dir = outDir();

    for (int p = 0; p < 2; ++p) {
        const std::string png = dir + "/rptIndGrpDtls-page" + std::to_string(p + 1) + ".png";
        ASSERT_TRUE(qt::renderPageToPng(*d, p, png));
        QImage img(QString::fromStdString(png));
        EXPECT_EQ(img.width(), 16838 / 15 + 1);  // landscape A4 at 96 dpi
        EXPECT_GT(ink(img), 0.01);
    }
    const std::string pdf = dir + "/rptIndGrpDtls.pdf";
    ASSERT_TRUE(qt::printToPdf(*d, pdf));
    EXPECT_EQ(pdfPages(pdf), 2);

    // The preview window on the screen front end, offscreen: its page area carries the page.
    qt::install(h.app());
    auto& preview = static_cast<report::Preview&>(h.window("rptIndGrpDtls"));
    preview.windowState = ui::WindowState::Normal;
    const std::string shot = dir + "/rptIndGrpDtls-preview.png";
    ASSERT_TRUE(qt::renderToPng(preview, shot));
    QImage img(QString::fromStdString(shot));
    ASSERT_FALSE(img.isNull());
    const auto& pic = preview.picPage;
    const QImage area = img.copy(pic.left / 15 + 4, pic.top / 15 + 24, pic.width / 15 - 8, pic.height / 15 - 8);
    EXPECT_GT(ink(area), 0.01);
    h.robot().click(preview.cmdNext);
    EXPECT_EQ(preview.page(), 1);
    EXPECT_EQ(preview.lblPage.caption, "Page 2 of 2");
    ASSERT_TRUE(qt::renderToPng(preview, dir + "/rptIndGrpDtls-preview-page2.png"));
    qt::uninstall(h.app());
}

TEST_F(PreviewQt, BillPrintsToPdfThroughTheSamePainter) {
    for (int i = 1; i <= 50; ++i)
        h.exec("insert into rptPrinBill values (?, ?, 'Sahay Sangha')", {regional::DateTime{2008, 2, 1 + i % 28}, i * 10});
    reports::discardDeVELK(h.app());
    reports::deVELKOf(h.app()).comBill();
    reports::LayoutOf(h.app(), "rptBill").setCaption("lblNGOName", "Sahay Sangha");
    reports::LayoutOf(h.app(), "rptBill").setCaption("lblMemoNo", "M-17");
    reports::ShowLayout(h.app(), "rptBill", false);
    const report::Document* d = h.report("rptBill");
    ASSERT_EQ(d->pageCount(), 2);
    const std::string dir = outDir();
    ASSERT_TRUE(qt::printToPdf(*d, dir + "/rptBill.pdf"));
    EXPECT_EQ(pdfPages(dir + "/rptBill.pdf"), 2);
    for (int p = 0; p < 2; ++p)
        ASSERT_TRUE(qt::renderPageToPng(*d, p, dir + "/rptBill-page" + std::to_string(p + 1) + ".png"));
}

TEST_F(PreviewQt, ReportWindowShowsItsPrintPictureAndItsBarWhilePreparing) {
    h.menu("mnuIndGrpDtls");
    auto& f = h.window<reports::frmrptIndGrpDtls>();
    const std::string dir = outDir();
    ASSERT_TRUE(qt::renderToPng(f, dir + "/frmrptIndGrpDtls.png"));
    QImage button(QString::fromStdString(f.cmdPrint.picture));
    EXPECT_EQ(button.size(), QSize(57, 26));
    h.robot().click(f.cmdPrint);  // headless: its message box answers at once
    h.robot().advance(50 * 50);
    ASSERT_TRUE(qt::renderToPng(f, dir + "/frmrptIndGrpDtls-preparing.png"));
    QImage idle(QString::fromStdString(dir + "/frmrptIndGrpDtls.png"));
    QImage busy(QString::fromStdString(dir + "/frmrptIndGrpDtls-preparing.png"));
    EXPECT_GT(busy.height(), idle.height());  // 4095 twips against 3570: the bar shows
}

// The arrow keys, pressed on the screen, scroll a zoomed page down and sideways; the row of
// buttons stays where it is.
TEST_F(PreviewQt, ArrowKeysOnTheScreenScrollAZoomedPage) {
    qt::install(h.app());
    h.menu("mnuIndGrpDtls");
    auto& f = h.window<reports::frmrptIndGrpDtls>();
    QTimer answer;  // its boxes are answered as they stand
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->buttons().front()->click();
    });
    answer.start(20);
    h.robot().click(f.cmdPrint);
    h.robot().advance(101 * 50);
    auto* preview = report::openPreview(h.app(), "rptIndGrpDtls");
    ASSERT_NE(preview, nullptr);
    preview->windowState = ui::WindowState::Normal;
    h.robot().pick(preview->cmbZoom, "200%");
    h.robot().focus(preview->cmdPrint);
    QWidget* button = qt::widgetOf(preview->cmdPrint);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(button->window()));
    const QPoint buttonAt = button->pos();
    const int pageTop = preview->picPage.top;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    EXPECT_GT(preview->scroll(), 0);
    EXPECT_GT(preview->hscroll(), 0);
    EXPECT_EQ(preview->picPage.top, pageTop);
    EXPECT_EQ(button->pos(), buttonAt);
    EXPECT_TRUE(preview->cmdPrint.hasFocus());
    qt::uninstall(h.app());
}

// A caption too long for its box prints the lines that fit and no more: the line that does not
// fit is left out, not drawn over the first one ("CC Acc Open Date" in its 1305 x 240 box).
TEST_F(PreviewQt, TextTooLongForItsBoxLeavesOutTheLinesThatDoNotFit) {
    auto pageWith = [](const std::string& text) {
        report::Document d;
        d.name = "rptIndCCLimit";
        report::Item it;
        it.left = 720;
        it.top = 720;
        it.width = 1305;
        it.height = 240;
        it.text = text;
        it.font = {"Bookman Old Style", 9, 600};
        d.pages.push_back(report::Page{{it}});
        return d;
    };
    const std::string dir = outDir();
    ASSERT_TRUE(qt::renderPageToPng(pageWith("CC Acc Open Date"), 0, dir + "/cut-whole.png", 192));
    ASSERT_TRUE(qt::renderPageToPng(pageWith("CC Acc Open"), 0, dir + "/cut-first.png", 192));
    const QImage whole(QString::fromStdString(dir + "/cut-whole.png"));
    const QImage first(QString::fromStdString(dir + "/cut-first.png"));
    EXPECT_GT(ink(first), 0.0);
    EXPECT_TRUE(whole == first) << "the second line is drawn somewhere";
}

// Save as PDF to a file that cannot be written says so, and the preview stays as it was; a
// file that can be written holds the pages.
TEST_F(PreviewQt, SaveAsPdfThatCannotWriteTheFileSaysSo) {
    qt::install(h.app());
    h.exec("insert into rptPrinBill values ('2008-02-01', 10, 'Sahay Sangha')");
    reports::discardDeVELK(h.app());
    reports::deVELKOf(h.app()).comBill();
    reports::ShowLayout(h.app(), "rptBill", false);
    auto& preview = *report::openPreview(h.app(), "rptBill");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(qt::windowOf(preview)));
    const std::string good = outDir() + "/saved-bill.pdf";
    std::filesystem::remove(good);
    for (const std::string& path : {std::string("/proc/saved-bill.pdf"), good}) {
        h.app().clearMessages();
        QTimer answer;
        QObject::connect(&answer, &QTimer::timeout, [&] {
            QWidget* w = QApplication::activeModalWidget();
            if (auto* dialog = qobject_cast<QFileDialog*>(w)) {
                // Typed into its file name box, as a user gives a path.
                if (auto* name = dialog->findChild<QLineEdit*>("fileNameEdit"))
                    name->setText(QString::fromStdString(path));
                QMetaObject::invokeMethod(dialog, "accept");
            } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
                box->buttons().front()->click();
            }
        });
        answer.start(20);
        QTest::mouseClick(qt::widgetOf(preview.cmdPdf), Qt::LeftButton);
        if (path == good) {
            EXPECT_TRUE(texts().empty());
            EXPECT_EQ(pdfPages(good), 1);
        } else {
            EXPECT_EQ(texts(), std::vector<std::string>{"The report could not be saved as " + path});
            EXPECT_FALSE(std::filesystem::exists(path));
        }
    }
    EXPECT_NE(report::openPreview(h.app(), "rptBill"), nullptr);
    qt::uninstall(h.app());
}

// The report's window comes forward when the progress bar has run, on a screen whose window
// manager answers activation requests late: the window the closed box stood over does not take
// the keys back over it, and the windows do not pass the activation back and forth.
TEST_F(PreviewQt, ReportShownFromItsWindowComesForwardAndStaysThere) {
    qt::install(h.app());
    h.menu("mnuIndGrpDtls");
    auto& f = h.window<reports::frmrptIndGrpDtls>();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(qt::windowOf(f)->window()));
    // Every box is answered with its button as soon as it stands.
    QTimer answer;
    QObject::connect(&answer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
            box->buttons().front()->click();
    });
    answer.start(20);
    struct Activations : QObject {
        int n = 0;
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::WindowActivate && o->isWidgetType() && static_cast<QWidget*>(o)->isWindow()) ++n;
            return false;
        }
    } activations;
    qApp->installEventFilter(&activations);

    choose(f.cmbDistrict, "Bankura=01");
    QTest::mouseClick(qt::widgetOf(f.cmdPrint), Qt::LeftButton);
    h.robot().advance(101 * 50);  // the bar runs; "Showing Details" is answered, the report shown
    ASSERT_EQ(texts(), (std::vector<std::string>{"Printing", "Showing Details"}));
    ASSERT_NE(report::openPreview(h.app(), "rptIndGrpDtls"), nullptr);
    auto& preview = *report::openPreview(h.app(), "rptIndGrpDtls");
    QTest::qWait(100);
    EXPECT_EQ(QApplication::activeWindow(), qt::windowOf(preview));
    EXPECT_EQ(h.app().activeForm(), &preview);

    // Two activations the window manager has still to carry out (the main window's, then the
    // report's): each is carried out once, and the report ends in front.
    QWidget* main = qt::windowOf(h.window("mdiVELK"));
    main->activateWindow();
    qt::windowOf(preview)->activateWindow();
    QTest::qWait(200);
    const int settled = activations.n;
    QTest::qWait(300);
    qApp->removeEventFilter(&activations);
    EXPECT_EQ(activations.n, settled) << "the activation goes back and forth";
    EXPECT_EQ(QApplication::activeWindow(), qt::windowOf(preview));
    EXPECT_EQ(h.app().activeForm(), &preview);
    qt::uninstall(h.app());
}

}  // namespace
}  // namespace velk::testing
