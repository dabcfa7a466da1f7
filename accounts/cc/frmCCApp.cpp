/*
 * Records one amount against a group's CC account and tells the user the balance stored for that
 * account. Leaving the group box loads the group's CC accounts into the list, and leaving the list
 * fills the grid with the rows of the chosen account. Saving runs in two stages: the fields and
 * the account are checked with no transaction open, then the serial and the insert share one
 * transaction. The two fill handlers share the recordset held by g, so they close it when done.
 */
#include "accounts/cc/frmCCApp.h"

#include "accounts/group_pick.h"
#include "accounts/cc/cc_common.h"
#include "accounts/checks.h"
#include "platform/db/transaction.h"
#include "registers/vbtext.h"

namespace velk::accounts {

using registers::Trim;

frmCCApp::frmCCApp(ui::Application& app) : Window(app, "frmCCApp", ui::FormKind::Separate) {
    caption = "Current Account Capturing";
    borderStyle = ui::BorderStyle::FixedSingle;
    minButton = maxButton = false;
    showInTaskbar = false;
    startUpPosition = ui::StartUpPosition::Manual;
    left = 2340;
    top = 1935;
    width = 6255;
    height = 6240;

    Frame1.at(120, 120, 5895, 2295);
    Label1.in(Frame1).at(240, 360, 1095, 255);
    txtGrpCode.in(Frame1).at(1440, 300, 1695, 315).tabIndex = 0;
    txtGrpCode.locked = true;
    lblGrpName.in(Frame1).at(3240, 300, 2535, 315);
    Label2.in(Frame1).at(240, 780, 1095, 255);
    cmbSavAcNo.in(Frame1).at(1440, 720, 1695, 315).tabIndex = 1;
    Label3.in(Frame1).at(240, 1200, 1095, 255);
    dtpTranDt.in(Frame1).at(1440, 1140, 1695, 315).tabIndex = 2;
    Label4.in(Frame1).at(240, 1620, 1095, 255);
    txtAmt.in(Frame1).at(1440, 1560, 1695, 315).tabIndex = 3;
    cmdSave.in(Frame1).at(3720, 1080, 855, 615).tabIndex = 4;
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    Frame3.at(120, 2520, 5895, 3135);
    grdSavTranDtls.in(Frame3).at(120, 240, 5655, 2775).tabIndex = 5;

    bind(Load, &frmCCApp::Form_Load);
    bind(txtGrpCode.KeyDown, &frmCCApp::txtGrpCode_KeyDown);
    bind(txtGrpCode.LostFocus, &frmCCApp::txtGrpCode_LostFocus);
    bind(cmbSavAcNo.LostFocus, &frmCCApp::cmbSavAcNo_LostFocus);
    bind(cmdSave.Click, &frmCCApp::cmdSave_Click);
}

void frmCCApp::Form_Load() {
    g.OpenConnection();
    dtpTranDt.setValue(app().now().dateOnly());
}

void frmCCApp::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode, &lblGrpName);
}

// Emptying the list first keeps the accounts of the previous group out of it; a group without a CC
// account leaves it empty.
void frmCCApp::txtGrpCode_LostFocus() {
    cmbSavAcNo.clear();
    g.gRs1 = g.gConnection->openRecordset(
        "select SavAcNo from SavApp where Group_Code = ? and Type = 'CC'", {txtGrpCode.text()},
        db::Cursor::ForwardOnly);
    for (; !g.gRs1->eof(); g.gRs1->moveNext()) cmbSavAcNo.addItem((*g.gRs1)["SavAcNo"].text());
    g.gRs1->close();
}

// Rows of the same date follow their serial, so the grid keeps the order of entry within a day.
void frmCCApp::cmbSavAcNo_LostFocus() {
    g.gRs1 = g.gConnection->openRecordset(
        "select TranDate, Amount from CCTran where Group_Code = ? and CCAcNo = ? "
        "order by TranDate, SlNo",
        {txtGrpCode.text(), Trim(cmbSavAcNo.text())});
    g.FillFlexGrid(*g.gRs1, grdSavTranDtls);
    g.gRs1->close();
}

// The row is stored only for a group's CC account and an amount that is a number; the
// balance shown is the account's, which this save leaves as it was.
void frmCCApp::cmdSave_Click() {
    if (g.CheckBlank(*this) == -1) return;
    const auto amount = amountOrRefuse(*this, Trim(txtAmt.text()));
    if (!amount) return;
    const std::string group = txtGrpCode.text();
    const std::string account = Trim(cmbSavAcNo.text());

    // No transaction is passed, as none is open yet; acc keeps the balance read here for the
    // message after the save.
    const auto acc = accountOrRefuse(*this, *g.gConnection, group, "CC", account);
    if (!acc) return;

    // The serial is read under the write lock, so two programs never number one row twice.
    db::Transaction tx(*g.gConnection);
    const long long slNo = nextCCTranSlNo(*g.gConnection, group, account);
    // ccDrawnSoFar adds this row in too: saving 500 leaves 500 less of the group's limit for later
    // drawals on the capture window.
    g.gConnection->execute(
        "insert into CCTran (Group_Code, CCAcNo, TranDate, Amount, SlNo) values (?, ?, ?, ?, ?)",
        {group, account, regional::shortDate(dtpTranDt.date()), *amount, slNo});
    // Committing before the message box keeps the transaction from staying open until the user
    // answers.
    tx.commit();

    msgBox("Current Balance of " + group + " is " + regional::numberText(acc->balance),
           vbInformation, "Current Balance");
    g.ClearForm(*this);
}

}  // namespace velk::accounts
