/*
 * Shows the recordset that the search left in g.gRs3 and lets the user sort and export it.
 * Form_Load fills the grid, the count and the list of headings; cmdTransfer_Click copies headings
 * into lstHeads, and cmdArrange_Click turns those into an order by clause on the last search's
 * query. The sorted query is kept in arranged_, which cmdPrint_Click prefers to the unsorted one,
 * so the export follows the order on screen.
 */
#include "reports/search/frmSearchResult.h"

#include "reports/search/frmReportSearch.h"

namespace velk::reports {

frmSearchResult::frmSearchResult(ui::Application& app)
    : Window(app, "frmSearchResult", ui::FormKind::Separate) {
    caption = "Search Result";
    windowState = ui::WindowState::Maximized;
    borderStyle = ui::BorderStyle::Sizable;
    minButton = maxButton = true;
    left = 1860;
    top = 1800;
    width = 11790;
    height = 8595;

    Command1.at(480, 120, 1095, 255).font.bold = true;
    Label1.at(1800, 120, 1335, 255).font.bold = true;
    lblRec.at(3360, 120, 855, 255).font.bold = true;
    grdSearch.at(240, 480, 11535, 5535);
    Frame1.at(360, 6000, 11415, 2535);
    lstDump.at(2040, 240, 1695, 2205).in(Frame1);
    cmdTransfer.at(3960, 1200, 615, 315).in(Frame1).font.size = 12;
    cmdTransfer.font.bold = true;
    lstHeads.at(4680, 240, 1695, 2205).in(Frame1);
    Frame2.at(6720, 240, 2655, 2175).in(Frame1);
    cmdRefresh.at(360, 480, 1695, 435).in(Frame2).font.bold = true;
    cmdArrange.at(360, 960, 1695, 435).in(Frame2).font.bold = true;
    cmdPrint.at(360, 1440, 1695, 435).in(Frame2).font.bold = true;

    bind(Load, &frmSearchResult::Form_Load);
    bind(cmdTransfer.Click, &frmSearchResult::cmdTransfer_Click);
    bind(cmdRefresh.Click, &frmSearchResult::cmdRefresh_Click);
    bind(cmdArrange.Click, &frmSearchResult::cmdArrange_Click);
    bind(cmdPrint.Click, &frmSearchResult::cmdPrint_Click);
    bind(Command1.Click, &frmSearchResult::Command1_Click);
}

void frmSearchResult::Form_Load() {
    lstDump.clear();
    lstHeads.clear();
    if (!g.gRs3 || !g.gRs3->isOpen()) {  // nothing searched yet: an empty window
        lblRec.caption = "0";
        return;
    }
    columns_ = g.gRs3->fieldNames();
    g.FillResultGrid(*g.gRs3, grdSearch, 1);
    lblRec.caption = std::to_string(g.gRs3->recordCount());
    // These are the texts of the grid's row 0, which need not be column names. That is why Arrange
    // checks each one against columns_ before using it.
    for (int c = 0; c < grdSearch.cols(); ++c) lstDump.addItem(grdSearch.textMatrix(0, c));
}

void frmSearchResult::cmdTransfer_Click() {
    // With nothing selected an empty item is added, which Arrange later passes over.
    lstHeads.addItem(lstDump.listIndex() >= 0 ? lstDump.text() : std::string());
}

void frmSearchResult::cmdRefresh_Click() { lstHeads.clear(); }

// Orders by the chosen heads that name a column of the result (as the result names it); empty
// items and headings that are no column name are passed over, and with none left nothing changes.
void frmSearchResult::cmdArrange_Click() {
    if (g.strLastSearchSQL.empty()) return;
    std::string order;
    for (const std::string& head : lstHeads.items()) {
        // Chosen order is sort priority: heads "b", "" and "a", with a and b as columns, give
        // "b,a".
        const auto column = canonicalName(columns_, head);
        if (!column) continue;
        if (!order.empty()) order += ",";
        order += *column;
    }
    if (order.empty()) return;
    // Built on the last search's text and not on arranged_, so a second Arrange replaces the first
    // order and does not append another clause. The parameters are copied along because the text
    // still holds their placeholders.
    SearchQuery arranged{g.strLastSearchSQL.text + " order by " + order,
                         g.strLastSearchSQL.params};
    // Opened before the grid is cleared: if the query fails, the rows on screen and arranged_ both
    // stay as they were.
    g.gRs1 = g.gConnection->openRecordset(arranged.text, arranged.params, db::Cursor::Static,
                                          db::Lock::ReadOnly);
    grdSearch.clear();
    g.FillFlexGrid(*g.gRs1, grdSearch);
    arranged_ = std::move(arranged);
}

void frmSearchResult::cmdPrint_Click() {
    // Both queries are empty until a search has been run, and then there is nothing to export.
    const SearchQuery& q = arranged_.empty() ? g.strLastSearchSQL : arranged_;
    if (q.empty()) return;
    if (g.ExportToExcel(2, g.dbPath, q.text, "List", q.params))
        msgBox("Completed", vbInformation, "List");
}

void frmSearchResult::Command1_Click() {
    unload();
    app().form("frmReportSearch").show();
}

}  // namespace velk::reports
