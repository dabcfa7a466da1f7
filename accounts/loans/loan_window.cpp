/*
 * Enters a group's loan transactions and keeps its loan balance in step with them. The derived
 * window supplies the TranType and the sign, and everything else is common: leaving the group box
 * lists the transactions of that type and shows the balance, and a save writes both tables in one
 * transaction. The save reads the balance again from the database and does not use the one on
 * screen, which may be out of date by then.
 */
#include "accounts/loans/loan_window.h"

#include "accounts/group_pick.h"
#include <cmath>

#include "platform/db/transaction.h"
#include "registers/vbtext.h"

namespace velk::accounts {

using registers::Trim;

std::optional<double> signedAmountOrRefuse(ui::Form& w, std::string_view text) {
    const auto v = regional::parseNumber(text);
    // The limit is on the size, so -5000 passes and -1e15 is refused. The optional is tested first
    // because it may be empty.
    if (v && std::isfinite(*v) && std::fabs(*v) < 1e15) return *v;
    w.msgBox("Enter Amount properly", vbCritical, "Wrong Amount");
    return std::nullopt;
}

LoanWindow::LoanWindow(ui::Application& app, std::string name, std::string caption_, int width_,
                       int height_, std::string tranType, int sign)
    : Window(app, std::move(name)), tranType_(std::move(tranType)), sign_(sign) {
    caption = std::move(caption_);
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = maxButton = false;
    showInTaskbar = false;
    width = width_;
    height = height_;

    const int inner = width - 480;  // the frames' width inside the window's border
    Frame5.at(120, 120, inner, 2175);
    Label1.in(Frame5).at(240, 360, 1215, 255);
    txtGrpCode.in(Frame5).at(1560, 300, 1815, 315).tabIndex = 0;
    txtGrpCode.locked = true;
    Label2.in(Frame5).at(240, 780, 1215, 255);
    dtpLoanDt.in(Frame5).at(1560, 720, 1815, 315).tabIndex = 1;
    Label3.in(Frame5).at(240, 1200, 1215, 255);
    txtAmount.in(Frame5).at(1560, 1140, 1815, 315).tabIndex = 2;
    lblBal.in(Frame5).at(1560, 1620, 1815, 315);
    cmdSave.in(Frame5).at(3720, 840, 855, 615).tabIndex = 3;
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    // The lower frame takes what is left of the height: frmLoanPay is 6450 high, which gives the
    // frame 3450 and the grid 3090.
    Frame3.at(120, 2400, inner, height - 2400 - 600);
    grdLoanRecDtls.in(Frame3).at(120, 240, inner - 240, height - 2400 - 600 - 360).tabIndex = 4;

    bind(Load, &LoanWindow::Form_Load);
    bind(txtGrpCode.KeyDown, &LoanWindow::txtGrpCode_KeyDown);
    bind(txtGrpCode.LostFocus, &LoanWindow::txtGrpCode_LostFocus);
    bind(cmdSave.Click, &LoanWindow::cmdSave_Click);
}

void LoanWindow::Form_Load() {
    g.OpenConnection();
    dtpLoanDt.setValue(app().now().dateOnly());
}

// The name of the group is not shown in these windows.
void LoanWindow::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode);
}

// The balance is the group's first LoanDetail row, the one stored first, whatever its type;
// a group without one leaves lblBal as it was.
void LoanWindow::txtGrpCode_LostFocus() {
    // Only this window's type is listed, while the balance below covers both loan windows.
    g.gRs1 = g.gConnection->openRecordset(
        "select * from LoanTran where Group_Code = ? and TranType = ?",
        {txtGrpCode.text(), tranType_});
    g.FillFlexGrid(*g.gRs1, grdLoanRecDtls);
    g.gRs1->close();

    g.gRs3 = g.gConnection->openRecordset(
        "select BalAmt from LoanDetail where Group_Code = ? order by rowid", {txtGrpCode.text()},
        db::Cursor::ForwardOnly);
    if (!g.gRs3->eof()) {
        const db::Value bal = (*g.gRs3)["BalAmt"];
        dblBal = bal.toDouble();
        lblBal.caption = bal.text();  // an empty balance shows empty
    }
    g.gRs3->close();
}

// Zero and negative amounts are saved, and a payment may take the balance below 0. The
// transaction row and the balance stand or fall together.
void LoanWindow::cmdSave_Click() {
    if (g.CheckBlank(*this) == -1) return;
    const auto amount = signedAmountOrRefuse(*this, Trim(txtAmount.text()));
    if (!amount) return;
    const std::string group = txtGrpCode.text();

    // Opened after the checks, so no refusal box waits on the user while the transaction is open.
    db::Transaction tx(*g.gConnection);
    g.gConnection->execute(
        "insert into LoanTran (Group_Code, TranDate, Amount, TranType) values (?, ?, ?, ?)",
        {group, dtpLoanDt.date(), *amount, tranType_});
    // Same order as in txtGrpCode_LostFocus, so the row changed is the one whose balance is shown.
    // The rowid is read too, to let the update hit just that row when the group has several.
    g.gRs3 = g.gConnection->openRecordset(
        "select rowid as RowNo, BalAmt from LoanDetail where Group_Code = ? order by rowid",
        {group}, db::Cursor::ForwardOnly);
    if (g.gRs3->eof()) {
        g.gRs3->close();
        // The first transaction starts the balance from 0: a payment of 200 stores -200. Adding to
        // 0.0 makes a payment of zero store 0 and not a negative zero.
        g.gConnection->execute("insert into LoanDetail (Group_Code, BalAmt) values (?, ?)",
                               {group, 0.0 + sign_ * *amount});
    } else {
        const long long row = (*g.gRs3)["RowNo"].toInt();
        // With a balance of 1000, a payment of 200 gives 1000 + -1 * 200 = 800.
        const double bal = (*g.gRs3)["BalAmt"].toDouble() + sign_ * *amount;
        g.gRs3->close();
        g.gConnection->execute("update LoanDetail set BalAmt = ? where rowid = ?", {bal, row});
    }
    tx.commit();
    g.ClearForm(*this);
}

}  // namespace velk::accounts
