// The group details report window: per chosen group one row of tmpGroupDtls with its location
// names, formation data, membership and savings account, shown through rptIndGrpDtls.
#pragma once

#include "reports/ReportWindow.h"

namespace velk::reports {

class frmrptIndGrpDtls : public ReportWindow {
public:
    explicit frmrptIndGrpDtls(ui::Application& app);

private:
    void BeginFill() override;
    void AddGroupRows(db::Recordset& grp, const GroupPlace& place) override;
    LookUp savAcNo_, savAcDt_;  // each group's first savings account: its number and date
};

}  // namespace velk::reports
