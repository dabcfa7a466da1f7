// The search window on the Qt front end, through real Qt events: Alt+S presses "&Search", and
// the criteria rows below the frame's lower edge are cut off by it.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTest>

#include "platform/qt/frontend.h"
#include "reports/search/frmReportSearch.h"
#include "support/harness.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

TEST(QtSearch, AltSSearchesAndTheFrameClipsItsLowerRows) {
    qtApp();
    testing::Harness h;
    h.exec("insert into SavApp (Group_Code, SavAcNo, Type) values ('0101001', 'S1', 'SAV')");
    qt::install(h.app());
    h.open("frmReportSearch");
    auto& s = h.window<reports::frmReportSearch>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::windowOf(s)));

    QWidget* frame = qt::widgetOf(s.Frame1);
    for (int row : {2, 3}) {
        QWidget* w = qt::widgetOf(s.cmbFld[row]);
        EXPECT_EQ(w->parentWidget(), frame);
        EXPECT_GE(w->y(), frame->height()) << "row " << row << " lies below the frame's edge";
    }
    EXPECT_LT(qt::widgetOf(s.cmbFld[1])->geometry().bottom(), frame->height());

    QTest::keyClicks(QApplication::focusWidget(), "SavApp");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(waitFor([&] { return h.isOpen("frmSearchResult"); }));
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(h.window("frmSearchResult").control("lblRec").text(), "1");
    qt::uninstall(h.app());
}

}  // namespace
}  // namespace velk::qtsample
