/*
 * Lists the bills with a nonzero due amount and hands the clicked one back through the shared
 * connection object g. The opener calls pickMemoOnS, which blocks until the modal dialog has
 * closed; the opener then reads strSelMemoNo and dblSelMemoAmt from g.
 */
#include "accounts/shpi/frmMemo.h"

#include "registers/group_support.h"

namespace velk::accounts {

frmMemo::frmMemo(ui::Application& app) : Window(app, "frmMemo", ui::FormKind::Separate) {
    caption = "Memo";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = false;
    maxButton = false;
    showInTaskbar = false;
    width = 5445;
    height = 5055;
    startUpPosition = ui::StartUpPosition::CenterOwner;

    Frame1.at(120, 0, 5085, 4455);
    GrdMemo.in(Frame1).at(120, 240, 4845, 4095);

    bind(Load, &frmMemo::Form_Load);
    bind(GrdMemo.Click, &frmMemo::GrdMemo_Click);
}

void frmMemo::Form_Load() {
    g.OpenConnection();
    // The column order matters: GrdMemo_Click takes the memo number from column 0 and the due
    // amount from column 3.
    g.gRs1 = g.gConnection->openRecordset(
        "Select MemoNo,Date,ClaimAmount,DueAmount from Bill where DueAmount<>0 order by Date");
    g.FillFlexGrid(*g.gRs1, GrdMemo);
    g.gRs1->close();
    // Room for the memo number (date and serial) and the three other columns.
    const int widths[] = {1275, 1095, 1170, 1170};
    for (int c = 0; c < 4 && c < GrdMemo.cols(); ++c) GrdMemo.setColWidth(c, widths[c]);
}

void frmMemo::GrdMemo_Click() {
    // Both results are cleared first, so a click on a header row leaves an empty number and 0
    // instead of the previous pick.
    g.strSelMemoNo = "";
    g.dblSelMemoAmt = 0;
    const int row = GrdMemo.row();
    if (row >= GrdMemo.fixedRows() && row < GrdMemo.rows() && GrdMemo.cols() >= 4)
        g.strSelMemoNo = GrdMemo.textMatrix(row, 0);
    if (g.strSelMemoNo.empty()) {
        msgBox("Select Memo No properly", vbCritical, "Select Memo No");
        return;
    }
    g.dblSelMemoAmt = registers::val(GrdMemo.textMatrix(row, 3));
    unload();
}

bool pickMemoOnS(Window& opener, int KeyCode) {
    if (KeyCode != vbKeyS) return false;
    opener.app().form("frmMemo").showModal();
    return true;
}

}  // namespace velk::accounts
