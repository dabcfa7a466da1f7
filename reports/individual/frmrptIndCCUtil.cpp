/*
 * Sums what a group drew and repaid on its CC loans in the picked period and writes one work row
 * for it. AddGroupRows runs a separate sum for each side and joins them with the place and account
 * columns; OwnStep puts the period in the heading.
 */
#include "reports/individual/frmrptIndCCUtil.h"

#include "reports/individual/grouped.h"
#include "reports/layouts.h"

namespace velk::reports {

frmrptIndCCUtil::frmrptIndCCUtil(ui::Application& app)
    : ReportWindow(app, {"frmrptIndCCUtil", "", ui::FormKind::Separate, 4815, "Village", true,
                         "tmoIndCCUtil", "comIndCCUtil_Grouping", "rptIndCCUtil"}) {
    left = 2340;
    top = 1935;
}

void frmrptIndCCUtil::AddGroupRows(db::Recordset& grp, const GroupPlace& place) {
    const Period period = periodOf(*dtpFrom, *dtpTo);
    const db::Value code = grp["Group_Code"];
    // The first CC account the read returns names the row; the movements of all of them count.
    const CCAccount acc = firstCCAccount(*g.gConnection, code);
    auto drawn = g.gConnection->openRecordset(
        "Select Sum(Amount) from CCTran where Group_Code = ? and TranDate between ? and ?",
        {code, period.first, period.last}, db::Cursor::ForwardOnly);
    // A Sum over no rows still returns one row, holding Null, which counts as 0 here.
    const double totalDrawn = drawn->eof() ? 0 : (*drawn)[0].toDouble();
    drawn->close();
    // Interest paid counts as repaid, with the principal.
    auto repaid = g.gConnection->openRecordset(
        "Select Sum(Prin), Sum(Intr) from LoanTran where Group_Code = ? and TranDate between ? "
        "and ? and Type = 'CCL'",
        {code, period.first, period.last}, db::Cursor::ForwardOnly);
    // With principal of 1000 and 200 and interest of 60 in the period, the sums are 1200 and 60
    // and the row shows 1260.
    const double totalRepay = repaid->eof() ? 0 : (*repaid)[0].toDouble() + (*repaid)[1].toDouble();
    repaid->close();

    WorkRow row = placeColumns(grp, place.block, place.gp, place.village, "N/M");
    row.insert(row.end(), {{"TotalDrawn", totalDrawn},
                           {"TotalRepay", totalRepay},
                           {"CCAcNo", acc.acNo},
                           {"OpeningDate", acc.opened}});
    // Added outside any loop or test, so a group without movements still gets its row, with both
    // totals at 0.
    AddRow(row);
}

void frmrptIndCCUtil::OwnStep() {
    LayoutOf(app(), design().layout).setCaption("lblDate", periodCaption(*dtpFrom, *dtpTo));
}

}  // namespace velk::reports
