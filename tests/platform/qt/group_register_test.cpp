// The group register on the Qt front end, driven by real key events: Tab and Enter walk its
// whole tab order with the focus always on a visible field of the order, and Enter that moves
// on from the address box adds nothing to it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTest>

#include "platform/qt/frontend.h"
#include "registers/frmGroupDtls.h"
#include "support/harness.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

using registers::frmGroupDtls;

QWidget* focused() { return QApplication::focusWidget(); }

TEST(QtGroupRegister, TabAndEnterWalkTheWholeTabOrder) {
    qtApp();
    testing::Harness h;
    h.connect().strDistCode = "01";
    h.exec("insert into District (District_Code, District_Name) values ('01','Bankura')");
    h.exec("insert into Block (Block_Code, Block_Name, District_Code) values ('01','Onda','01')");
    h.exec("insert into GP (GP_Code, GP_Name, District_Code, Block_Code) values ('1','Onda GP','01','01')");
    // The warnings the window gives on the way (a cascade left without a choice) are answered.
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) box->accept();
    });
    closer.start();
    qt::install(h.app());
    h.open("frmGroupDtls");
    auto& f = h.window<frmGroupDtls>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::windowOf(f)));
    const std::vector<ui::Control*> order = {
        &f.optNew,      &f.dtpFormDt,   &f.txtGrpName,  &f.cmbType,     &f.cmbFormed,   &f.txtSansadNo,
        &f.cmbDist,     &f.cmbBlock,    &f.cmbGP,       &f.cmbVill,     &f.txtAddress,  &f.txtRegnNo,
        &f.txtPhNo,     &f.txtMMem,     &f.txtWMem,     &f.txtSCMem,    &f.txtSTMem,    &f.txtOBCMem,
        &f.txtDisMem,   &f.txtBPLMem,   &f.txtMinority, &f.txtIllt,     &f.txtPry,      &f.txtV2X,
        &f.txtAbvX,     &f.txtSavMem,   &f.txtTotMem,   &f.txtLeaderName, &f.txtCashier, &f.cmbCluster,
        &f.cmbSUbCluster, &f.cmbNGO,    &f.cmbBkVill,   &f.cmdSave,
    };
    for (bool enter : {false, true}) {
        SCOPED_TRACE(enter ? "Enter" : "Tab");
        h.robot().focus(f.optNew);
        for (size_t i = 0; i + 1 < order.size(); ++i) {
            ui::Control* c = order[i];
            ASSERT_EQ(f.activeControl(), c) << "step " << i;
            ASSERT_TRUE(waitFor([&] { return qtFocusIsOn(*c); }, 2000)) << c->name() << " has the focus on the screen; Qt's is on "
                                         << (focused() ? focused()->metaObject()->className() : "nothing")
                                         << (h.messages().empty() ? "" : " after " + h.messages().back().text);
            if (c == &f.cmbDist) h.robot().pick(f.cmbDist, "Bankura=01");
            if (c == &f.cmbBlock) h.robot().pick(f.cmbBlock, "Onda=01");
            const bool hasRule = c != &f.optNew && c != &f.txtTotMem && c != &f.cmbBkVill;
            QTest::keyClick(focused(), enter && hasRule ? Qt::Key_Return : Qt::Key_Tab);
            ASSERT_EQ(f.activeControl(), order[i + 1])
                << "after " << c->name() << " on " << (f.activeControl() ? f.activeControl()->name() : "nothing");
        }
        EXPECT_TRUE(waitFor([&] { return qtFocusIsOn(f.cmdSave); }, 2000));
    }
    EXPECT_EQ(f.txtAddress.text(), "") << "Enter passed the address and added no line break";

    // Typed, then passed with Enter: the address is what was typed.
    h.robot().focus(f.txtAddress);
    ASSERT_TRUE(waitFor([&] { return qtFocusIsOn(f.txtAddress); }, 2000));
    QTest::keyClicks(focused(), "main road");
    QTest::keyClick(focused(), Qt::Key_Return);
    EXPECT_EQ(f.txtAddress.text(), "MAIN ROAD");
    EXPECT_EQ(f.activeControl(), &f.txtRegnNo);
    EXPECT_EQ(static_cast<QPlainTextEdit*>(qt::widgetOf(f.txtAddress))->toPlainText(), "MAIN ROAD");
    qt::uninstall(h.app());
}

// Shift+Tab from the typed name, past the date, back onto the chosen New button: the name stays
// on the screen and in the window; the arrow keys then change the mode, and that empties it.
TEST(QtGroupRegister, ShiftTabBackOntoTheChosenModeKeepsTheTypedName) {
    qtApp();
    testing::Harness h;
    h.connect().strDistCode = "01";
    qt::install(h.app());
    h.open("frmGroupDtls");
    auto& f = h.window<frmGroupDtls>();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::windowOf(f)));
    h.robot().focus(f.txtGrpName);
    ASSERT_TRUE(waitFor([&] { return qtFocusIsOn(f.txtGrpName); }, 2000));
    QTest::keyClicks(focused(), "asha");
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(waitFor([&] { return qtFocusIsOn(f.dtpFormDt); }, 2000));
    QTest::keyClick(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_TRUE(waitFor([&] { return qtFocusIsOn(f.optNew); }, 2000));
    EXPECT_EQ(f.txtGrpName.text(), "ASHA");
    EXPECT_EQ(static_cast<QLineEdit*>(qt::widgetOf(f.txtGrpName))->text(), "ASHA");

    QTest::keyClick(focused(), Qt::Key_Down);
    ASSERT_TRUE(waitFor([&] { return qtFocusIsOn(f.optExt); }, 2000));
    EXPECT_TRUE(f.optExt.value());
    EXPECT_EQ(f.txtGrpCode.text(), "") << "Existing mode empties the code";
    QTest::keyClick(focused(), Qt::Key_Up);
    ASSERT_TRUE(waitFor([&] { return qtFocusIsOn(f.optNew); }, 2000));
    EXPECT_EQ(f.txtGrpName.text(), "") << "New mode chosen anew empties the window";
    EXPECT_EQ(f.txtGrpCode.text(), "0");
    qt::uninstall(h.app());
}

}  // namespace
}  // namespace velk::qtsample
