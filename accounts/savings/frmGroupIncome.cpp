/*
 * Books an income amount for a group and lists the income it already has. Picking a group and
 * leaving the code box fills the grid; a save validates the boxes, inserts one GroupIncome row
 * through guardedSave, confirms it and clears the form. The save does not refill the grid itself,
 * so a new row shows up the next time the code box loses the focus.
 */
#include "accounts/savings/frmGroupIncome.h"

#include "accounts/checks.h"
#include "accounts/savings/window_support.h"
#include "registers/vbtext.h"

namespace velk::accounts {

frmGroupIncome::frmGroupIncome(ui::Application& app) : Window(app, "frmGroupIncome") {
    fixedWindow(*this, "Group Income", 5580, 5940);
    maxButton = true;  // only the minimise button is left out

    Label1.at(240, 285, 1215, 255);
    txtGrpCode.at(1560, 240, 1575, 315);
    lblGrpName.at(3240, 285, 2100, 255);
    lblGrpName.foreColor = 0x0000FF;
    Label2.at(240, 765, 1215, 255);
    dtpTranDt.at(1560, 720, 1575, 315);
    Label3.at(240, 1245, 1215, 255);
    txtAmount.at(1560, 1200, 1575, 315);
    Label4.at(240, 1725, 1215, 255);
    txtRem.at(1560, 1680, 3735, 315);
    cmdSave.at(4320, 720, 975, 735);
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    // Typing is locked out, so the code stored with an income is the one the group pick supplied.
    txtGrpCode.locked = true;
    txtGrpCode.toolTip = "Press S to select the group";
    Frame1.at(120, 2160, 5235, 3240);
    grdIncomecDtls.in(Frame1).at(120, 240, 4995, 2880);

    setTabOrder(*this, {&txtGrpCode, &dtpTranDt, &txtAmount, &txtRem, &cmdSave, &grdIncomecDtls});

    bind(Load, &frmGroupIncome::Form_Load);
    bind(txtGrpCode.KeyDown, &frmGroupIncome::txtGrpCode_KeyDown);
    bind(txtGrpCode.LostFocus, &frmGroupIncome::txtGrpCode_LostFocus);
    bind(cmdSave.Click, &frmGroupIncome::cmdSave_Click);
}

void frmGroupIncome::Form_Load() {
    g.OpenConnection();
    dtpTranDt.setValue(app().now().dateOnly());
}

void frmGroupIncome::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode, &lblGrpName);
}

void frmGroupIncome::txtGrpCode_LostFocus() {
    // The inner join supplies the group's name, and it also means that income whose code has no
    // GroupDtls row is not listed.
    g.gRs1 = g.gConnection->openRecordset(
        "Select GroupIncome.TranDate, GroupDtls.Group_Name, GroupIncome.Amount, "
        "GroupIncome.Remarks from GroupIncome inner join GroupDtls on "
        "GroupIncome.Group_Code = GroupDtls.Group_Code where GroupDtls.Group_Code=?",
        {txtGrpCode.text()});
    g.FillFlexGrid(*g.gRs1, grdIncomecDtls);
    g.gRs1->close();
}

void frmGroupIncome::cmdSave_Click() {
    // The connection is requested again here, although loading the window already did so, before
    // the checks and the insert use it.
    g.OpenConnection();
    if (g.CheckBlank(*this) == -1) return;
    // The text is trimmed before it is read as a number, so blanks around the amount do not reach
    // the check. A refused amount ends the save with nothing written.
    const auto amount = amountOrRefuse(*this, registers::Trim(txtAmount.text()));
    if (!amount) return;
    const SaveOutcome outcome = guardedSave(*this, [&]() -> std::optional<Refusal> {
        // By position: the table's columns are TranDate, Group_Code, Amount, Remarks.
        g.gConnection->execute("Insert into GroupIncome values (?,?,?,?)",
                               {dtpTranDt.date().dateOnly(), txtGrpCode.text(), *amount,
                                txtRem.text()});
        return std::nullopt;
    });
    // On any other outcome the typed values stay in place for another try, and no success message
    // appears.
    if (outcome != SaveOutcome::Saved) return;
    msgBox("Record Inserted Successfully", vbInformation, "New Record");
    g.ClearForm(*this);
}

}  // namespace velk::accounts
