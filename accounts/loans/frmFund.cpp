/*
 * Records fund amounts for a group and lists those already stored. Picking a group fills the code
 * box; leaving that box counts the group's rows, sets the state of the save button and fills the
 * grid. A save goes by the button's state instead of counting again, then checks the form and
 * inserts one row. Connection and recordsets are shared through g, so each recordset is closed as
 * soon as it has been read.
 */
#include "accounts/loans/frmFund.h"

#include "accounts/group_pick.h"
#include "accounts/loans/loan_window.h"
#include "registers/vbtext.h"

namespace velk::accounts {

using registers::Trim;

frmFund::frmFund(ui::Application& app) : Window(app, "frmFund") {
    caption = "Fund";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = maxButton = false;
    showInTaskbar = false;
    width = 5520;
    height = 5970;

    Frame5.at(120, 120, 5040, 1815);
    Label1.in(Frame5).at(240, 360, 1215, 255);
    txtGrpCode.in(Frame5).at(1560, 300, 1815, 315).tabIndex = 0;
    // Locked against typing, so the code comes from the picker that KeyDown opens.
    txtGrpCode.locked = true;
    Label2.in(Frame5).at(240, 780, 1215, 255);
    dtpFundDt.in(Frame5).at(1560, 720, 1815, 315).tabIndex = 1;
    Label3.in(Frame5).at(240, 1200, 1215, 255);
    txtAmount.in(Frame5).at(1560, 1140, 1815, 315).tabIndex = 2;
    cmdSave.in(Frame5).at(3720, 660, 855, 615).tabIndex = 3;
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    Frame3.at(120, 2040, 5040, 3330);
    grdLoanRecDtls.in(Frame3).at(120, 240, 4800, 2970).tabIndex = 4;

    bind(Load, &frmFund::Form_Load);
    bind(txtGrpCode.KeyDown, &frmFund::txtGrpCode_KeyDown);
    bind(txtGrpCode.LostFocus, &frmFund::txtGrpCode_LostFocus);
    bind(cmdSave.Click, &frmFund::cmdSave_Click);
}

void frmFund::Form_Load() {
    g.OpenConnection();
    dtpFundDt.setValue(app().now().dateOnly());
}

void frmFund::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode);
}

void frmFund::txtGrpCode_LostFocus() {
    // Switched on before the count, so that a group with room undoes the block left by an earlier
    // full one.
    cmdSave.enabled = true;
    g.gRs3 = g.gConnection->openRecordset(
        "select count(*) as FundRows from Fund where Group_Code = ?", {txtGrpCode.text()},
        db::Cursor::ForwardOnly);
    lngFundCount = (*g.gRs3)["FundRows"].toInt();
    g.gRs3->close();
    // Counts of 0 and 1 leave the button on. From 2 up it goes off, but the grid below is still
    // filled.
    if (lngFundCount >= 2) {
        msgBox("The should not get any fund more", vbCritical, "Fund");
        cmdSave.enabled = false;
    }
    g.gRs1 = g.gConnection->openRecordset(
        "select TranDate, Amount from Fund where Group_Code = ? order by TranDate",
        {txtGrpCode.text()});
    g.FillFlexGrid(*g.gRs1, grdLoanRecDtls);
    g.gRs1->close();
}

// A negative amount is saved; zero, however it is written, is not.
void frmFund::cmdSave_Click() {
    // The click that left the group box may have disabled the button on its way here.
    if (!cmdSave.enabled) return;
    if (g.CheckBlank(*this) == -1) return;
    const auto amount = signedAmountOrRefuse(*this, Trim(txtAmount.text()));
    if (!amount) return;
    if (*amount == 0) {
        msgBox("Amount Cannot be Zero", vbCritical, "Wrong Value");
        return;
    }
    g.gConnection->execute("insert into Fund (Group_Code, TranDate, Amount) values (?, ?, ?)",
                           {txtGrpCode.text(), dtpFundDt.date(), *amount});
    // Reached only after the insert, so a refused save leaves the entries in place to be
    // corrected.
    g.ClearForm(*this);
}

}  // namespace velk::accounts
