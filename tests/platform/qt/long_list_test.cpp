// A drop-down list of tens of thousands of items (the pending applications of a large
// district) through the Qt front end: filled and shown at once, still as wide as its longest
// item when it opens, and an item far down picked with the keys.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QStringList>
#include <chrono>

#include "platform/qt/frontend.h"
#include "tests/platform/qt/sample.h"

namespace velk::qtsample {
namespace {

constexpr int kItems = 50000;

TEST(QtLongList, FiftyThousandItemsFillAtOnceAndTheDropDownShowsTheLongestWhole) {
    qtApp();
    ui::Application app;
    registerSamples(app);
    auto& f = static_cast<frmSample&>(app.form("frmSample"));
    qt::install(app);
    f.show();
    app.settle();
    ASSERT_TRUE(QTest::qWaitForWindowActive(qt::windowOf(f)));
    auto* combo = static_cast<QComboBox*>(qt::widgetOf(f.cmbKind));

    // The longest item last, where a list measured only in part would miss it.
    const std::string longest = "GRAM UNNAYAN SAMITI OF THE EASTERN BLOCK = 0150999";
    using Clock = std::chrono::steady_clock;
    auto msSince = [](Clock::time_point t) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - t).count();
    };
    const auto t0 = Clock::now();
    f.cmbKind.clear();
    for (int i = 0; i < kItems - 1; ++i) f.cmbKind.addItem("GROUP " + std::to_string(i) + " = 01" + std::to_string(i));
    f.cmbKind.addItem(longest);
    app.settle();
    QCoreApplication::processEvents();  // synced and painted
    const long long fillMs = msSince(t0);

    // The same items into a bare combo box on the same machine and build: the binding may take
    // a few times as long, not the many times of measuring every item's text on each fill.
    QComboBox bare;
    bare.show();
    QStringList texts;
    texts.reserve(kItems);
    for (int i = 0; i < kItems - 1; ++i) texts << QString::fromStdString("GROUP " + std::to_string(i) + " = 01" + std::to_string(i));
    texts << QString::fromStdString(longest);
    const auto tb = Clock::now();
    bare.addItems(texts);
    QCoreApplication::processEvents();
    const long long bareMs = msSince(tb);
    EXPECT_LT(fillMs, 4 * bareMs + 60) << "filling and showing took " << fillMs << " ms, a bare combo box "
                                       << bareMs << " ms";
    std::printf("a list of 50,000 items filled and shown in %lld ms (a bare combo box: %lld ms)\n", fillMs,
                bareMs);
    ASSERT_EQ(combo->count(), kItems);

    const auto t1 = Clock::now();
    combo->showPopup();
    ASSERT_TRUE(waitFor([&] { return combo->view()->isVisible(); }));
    QCoreApplication::processEvents();
    const long long openMs = msSince(t1);
    // The items are measured now, once (about 250 ms here; laid out one by one, 320 ms more).
    EXPECT_LT(openMs, 1000) << "opening the drop-down took " << openMs << " ms";
    std::printf("its drop-down opened in %lld ms\n", openMs);
    const int needed = combo->view()->fontMetrics().horizontalAdvance(QString::fromStdString(longest));
    EXPECT_GE(combo->view()->viewport()->width(), needed) << "the drop-down shows the longest item whole";

    // End and Enter in the open list choose the last item, as the model's pick.
    QTest::keyClick(combo->view(), Qt::Key_End);
    QTest::keyClick(combo->view(), Qt::Key_Return);
    ASSERT_TRUE(waitFor([&] { return !combo->view()->isVisible(); }));
    EXPECT_EQ(f.cmbKind.listIndex(), kItems - 1);
    EXPECT_EQ(f.cmbKind.text(), longest);
    qt::uninstall(app);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace
}  // namespace velk::qtsample
