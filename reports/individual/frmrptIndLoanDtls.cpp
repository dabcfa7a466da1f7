/*
 * Turns the projects of each chosen group into work rows and prints the picked period over them.
 * AddGroupRows runs one query per group, so a group without projects in the period adds no row.
 * OwnStep reads the same two date pickers, which keeps the heading in step with the rows.
 */
#include "reports/individual/frmrptIndLoanDtls.h"

#include "reports/individual/grouped.h"
#include "reports/layouts.h"

namespace velk::reports {

frmrptIndLoanDtls::frmrptIndLoanDtls(ui::Application& app)
    : ReportWindow(app, {"frmrptIndLoanDtls", "", ui::FormKind::Separate, 4815, "Viilage", true,
                         "tmpIndProjDtls", "comIndProj_Grouping", "rptIndProjDtls"}) {
    left = 2340;
    top = 1935;
}

void frmrptIndLoanDtls::AddGroupRows(db::Recordset& grp, const GroupPlace& place) {
    const Period period = periodOf(*dtpFrom, *dtpTo);
    // Every project of the group started in the period, whatever its activity.
    auto proj = g.gConnection->openRecordset(
        "Select Date, Details, BankLoan, Subsidy, Total from ProjTran where Group_Code = ? and "
        "Date between ? and ?",
        {grp["Group_Code"], period.first, period.last}, db::Cursor::ForwardOnly);
    // The group's columns are the same for each of its projects, so they are built once and copied
    // into each row before the project's own columns are appended.
    const WorkRow place5 = placeColumns(grp, place.block, place.gp, place.village, "");
    for (; !proj->eof(); proj->moveNext()) {
        const db::Value details = (*proj)["Details"];
        WorkRow row = place5;
        row.insert(row.end(), {{"Date", (*proj)["Date"]},
                               {"Details", details.isNull() ? db::Value("NA") : details},
                               {"BankLoan", (*proj)["BankLoan"].toDouble()},
                               {"Subsidy", (*proj)["Subsidy"].toDouble()},
                               {"Total", (*proj)["Total"].toDouble()}});  // as stored
        AddRow(row);
    }
    proj->close();
}

void frmrptIndLoanDtls::OwnStep() {
    LayoutOf(app(), design().layout).setCaption("lblDate", periodCaption(*dtpFrom, *dtpTo));
}

}  // namespace velk::reports
