// The group picker through real Qt key events: Tab from the name filter into the list and the
// keys there act at once, the first one as every other.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "platform/qt/frontend.h"
#include "registers/frmGroupPop.h"
#include "support/harness.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

using registers::frmGroupPop;
using velk::testing::Harness;

QWidget* focused(QWidget* fallback) {
    return QApplication::focusWidget() ? QApplication::focusWidget() : fallback;
}

TEST(GroupPickerKeysOnQt, TabIntoTheListThenDownAndEnterPickTheSecondGroup) {
    qtApp();
    Harness h;
    for (const char* code : {"01011", "01012", "01013"})
        h.exec("insert into GroupDtls (Group_Code, Group_Name, FormDate, District_Code, "
               "Block_Code) values (?, ?, '2019-04-02', '01', '01')",
               {std::string(code), std::string("GROUP ") + code});
    qt::install(h.app());
    h.open("frmGroupPop");
    auto& pop = h.window<frmGroupPop>();
    QWidget* win = qt::windowOf(pop);
    ASSERT_TRUE(QTest::qWaitForWindowActive(win));
    ASSERT_EQ(pop.activeControl(), &pop.txtGroupName);
    QTest::keyClick(focused(win), Qt::Key_Tab);
    ASSERT_EQ(pop.activeControl(), &pop.GrdGroup);
    QTest::keyClick(focused(win), Qt::Key_Down);
    EXPECT_EQ(pop.GrdGroup.row(), 2);
    QTest::keyClick(focused(win), Qt::Key_Return);
    EXPECT_EQ(h.connect().strSelGrpCode, "01012");
    qt::uninstall(h.app());
}

}  // namespace
}  // namespace velk::qtsample
