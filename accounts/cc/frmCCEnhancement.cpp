/*
 * Stores a release of CC limit for a group and lists the releases already made. Leaving the group
 * box fills the grid; saving checks the fields, then writes one CCEnhancement row in a
 * transaction. That row takes effect later, when a drawal on the capture window sums Total over
 * the group to find its limit.
 */
#include "accounts/cc/frmCCEnhancement.h"

#include "accounts/group_pick.h"
#include "accounts/checks.h"
#include "platform/db/transaction.h"
#include "registers/vbtext.h"

namespace velk::accounts {

using registers::Trim;

frmCCEnhancement::frmCCEnhancement(ui::Application& app) : Window(app, "frmCCEnhancement") {
    caption = "CC Enhancement";
    borderStyle = ui::BorderStyle::FixedSingle;
    minButton = maxButton = false;
    showInTaskbar = false;
    left = 2340;
    top = 1935;
    width = 6360;
    height = 5670;

    Frame1.at(120, 120, 6015, 2295);
    Label1.in(Frame1).at(240, 360, 1095, 255);
    txtGrpCode.in(Frame1).at(1440, 300, 1695, 315).tabIndex = 0;
    txtGrpCode.locked = true;
    lblGrpName.in(Frame1).at(3240, 300, 2655, 315);
    Label2.in(Frame1).at(240, 780, 1095, 255);
    dtpTranDt.in(Frame1).at(1440, 720, 1695, 315).tabIndex = 1;
    Label3.in(Frame1).at(240, 1200, 1095, 255);
    txtDRDCSh.in(Frame1).at(1440, 1140, 1695, 315).tabIndex = 2;
    Label4.in(Frame1).at(240, 1620, 1095, 255);
    txtBankLoan.in(Frame1).at(1440, 1560, 1695, 315).tabIndex = 3;
    cmdSave.in(Frame1).at(3720, 1080, 855, 615).tabIndex = 4;
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    Frame3.at(120, 2520, 6015, 2595);
    grdCCEnhancementDtls.in(Frame3).at(120, 240, 5775, 2235).tabIndex = 5;

    bind(Load, &frmCCEnhancement::Form_Load);
    bind(txtGrpCode.KeyDown, &frmCCEnhancement::txtGrpCode_KeyDown);
    bind(txtGrpCode.LostFocus, &frmCCEnhancement::txtGrpCode_LostFocus);
    bind(cmdSave.Click, &frmCCEnhancement::cmdSave_Click);
}

void frmCCEnhancement::Form_Load() {
    g.OpenConnection();
    dtpTranDt.setValue(app().now().dateOnly());
}

void frmCCEnhancement::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode, &lblGrpName);
}

// The grid depends on the group alone, so leaving the code box is the one moment it is filled.
void frmCCEnhancement::txtGrpCode_LostFocus() { FillGrid(); }

void frmCCEnhancement::FillGrid() {
    g.gRs1 = g.gConnection->openRecordset(
        "select Date, DRDCSh, BankLoan, Total, Group_Code from CCEnhancement "
        "where Group_Code = ? order by Date",
        {txtGrpCode.text()});
    g.FillFlexGrid(*g.gRs1, grdCCEnhancementDtls);
    g.gRs1->close();
}

// The release has no account box, so AccountNo stays empty; no balance moves.
void frmCCEnhancement::cmdSave_Click() {
    if (g.CheckBlank(*this) == -1) return;
    // Both parts must be valid amounts, and 0 is valid, so a release from one source is entered
    // with 0 for the other.
    const auto drdc = amountOrRefuse(*this, Trim(txtDRDCSh.text()));
    if (!drdc) return;
    const auto bankLoan = amountOrRefuse(*this, Trim(txtBankLoan.text()));
    if (!bankLoan) return;

    db::Transaction tx(*g.gConnection);
    // Total must hold the sum of both parts, as the drawal limit reads only Total: 1500 and 6000
    // store 7500.
    g.gConnection->execute(
        "insert into CCEnhancement (Date, Group_Code, DRDCSh, BankLoan, Total) "
        "values (?, ?, ?, ?, ?)",
        {dtpTranDt.date(), txtGrpCode.text(), *drdc, *bankLoan, *drdc + *bankLoan});
    // The commit comes before the message box, so the row is stored by the time the user reads
    // that it was.
    tx.commit();

    msgBox("Record Inserted Successfully", vbInformation, "New Record");
    g.ClearForm(*this);
}

}  // namespace velk::accounts
