// The consolidated reports through the Qt painter: the savings window's report and the group
// status synopsis written as PDF and their pages as PNG. VELK_REPORT_OUT names a folder to keep
// the files in for a look; otherwise they go to the test's temporary folder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QImage>

#include <cstdlib>
#include <filesystem>

#include "platform/qt/preview.h"
#include "reports/cons_fixture.h"
#include "reports/consolidated/frmrptGrpDtls.h"
#include "reports/consolidated/frmrptSav.h"

namespace velk::testing {
namespace {

std::string consOutDir() {
    const char* dir = std::getenv("VELK_REPORT_OUT");
    std::filesystem::path p = dir ? dir : ::testing::TempDir() + "velk-cons-report";
    std::filesystem::create_directories(p);
    return p.string();
}

int consPdfPages(const std::string& path) {
    QFile f(QString::fromStdString(path));
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray data = f.readAll();
    return static_cast<int>(data.count("/Type /Page\n") + data.count("/Type /Page\r") +
                            data.count("/Type /Page "));
}

// The share of an image's pixels that are not white.
double consInk(const QImage& img) {
    long dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 160) ++dark;
    return double(dark) / (img.width() * img.height());
}

class ConsReportQt : public ConsReportTest {
protected:
    static void SetUpTestSuite() {
        static int argc = 1;
        static char arg0[] = "cons_qt_test";
        static char* argv[] = {arg0, nullptr};
        if (!qApp) new QApplication(argc, argv);
    }

    void writeAndCheck(const report::Document& d, const std::string& stem, int pages) {
        const std::string pdf = consOutDir() + "/" + stem + ".pdf";
        ASSERT_TRUE(qt::printToPdf(d, pdf));
        EXPECT_EQ(consPdfPages(pdf), pages);
        for (int p = 0; p < pages; ++p) {
            const std::string png = consOutDir() + "/" + stem + "-" + std::to_string(p + 1) + ".png";
            ASSERT_TRUE(qt::renderPageToPng(d, p, png));
            const QImage img(QString::fromStdString(png));
            EXPECT_EQ(img.width() > img.height(), d.landscape);
            EXPECT_GT(consInk(img), 0.002) << png;
        }
    }
};

TEST_F(ConsReportQt, SavingsReportToPdfAndPng) {
    h.open("frmrptSav");
    auto& f = h.window<reports::frmrptSav>();
    choose(f.cmbDistrict, "Bankura=01");
    h.robot().click(f.optDistrict);
    h.robot().click(f.cmdPrint);
    h.robot().advance(101 * 80);
    const report::Document* d = h.report("rptDistrictwise");
    ASSERT_NE(d, nullptr);
    writeAndCheck(*d, "rptDistrictwise", 1);
}

TEST_F(ConsReportQt, SynopsisToPdfAndPng) {
    h.open("frmrptGrpDtls");
    auto& f = h.window<reports::frmrptGrpDtls>();
    choose(f.cmbDistrict, "Bankura=01");
    choose(f.cmbBlock, "Onda=01");
    h.robot().click(f.cmdPrint);
    h.robot().advance(101 * 50);
    const report::Document* d = h.report("rptGrpStat");
    ASSERT_NE(d, nullptr);
    writeAndCheck(*d, "rptGrpStat", 1);
}

}  // namespace
}  // namespace velk::testing
