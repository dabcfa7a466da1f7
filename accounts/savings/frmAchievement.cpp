/*
 * Records a group's application for a grade as a pending row and shows what is still pending. The
 * group comes from the pick on the code box and the grade from a fixed list. A save works out the
 * group's age at the application date for a possible warning, then inserts the row unless that
 * group and grade are already known. The grid is filled on load and again after each save that did
 * not fail.
 */
#include "accounts/savings/frmAchievement.h"

#include "accounts/savings/window_support.h"

namespace velk::accounts {

frmAchievement::frmAchievement(ui::Application& app) : Window(app, "frmAchievement") {
    fixedWindow(*this, "Grdation Apply", 5415, 5745);

    Label1.at(240, 285, 1215, 255);
    txtGrpCode.at(1560, 240, 1575, 315);
    lblGrpName.at(3240, 285, 1935, 255);
    lblGrpName.foreColor = 0x0000FF;
    Label2.at(240, 765, 1215, 255);
    cmbGrade.at(1560, 720, 1935, 315);
    Label3.at(240, 1245, 1215, 255);
    dtpAchDt.at(1560, 1200, 1575, 315);
    cmdSave.at(3960, 720, 975, 735);
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    // The box takes no typing; pickGroupOnS puts in the code and the name beside it.
    txtGrpCode.locked = true;
    txtGrpCode.toolTip = "Press S to select the group";
    Frame1.at(120, 1680, 5055, 3540);
    grdAchDtls.in(Frame1).at(120, 240, 4815, 3180);

    setTabOrder(*this, {&txtGrpCode, &cmbGrade, &dtpAchDt, &cmdSave, &grdAchDtls});

    bind(Load, &frmAchievement::Form_Load);
    bind(txtGrpCode.KeyDown, &frmAchievement::txtGrpCode_KeyDown);
    bind(cmdSave.Click, &frmAchievement::cmdSave_Click);
}

void frmAchievement::Form_Load() {
    g.OpenConnection();
    dtpAchDt.setValue(app().now().dateOnly());
    fillGrades(*this, cmbGrade);
    FillGrid();
}

void frmAchievement::FillGrid() {
    g.gRs1 = g.gConnection->openRecordset(
        "Select * from Achievements where Status='D'order by AchDate");
    g.FillFlexGrid(*g.gRs1, grdAchDtls);
    g.gRs1->close();
}

void frmAchievement::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode, &lblGrpName);
}

void frmAchievement::cmdSave_Click() {
    // Reset first, so a save that stops early or a group without a formation date does not keep
    // the months of an earlier save.
    months = 0;
    if (g.CheckBlank(*this) == -1) return;
    const std::string group = txtGrpCode.text();
    const std::string grade = cmbGrade.text();
    const auto formed = formationDate(*this, group);
    // An empty result means the group was not found. A group that exists without a formation date
    // passes this test and is sorted out by the type check below.
    if (!formed) {
        msgBox("Select Value", vbCritical, "");
        return;
    }
    const regional::DateTime applied = dtpAchDt.date().dateOnly();
    if (formed->type() == db::Type::Date) months = monthsBetween(formed->toDate(), applied);
    // Too young for the grade: a warning only, the application is still recorded.
    if (const auto need = monthsFor(grade); need && months <= *need)
        msgBox("The Criteria is not matching for " + grade, vbCritical, "Gradation");

    // One application per group and grade: a second one, pending or passed, writes nothing.
    const SaveOutcome outcome = guardedSave(*this, [&]() -> std::optional<Refusal> {
        // The look-up ignores Status, so a passed grade blocks a new application just as a pending
        // one does.
        g.gRs2 = g.gConnection->openRecordset(
            "Select * from Achievements where Group_Code=? and Gradation=?", {group, grade});
        // The answer is kept in a flag because the recordset is closed before the insert runs.
        const bool known = !g.gRs2->eof();
        g.gRs2->close();
        if (!known)
            g.gConnection->execute(
                "Insert into Achievements (Gradation, ApplyDt, Group_Code, Status) "
                "values (?,?,?,'D')",
                {grade, applied, group});
        return std::nullopt;
    });
    // A duplicate does not count as a failure: the form is cleared and the grid refilled just as
    // after an insert.
    if (outcome == SaveOutcome::Failed) return;
    g.ClearForm(*this);
    FillGrid();
}

}  // namespace velk::accounts
