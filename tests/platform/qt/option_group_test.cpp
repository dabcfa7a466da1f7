// The activity window's mode buttons on the Qt front end, driven by real key events: Shift+Tab
// from the group code lands on the chosen mode and keeps the code; the arrows choose the other
// mode, whose Click empties the code and opens or closes the grid.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include "accounts/progress/frmActivity.h"
#include "platform/qt/frontend.h"
#include "support/harness.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

using accounts::frmActivity;

bool qtFocusIsOn(const ui::Control& c) {
    QWidget* w = qt::widgetOf(c);
    for (QWidget* f = QApplication::focusWidget(); f; f = f->parentWidget())
        if (f == w) return f->isVisible();
    return false;
}

TEST(QtOptionGroup, ActivityModesFollowTheArrowsAndShiftTabKeepsTheCode) {
    qtApp();
    testing::Harness h;
    qt::install(h.app());
    h.open("frmActivity");
    auto& f = h.window<frmActivity>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::windowOf(f)));
    auto codeOnScreen = [&] {
        return static_cast<QLineEdit*>(qt::widgetOf(f.txtGrpCode))->text().toStdString();
    };
    auto press = [&](Qt::Key key, ui::Control& to) {
        QTest::keyClick(QApplication::focusWidget(), key,
                        key == Qt::Key_Backtab ? Qt::ShiftModifier : Qt::NoModifier);
        return waitFor([&] { return qtFocusIsOn(to); }, 2000);
    };
    // Each mode in turn: the code as the picker leaves it, Shift+Tab back onto the chosen
    // button keeps it; the arrow to the other mode empties it.
    struct Case {
        ui::OptionButton& chosen;
        ui::OptionButton& other;
        Qt::Key arrow;
    };
    const Case cases[] = {{f.optNew, f.optExt, Qt::Key_Down}, {f.optExt, f.optNew, Qt::Key_Up}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.name());
        h.robot().focus(f.txtGrpCode);
        f.txtGrpCode.setText("01011");
        ASSERT_TRUE(waitFor([&] { return qtFocusIsOn(f.txtGrpCode); }, 2000));
        ASSERT_TRUE(press(Qt::Key_Backtab, c.chosen));
        EXPECT_TRUE(c.chosen.value());
        EXPECT_EQ(f.txtGrpCode.text(), "01011");
        EXPECT_EQ(codeOnScreen(), "01011");
        ASSERT_TRUE(press(c.arrow, c.other));
        EXPECT_TRUE(c.other.value());
        EXPECT_EQ(f.grdActDtls.enabled, &c.other == &f.optExt);
        EXPECT_EQ(f.txtGrpCode.text(), "");
        EXPECT_EQ(codeOnScreen(), "");
    }
    qt::uninstall(h.app());
}

}  // namespace
}  // namespace velk::qtsample
