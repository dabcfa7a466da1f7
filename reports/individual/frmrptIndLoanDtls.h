// The project loan details report window: per chosen group one row of tmpIndProjDtls for each
// project started in the picked period, shown through rptIndProjDtls under the period's
// heading.
#pragma once

#include "reports/ReportWindow.h"

namespace velk::reports {

class frmrptIndLoanDtls : public ReportWindow {
public:
    explicit frmrptIndLoanDtls(ui::Application& app);

private:
    void AddGroupRows(db::Recordset& grp, const GroupPlace& place) override;
    void OwnStep() override;
};

}  // namespace velk::reports
