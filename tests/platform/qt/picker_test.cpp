// The group picker over a register of 50,000 groups, shown through the Qt front end: it opens
// with its table at once, reading only the rows it shows, and what the table and a pick read
// further down is what a filled grid would hold.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLineEdit>
#include <QTableView>
#include <QTest>
#include <chrono>

#include "platform/qt/frontend.h"
#include "registers/frmGroupPop.h"
#include "support/harness.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

using registers::frmGroupPop;
using velk::testing::Harness;

constexpr int kGroups = 50000;

std::string two(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }
std::string codeOf(int i) { return "01" + two(1 + i % 50) + std::to_string(1 + i / 50); }

long long msSince(std::chrono::steady_clock::time_point t0) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now() - t0)
        .count();
}

TEST(GroupPickerOnQt, FiftyThousandGroupsOpenAtOnceAndReadAsIfEveryCellWereFilled) {
    qtApp();
    Harness h;
    {
        auto c = db::Connection::open(h.dbPath());
        c->beginTrans();
        for (int i = 0; i < kGroups; ++i)
            c->execute("insert into GroupDtls (Group_Code, Group_Name, FormDate, District_Code, "
                       "Block_Code, MMem) values (?, ?, '2019-04-02', '01', ?, 3)",
                       {codeOf(i), std::string(1, static_cast<char>('A' + i % 26)) + "GROUP " +
                                       std::to_string(i),
                        two(1 + i % 50)});
        c->commitTrans();
    }
    qt::install(h.app());
    const auto t0 = std::chrono::steady_clock::now();
    h.open("frmGroupPop");
    auto& pop = h.window<frmGroupPop>();
    QCoreApplication::processEvents();
    const long long openMs = msSince(t0);
    // Generous for slow and sanitised builds; the benchmark gives the figure (under 100 ms).
    EXPECT_LT(openMs, 1000) << "opening took " << openMs << " ms";
    std::printf("picker with 50,000 groups opened with its Qt view in %lld ms\n", openMs);

    auto* table = static_cast<QTableView*>(qt::widgetOf(pop.GrdGroup));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->model()->rowCount(), kGroups + 1);  // the groups and the empty last row
    EXPECT_EQ(table->model()->headerData(0, Qt::Horizontal).toString(), "Group_Code");
    EXPECT_EQ(table->model()->index(0, 0).data().toString(), "01011");
    EXPECT_EQ(pop.GrdGroup.rows(), kGroups + 2);

    // The last groups in code order, as the table scrolled there and as a handler reads them.
    std::vector<std::string> codes;
    for (int i = 0; i < kGroups; ++i) codes.push_back(codeOf(i));
    std::sort(codes.begin(), codes.end());
    table->scrollToBottom();
    QCoreApplication::processEvents();
    EXPECT_EQ(table->model()->index(kGroups - 1, 0).data().toString().toStdString(),
              codes.back());
    EXPECT_EQ(pop.GrdGroup.textMatrix(kGroups, 0), codes.back());
    EXPECT_EQ(pop.GrdGroup.textMatrix(kGroups / 2, 3), "02/04/2019");
    EXPECT_EQ(pop.GrdGroup.textMatrix(kGroups / 2, 0), codes[kGroups / 2 - 1]);
    EXPECT_EQ(pop.GrdGroup.textMatrix(kGroups + 1, 0), "");

    // A letter typed into the name filter through Qt.
    auto* filter = qobject_cast<QLineEdit*>(qt::widgetOf(pop.txtGroupName));
    ASSERT_NE(filter, nullptr);
    filter->setFocus();
    const auto t1 = std::chrono::steady_clock::now();
    QTest::keyClick(filter, Qt::Key_K);
    QCoreApplication::processEvents();
    const long long filterMs = msSince(t1);
    EXPECT_LT(filterMs, 500) << "the filter took " << filterMs << " ms";
    std::printf("a filter keystroke took %lld ms with its Qt view\n", filterMs);
    EXPECT_EQ(pop.txtGroupName.text(), "k");  // names match without regard to case
    const int ks = kGroups / 26 + (kGroups % 26 > 10 ? 1 : 0);
    EXPECT_EQ(table->model()->rowCount(), ks + 1);
    EXPECT_EQ(pop.GrdGroup.textMatrix(1, 2).substr(0, 6), "KGROUP");

    // A pick far down reads its row.
    pop.GrdGroup.setRow(ks);
    const std::string code = pop.GrdGroup.textMatrix(ks, 0);
    h.robot().clickCell(pop.GrdGroup, ks, 0);
    EXPECT_EQ(h.connect().strSelGrpCode, code);
    EXPECT_FALSE(h.isOpen("frmGroupPop"));
    qt::uninstall(h.app());
}

}  // namespace
}  // namespace velk::qtsample
