/*
 * Turns a group's application for a grade into a passed one and lists the groups that hold the
 * chosen grade. The group list is filled once on load, and each item carries both name and code,
 * which the save takes apart again. A save checks the group and its age before it touches
 * Achievements, then looks up the row and compares the dates inside guardedSave. The form is
 * cleared only after a successful save.
 */
#include "accounts/savings/frmAchPass.h"

#include "accounts/savings/window_support.h"
#include "registers/codes.h"
#include "registers/vbtext.h"

namespace velk::accounts {

using registers::Trim;

frmAchPass::frmAchPass(ui::Application& app) : Window(app, "frmAchPass") {
    fixedWindow(*this, "Gradation Passed", 5400, 5790);

    Label1.at(240, 285, 1215, 255);
    cmbGrpDtls.at(1560, 240, 3495, 315);
    Label2.at(240, 765, 1215, 255);
    cmbGrade.at(1560, 720, 1935, 315);
    Label3.at(240, 1245, 1215, 255);
    dtpAchDt.at(1560, 1200, 1575, 315);
    cmdSave.at(3960, 720, 975, 735);
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    Frame1.at(120, 1680, 5055, 3585);
    grdAchDtls.in(Frame1).at(120, 240, 4815, 3225);

    bind(Load, &frmAchPass::Form_Load);
    bind(cmbGrade.LostFocus, &frmAchPass::cmbGrade_LostFocus);
    bind(cmdSave.Click, &frmAchPass::cmdSave_Click);
}

void frmAchPass::Form_Load() {
    g.OpenConnection();
    dtpAchDt.setValue(app().now().dateOnly());
    fillGrades(*this, cmbGrade);
    // The groups with a pending application, once per application.
    g.gRs1 = g.gConnection->openRecordset(
        "Select GroupDtls.Group_Name, GroupDtls.Group_Code from Achievements inner join "
        "GroupDtls on Achievements.Group_Code = GroupDtls.Group_Code "
        "where Achievements.Status='D' order by Achievements.Group_Code");
    // The save depends on this "name = code" shape: it splits the text at "=" and takes the second
    // piece as the code.
    for (; !g.gRs1->eof(); g.gRs1->moveNext())
        cmbGrpDtls.addItem((*g.gRs1)["Group_Name"].text() + " = " +
                           (*g.gRs1)["Group_Code"].text());
    g.gRs1->close();
}

// Choosing a grade refreshes the grid when the focus leaves the list, so the rows follow the grade
// and not the selected group.
void frmAchPass::cmbGrade_LostFocus() {
    g.gRs1 = g.gConnection->openRecordset(
        "Select GroupDtls.Group_Name, Achievements.Gradation, Achievements.ApplyDt, "
        "Achievements.AchDate from Achievements inner join GroupDtls on "
        "Achievements.Group_Code = GroupDtls.Group_Code "
        "where Achievements.Gradation=? and Achievements.Status='A'",
        {cmbGrade.text()});
    g.FillFlexGrid(*g.gRs1, grdAchDtls);
    g.gRs1->close();
}

void frmAchPass::cmdSave_Click() {
    months = 0;
    if (g.CheckBlank(*this) == -1) return;
    // A typed text without " = " and a code, or a code of no group, names no group to pass.
    strGrpCd = registers::Split(cmbGrpDtls.text(), '=');
    // "Group A = 12" splits into "Group A " and " 12", and trimming gives "12". With fewer than
    // two pieces the code stays empty and the formation look-up is skipped.
    const std::string group = strGrpCd.size() >= 2 ? Trim(strGrpCd[1]) : std::string();
    const auto formed = group.empty() ? std::nullopt : formationDate(*this, group);
    if (!formed) {
        msgBox("Select Value", vbCritical, "");
        return;
    }
    const std::string grade = cmbGrade.text();
    const regional::DateTime passed = dtpAchDt.date().dateOnly();
    // Without a formation date months stays 0, so a grade that requires one month or more is
    // refused.
    if (formed->type() == db::Type::Date) months = monthsBetween(formed->toDate(), passed);
    // A grade for which monthsFor gives nothing has no age limit. Where 6 months are needed, 6
    // pass and 5 are refused.
    if (const auto need = monthsFor(grade); need && months < *need) {
        msgBox("The Criteria is not matching for " + grade, vbCritical, "Gradation");
        return;
    }

    const SaveOutcome outcome = guardedSave(*this, [&]() -> std::optional<Refusal> {
        // The group's row of the grade, pending or already passed (a new date overwrites).
        g.gRs2 = g.gConnection->openRecordset(
            "Select * from Achievements where Group_Code=? and Gradation=?", {group, grade},
            db::Cursor::Static, db::Lock::Optimistic);
        if (g.gRs2->eof()) {
            g.gRs2->close();
            return Refusal{"No application of this group for this grade", vbCritical,
                           "Achievement"};
        }
        const db::Value applyDt = (*g.gRs2)["ApplyDt"];
        // A pass on the day of the application is accepted, and a row without an apply date is not
        // compared. The recordset is closed before the refusal is returned.
        if (applyDt.type() == db::Type::Date && passed < applyDt.toDate().dateOnly()) {
            g.gRs2->close();
            return Refusal{"Achievement Date must be greater then Apply Date", vbCritical,
                           "Wrong Achievement Date"};
        }
        // Date and status change in one update, so a row never gets Status "A" here without its
        // pass date.
        g.gRs2->set("AchDate", passed);
        g.gRs2->set("Status", "A");
        g.gRs2->update();
        g.gRs2->close();
        return std::nullopt;
    });
    if (outcome == SaveOutcome::Saved) g.ClearForm(*this);
}

}  // namespace velk::accounts
