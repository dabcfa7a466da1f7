// The preview window of a report: a top-level, modeless window of the window model holding a
// rendered Document, one window per layout (named as the layout). The screen front end paints
// the current page into `picPage` and supplies printing and PDF export through PreviewHost;
// headless, the window holds the pages for tests to read.
//
//     report::showPreview(app, report::render(layout, *result), /*maximised=*/true);
//     const report::Document* d = report::openPreview(app, "rptBill");   // null when closed
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/report/render.h"
#include "platform/ui/ui.h"

namespace velk::report {

class Preview : public ui::Form {
public:
    Preview(ui::Application& app, std::string name);

    ui::CommandButton cmdFirst{this, "cmdFirst", "|<"};
    ui::CommandButton cmdPrev{this, "cmdPrev", "<"};
    ui::Label lblPage{this, "lblPage"};
    ui::CommandButton cmdNext{this, "cmdNext", ">"};
    ui::CommandButton cmdLast{this, "cmdLast", ">|"};
    ui::ComboBox cmbZoom{this, "cmbZoom", ui::ComboStyle::DropdownList};
    ui::CommandButton cmdPrint{this, "cmdPrint", "Print..."};
    ui::CommandButton cmdPdf{this, "cmdPdf", "Save as PDF..."};
    ui::Picture picPage{this, "picPage"};  // the current page is painted here

    const Document& document() const { return *doc_; }
    std::shared_ptr<const Document> shared() const { return doc_; }
    void setDocument(Document doc);  // new pages; back to the first one
    int page() const { return page_; }  // 0-based
    void setPage(int page);             // clamped to the pages there are
    // Twips of the page per twip on the screen: the zoom in percent (0: the whole page fits).
    int zoom() const { return zoom_; }
    double scale() const;
    int scroll() const { return scroll_; }    // screen twips of the page scrolled off the top
    int hscroll() const { return hscroll_; }  // and off the left

private:
    void layOut();
    void Form_Resize();
    void Form_KeyDown(int& keyCode, int shift);
    void cmdFirst_Click();
    void cmdPrev_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmbZoom_Click();
    void cmdPrint_Click();
    void cmdPdf_Click();

    std::shared_ptr<const Document> doc_ = std::make_shared<Document>();
    int page_ = 0, zoom_ = 0, scroll_ = 0, hscroll_ = 0;
    int shown_ = 0;  // documents shown so far
};

// What the screen front end adds to the previews of a run (headless: nothing).
struct PreviewHost {
    explicit PreviewHost(ui::Application&) {}
    std::function<void(Preview&)> print;    // the system's print dialog
    std::function<void(Preview&)> savePdf;  // asks for a file and writes the pages as PDF
};

// Shows `doc` in the preview of its layout (doc.name): a new window, or the open one with its
// pages replaced and brought forward; maximised or normal as asked.
Preview& showPreview(ui::Application& app, Document doc, bool maximised);
// The open preview of a layout; nullptr when none is open.
Preview* openPreview(ui::Application& app, const std::string& layout);

}  // namespace velk::report
