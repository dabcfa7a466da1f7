/*
 * Moves a group's CC fund up or down by a typed amount and logs the movement. The window's caption
 * picks the direction and is also the text stored as the type of the log row, so it must be set
 * before a save. Within one transaction the save reads the fund row, writes its new amount and
 * adds the log row, so the fund and its log change together.
 */
#include "accounts/cc/frmCCFund.h"

#include "accounts/group_pick.h"
#include "accounts/checks.h"
#include "platform/db/transaction.h"
#include "registers/vbtext.h"

namespace velk::accounts {

using registers::Trim;

frmCCFund::frmCCFund(ui::Application& app) : Window(app, "frmCCFund") {
    borderStyle = ui::BorderStyle::FixedSingle;
    minButton = maxButton = false;
    showInTaskbar = false;
    left = 2340;
    top = 1935;
    width = 6225;
    height = 5670;

    Frame1.at(120, 120, 5895, 1875);
    Label1.in(Frame1).at(240, 360, 1095, 255);
    txtGrpCode.in(Frame1).at(1440, 300, 1695, 315).tabIndex = 0;
    txtGrpCode.locked = true;
    lblGrpName.in(Frame1).at(3240, 300, 2535, 315);
    Label2.in(Frame1).at(240, 780, 1095, 255);
    dtpTranDt.in(Frame1).at(1440, 720, 1695, 315).tabIndex = 1;
    Label3.in(Frame1).at(240, 1200, 1095, 255);
    txtAmt.in(Frame1).at(1440, 1140, 1695, 315).tabIndex = 2;
    cmdSave.in(Frame1).at(3720, 840, 855, 615).tabIndex = 3;
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    Frame3.at(120, 2100, 5895, 3015);
    grdCCTranDtls.in(Frame3).at(120, 240, 5655, 2655).tabIndex = 4;

    bind(Load, &frmCCFund::Form_Load);
    bind(txtGrpCode.KeyDown, &frmCCFund::txtGrpCode_KeyDown);
    bind(cmdSave.Click, &frmCCFund::cmdSave_Click);
}

void frmCCFund::Form_Load() {
    g.OpenConnection();
    dtpTranDt.setValue(app().now().dateOnly());
}

void frmCCFund::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode, &lblGrpName);
}

// The caption says which way the movement goes; the fund may go below 0 on "Repaid". Only a
// group with a CCFund row holding an amount has a fund to move.
void frmCCFund::cmdSave_Click() {
    if (g.CheckBlank(*this) == -1) return;
    // The menu opens the window only as "Drawn" or "Repaid"; under any other caption there is
    // no movement to record.
    const std::string type = caption;
    if (type != "Drawn" && type != "Repaid") return;
    const auto amount = amountOrRefuse(*this, Trim(txtAmt.text()));
    if (!amount) return;
    const std::string group = txtGrpCode.text();

    db::Transaction tx(*g.gConnection);
    // Should a group have several CCFund rows, the one with the lowest rowid is the one moved; its
    // rowid is kept so the update touches that row alone.
    g.gRs3 = g.gConnection->openRecordset(
        "select rowid as RowNo, Amount from CCFund where Group_Code = ? order by rowid",
        {group}, db::Cursor::ForwardOnly);
    if (g.gRs3->eof() || (*g.gRs3)["Amount"].isNull()) {
        // The recordset is closed and the transaction rolled back before the message box, which
        // waits for the user.
        g.gRs3->close();
        tx.rollback();
        msgBox("This group has no CC Fund", vbCritical, "Fund");
        return;
    }
    const long long row = (*g.gRs3)["RowNo"].toInt();
    const double old = (*g.gRs3)["Amount"].toDouble();
    g.gRs3->close();
    // From a fund of 1000, an amount of 300 gives 1300 when drawn and 700 when repaid.
    const double fund = type == "Drawn" ? old + *amount : old - *amount;
    g.gConnection->execute("update CCFund set Amount = ? where rowid = ?", {fund, row});
    // The log holds the amount without a sign; Type alone tells the direction.
    g.gConnection->execute(
        "insert into CCFundTran (Group_Code, TranDate, Amount, Type) values (?, ?, ?, ?)",
        {group, dtpTranDt.date(), *amount, type});
    tx.commit();

    msgBox("Record Inserted Successfully", vbInformation, "New Record");
    g.ClearForm(*this);
}

}  // namespace velk::accounts
