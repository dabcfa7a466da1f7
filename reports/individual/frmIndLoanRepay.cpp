#include "reports/individual/frmIndLoanRepay.h"

#include "reports/individual/grouped.h"

namespace velk::reports {

frmIndLoanRepay::frmIndLoanRepay(ui::Application& app)
    : ReportWindow(app, {"frmIndLoanRepay", "About MyApp", ui::FormKind::Separate, 4845, "Mouza",
                         false, "tmpIndLoanRepay", "comIndLoanRepay_Grouping", "rptIndLoanRepay"}) {
    left = 2340;
    top = 1935;
}

void frmIndLoanRepay::AddGroupRows(db::Recordset& grp, const GroupPlace& place) {
    // Over all the group's loan accounts of either type: one amount per group, so a group with
    // project and CC loans shows what it repaid on both. No loan row: the sums are Null, 0.
    auto sums = g.gConnection->openRecordset(
        "Select Sum(LoanAmt), Sum(BalAmt) from LoanDetail where Group_Code = ?",
        {grp["Group_Code"]}, db::Cursor::ForwardOnly);
    const double paid = sums->eof() ? 0 : (*sums)[0].toDouble() - (*sums)[1].toDouble();
    sums->close();
    WorkRow row = placeColumns(grp, place.block, place.gp, place.village, "");
    row.emplace_back("Paid", paid);
    AddRow(row);
}

}  // namespace velk::reports
