/*
 * Turns each credit limit release of a group within the picked period into a work row that repeats
 * the group's place and its CC account. AddGroupRows reads the releases and hands the rows to
 * AddRow, while OwnStep writes the same two dates into the layout's heading.
 */
#include "reports/individual/frmIndCCLimit.h"

#include "reports/individual/grouped.h"
#include "reports/layouts.h"

namespace velk::reports {

frmIndCCLimit::frmIndCCLimit(ui::Application& app)
    : ReportWindow(app, {"frmIndCCLimit", "About MyApp", ui::FormKind::Separate, 4800, "Mouza",
                         true, "tmpCCEnhance", "comIndCCEnhance_Grouping", "rptIndCCLimit"}) {
    left = 2340;
    top = 1935;
}

void frmIndCCLimit::AddGroupRows(db::Recordset& grp, const GroupPlace& place) {
    const Period period = periodOf(*dtpFrom, *dtpTo);
    const db::Value code = grp["Group_Code"];
    // The account shown is the group's CC account, whatever account a release names.
    const CCAccount acc = firstCCAccount(*g.gConnection, code);
    // Between takes in both ends, so a release dated on the first or last day is listed. A group
    // with no release in the period adds no row.
    auto rel = g.gConnection->openRecordset(
        "Select Date, BankLoan, DRDCSh, Total from CCEnhancement where Group_Code = ? and Date "
        "between ? and ?",
        {code, period.first, period.last}, db::Cursor::ForwardOnly);
    // The place is the same for all of the group's releases, so it is built once and copied for
    // each row.
    const WorkRow place5 = placeColumns(grp, place.block, place.gp, place.village, "");
    for (; !rel->eof(); rel->moveNext()) {
        WorkRow row = place5;
        row.insert(row.end(), {{"Date", (*rel)["Date"]},
                               {"BankLoan", (*rel)["BankLoan"].toDouble()},
                               {"DRDCSh", (*rel)["DRDCSh"].toDouble()},
                               {"Total", (*rel)["Total"].toDouble()},  // as stored
                               {"CCAcNo", acc.acNo},
                               {"CCOpenDate", acc.opened}});
        AddRow(row);
    }
    rel->close();
}

// The heading is built from the same pickers that limit the read, so a change to one must be
// matched in the other.
void frmIndCCLimit::OwnStep() {
    LayoutOf(app(), design().layout).setCaption("lblDate", periodCaption(*dtpFrom, *dtpTo));
}

}  // namespace velk::reports
