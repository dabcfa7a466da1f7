// The loan repayment report window: per chosen group one row of tmpIndLoanRepay with how much
// of its loans it has paid back, shown through rptIndLoanRepay.
#pragma once

#include "reports/ReportWindow.h"

namespace velk::reports {

class frmIndLoanRepay : public ReportWindow {
public:
    explicit frmIndLoanRepay(ui::Application& app);

private:
    void AddGroupRows(db::Recordset& grp, const GroupPlace& place) override;
};

}  // namespace velk::reports
