/*
 * Shows a paginated document one page at a time, with paging, zoom, scrolling, printing and PDF
 * export. showPreview finds or creates the window named after the document and hands it the pages
 * through setDocument. The paging, zoom and scroll handlers change their own piece of state and
 * end in layOut, which clamps the offsets and derives the label, the enabled buttons and the page
 * box from that state.
 */
#include "platform/report/preview.h"

#include <algorithm>
#include <cmath>

namespace velk::report {

namespace {

constexpr int kBar = 480;    // twips: the row of buttons above the page
constexpr int kGap = 120;
// cmbZoom_Click indexes this array with the combo box's position, so both keep the same order.
// Entry 0 means fit to the window; the others must start with their percentage.
const char* const kZooms[] = {"Whole Page", "50%", "75%", "100%", "150%", "200%"};

}  // namespace

Preview::Preview(ui::Application& app, std::string name) : Form(app, std::move(name), ui::FormKind::Separate) {
    width = 12000;
    height = 9000;
    keyPreview = true;
    cmdFirst.at(60, 60, 480, 360);
    cmdPrev.at(600, 60, 480, 360);
    lblPage.at(1140, 120, 1800, 300);
    cmdNext.at(3000, 60, 480, 360);
    cmdLast.at(3540, 60, 480, 360);
    cmbZoom.at(4200, 60, 1500, 315);
    for (const char* z : kZooms) cmbZoom.addItem(z);
    // Selected before cmbZoom.Click is bound, so the handler does not run here; zoom_ already
    // starts at 0 to match.
    cmbZoom.setListIndex(0);
    cmdPrint.at(5880, 60, 1200, 360);
    cmdPdf.at(7140, 60, 1560, 360);
    picPage.tabStop = false;
    bind(Resize, &Preview::Form_Resize);
    bind(KeyDown, &Preview::Form_KeyDown);
    bind(cmdFirst.Click, &Preview::cmdFirst_Click);
    bind(cmdPrev.Click, &Preview::cmdPrev_Click);
    bind(cmdNext.Click, &Preview::cmdNext_Click);
    bind(cmdLast.Click, &Preview::cmdLast_Click);
    bind(cmbZoom.Click, &Preview::cmbZoom_Click);
    bind(cmdPrint.Click, &Preview::cmdPrint_Click);
    bind(cmdPdf.Click, &Preview::cmdPdf_Click);
    layOut();
}

void Preview::setDocument(Document doc) {
    doc_ = std::make_shared<const Document>(std::move(doc));
    // Page 0 of a new document would otherwise get the same picture name as page 0 of the old one;
    // the count turns "#page 0 of 1" into "#page 0 of 2".
    ++shown_;
    caption = doc_->caption;
    page_ = 0;
    scroll_ = hscroll_ = 0;
    layOut();
}

void Preview::setPage(int page) {
    // The inner max keeps the upper bound at 0 for an empty document, as std::clamp needs low <=
    // high. The handlers can therefore pass page_ - 1 or page_ + 1 unchecked.
    page_ = std::clamp(page, 0, std::max(0, doc_->pageCount() - 1));
    scroll_ = 0;
    layOut();
}

double Preview::scale() const {
    if (zoom_ > 0) return zoom_ / 100.0;
    const int areaW = std::max(1500, width - 2 * kGap - 240);
    const int areaH = std::max(1500, height - kBar - 2 * kGap - 600);
    // The tighter direction wins. A 12000 x 9000 window leaves 11520 x 7680, so a portrait A4 page
    // gets min(0.968, 0.456) = 0.456.
    return std::min(double(areaW) / doc_->pageWidth, double(areaH) / doc_->pageHeight);
}

void Preview::layOut() {
    const int pages = doc_->pageCount();
    lblPage.caption = "Page " + std::to_string(pages ? page_ + 1 : 0) + " of " + std::to_string(pages);
    cmdFirst.enabled = cmdPrev.enabled = page_ > 0;
    cmdNext.enabled = cmdLast.enabled = page_ + 1 < pages;
    const double s = scale();
    const int w = int(std::lround(doc_->pageWidth * s)), h = int(std::lround(doc_->pageHeight * s));
    const int areaH = std::max(0, height - kBar - 600);
    const int areaW = std::max(0, width - 2 * kGap - 240);
    // Handlers may overshoot, because the offset is cut back here. At 100% a 16838 twip page in a
    // 9000 high window has an area of 7920, so scrolling stops at 8918.
    scroll_ = std::clamp(scroll_, 0, std::max(0, h - areaH));
    hscroll_ = std::clamp(hscroll_, 0, std::max(0, w - areaW));
    // The page area stays below the buttons and holds the page from the scrolled point on
    // (moved up instead, it covered them).
    picPage.at(kGap, kBar + kGap, w - hscroll_, h - scroll_);
    // A new name for every page shown, so the screen paints the page area afresh.
    picPage.picture = "#page " + std::to_string(page_) + " of " + std::to_string(shown_);
}

void Preview::Form_Resize() { layOut(); }

void Preview::Form_KeyDown(int& keyCode, int shift) {
    (void)shift;
    const int step = 720;
    switch (keyCode) {
    case ui::vb::vbKeyPageDown: cmdNext_Click(); break;
    case ui::vb::vbKeyPageUp: cmdPrev_Click(); break;
    case ui::vb::vbKeyDown: scroll_ += step; layOut(); break;
    case ui::vb::vbKeyUp: scroll_ = std::max(0, scroll_ - step); layOut(); break;
    case ui::vb::vbKeyRight: hscroll_ += step; layOut(); break;
    case ui::vb::vbKeyLeft: hscroll_ = std::max(0, hscroll_ - step); layOut(); break;
    case ui::vb::vbKeyHome: cmdFirst_Click(); break;
    case ui::vb::vbKeyEnd: cmdLast_Click(); break;
    default: return;
    }
    // Reached for handled keys only: the zero goes back to the caller through the reference, while
    // other keys return above with their code intact.
    keyCode = 0;
}

void Preview::cmdFirst_Click() { setPage(0); }
void Preview::cmdPrev_Click() { setPage(page_ - 1); }
void Preview::cmdNext_Click() { setPage(page_ + 1); }
void Preview::cmdLast_Click() { setPage(doc_->pageCount() - 1); }

void Preview::cmbZoom_Click() {
    const int i = cmbZoom.listIndex();
    // Covers both entry 0 and -1, no selection. For the rest atoi stops at the percent sign, so
    // "150%" gives 150.
    zoom_ = i <= 0 ? 0 : std::atoi(kZooms[i]);
    layOut();
}

void Preview::cmdPrint_Click() {
    auto& host = app().service<PreviewHost>();
    if (host.print) host.print(*this);
}

void Preview::cmdPdf_Click() {
    auto& host = app().service<PreviewHost>();
    if (host.savePdf) host.savePdf(*this);
}

Preview& showPreview(ui::Application& app, Document doc, bool maximised) {
    // Copied out because doc is moved from below, and the factory lambda keeps its own copy for
    // when it runs.
    const std::string name = doc.name;
    if (!app.isRegistered(name))
        app.registerWindow(
            name, [name](ui::Application& a) { return std::make_unique<Preview>(a, name); },
            std::type_index(typeid(Preview)));
    auto& p = static_cast<Preview&>(app.form(name));
    p.windowState = maximised ? ui::WindowState::Maximized : ui::WindowState::Normal;
    p.setDocument(std::move(doc));
    p.show();
    return p;
}

Preview* openPreview(ui::Application& app, const std::string& layout) {
    ui::Form* f = app.find(layout);
    // A form of another type under this name also gives nullptr, through the dynamic_cast.
    return f && !f->unloaded() ? dynamic_cast<Preview*>(f) : nullptr;
}

}  // namespace velk::report
