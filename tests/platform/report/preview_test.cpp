// The preview window of the model: one per layout, its pages turned and zoomed.
#include <gtest/gtest.h>

#include "platform/report/preview.h"
#include "platform/ui/robot.h"

namespace velk::report {
namespace {

Document pages(int n, const std::string& caption = "Bill") {
    Document d;
    d.name = "rptBill";
    d.caption = caption;
    for (int i = 0; i < n; ++i) {
        Page p;
        Item it;
        it.left = it.top = 1440;
        it.width = 2000;
        it.height = 240;
        it.text = "page " + std::to_string(i + 1);
        p.items.push_back(it);
        d.pages.push_back(p);
    }
    return d;
}

TEST(Preview, OnePerLayoutReplacedAndBroughtForwardPagesTurnedAndZoomed) {
    ui::Application app;
    ui::Robot robot(app);
    Preview& p = showPreview(app, pages(3), /*maximised=*/false);
    app.settle();
    EXPECT_EQ(p.kind(), ui::FormKind::Separate);
    EXPECT_EQ(p.windowState, ui::WindowState::Normal);
    EXPECT_EQ(p.caption, "Bill");
    EXPECT_EQ(openPreview(app, "rptBill"), &p);
    EXPECT_EQ(p.lblPage.caption, "Page 1 of 3");
    EXPECT_FALSE(p.cmdPrev.enabled);
    robot.click(p.cmdNext);
    robot.click(p.cmdNext);
    EXPECT_EQ(p.page(), 2);
    EXPECT_FALSE(p.cmdNext.enabled);
    robot.click(p.cmdFirst);
    EXPECT_EQ(p.lblPage.caption, "Page 1 of 3");
    robot.press(ui::vb::vbKeyPageDown);
    EXPECT_EQ(p.page(), 1);
    robot.click(p.cmdLast);
    EXPECT_EQ(p.page(), 2);

    // Whole page: the page fits the window; 100%: a twip of the page is a twip of the screen.
    EXPECT_LE(p.picPage.height, p.height);
    robot.pick(p.cmbZoom, "100%");
    EXPECT_EQ(p.picPage.width, kA4Short);
    EXPECT_EQ(p.picPage.height, kA4Long);
    robot.press(ui::vb::vbKeyDown);
    EXPECT_GT(p.scroll(), 0);

    // Shown again with new pages: the same window, the new pages from the first.
    Preview& again = showPreview(app, pages(1, "Bill"), /*maximised=*/true);
    EXPECT_EQ(&again, &p);
    EXPECT_EQ(p.document().pageCount(), 1);
    EXPECT_EQ(p.page(), 0);
    EXPECT_EQ(p.windowState, ui::WindowState::Maximized);
    EXPECT_EQ(p.document().texts(0), std::vector<std::string>{"page 1"});
    // Headless, Print and PDF do nothing (the screen front end supplies them).
    robot.click(p.cmdPrint);
    robot.click(p.cmdPdf);
    robot.close(p);
    app.settle();
    EXPECT_EQ(openPreview(app, "rptBill"), nullptr);
    // An empty document: no page to show.
    Document none;
    none.name = "rptX";
    Preview& empty = showPreview(app, none, false);
    EXPECT_EQ(empty.lblPage.caption, "Page 0 of 0");
    EXPECT_EQ(empty.caption, "");
}

// Scrolled down a page larger than the window, the page area stays below the row of buttons
// (which stay in sight and at hand) and holds the rest of the page from the scrolled point on.
TEST(Preview, ScrolledPageStaysBelowTheButtons) {
    ui::Application app;
    ui::Robot robot(app);
    Preview& p = showPreview(app, pages(2), /*maximised=*/false);
    app.settle();
    robot.pick(p.cmbZoom, "200%");
    const int top = p.picPage.top;
    ASSERT_GE(top, p.cmdFirst.top + p.cmdFirst.height);
    for (int i = 0; i < 4; ++i) robot.press(ui::vb::vbKeyDown);
    ASSERT_GT(p.scroll(), 0);
    EXPECT_EQ(p.picPage.top, top);
    EXPECT_EQ(p.picPage.height, int(kA4Long * 2) - p.scroll());
    for (int i = 0; i < 4; ++i) robot.press(ui::vb::vbKeyUp);
    EXPECT_EQ(p.scroll(), 0);
    EXPECT_EQ(p.picPage.height, int(kA4Long * 2));
}

// Zoomed wider than the window, the page's right part is reached with the arrow keys to the
// side, as its lower part with those up and down.
TEST(Preview, ZoomedWiderThanTheWindowScrollsSideways) {
    ui::Application app;
    ui::Robot robot(app);
    Preview& p = showPreview(app, pages(1), /*maximised=*/false);
    app.settle();
    robot.pick(p.cmbZoom, "200%");
    const int left = p.picPage.left;
    for (int i = 0; i < 40; ++i) robot.press(ui::vb::vbKeyRight);
    ASSERT_GT(p.hscroll(), 0);
    EXPECT_EQ(p.picPage.left, left);
    EXPECT_EQ(p.picPage.width, kA4Short * 2 - p.hscroll());
    // As far as the page's right edge comes into the window, and no further.
    EXPECT_LE(p.picPage.left + p.picPage.width, p.width);
    EXPECT_GT(p.picPage.left + p.picPage.width + 720, p.width - 240);
    for (int i = 0; i < 40; ++i) robot.press(ui::vb::vbKeyLeft);
    EXPECT_EQ(p.hscroll(), 0);
    EXPECT_EQ(p.picPage.width, kA4Short * 2);
    robot.pick(p.cmbZoom, "Whole Page");
    robot.press(ui::vb::vbKeyRight);
    EXPECT_EQ(p.hscroll(), 0) << "a page that fits does not move";
}

}  // namespace
}  // namespace velk::report
