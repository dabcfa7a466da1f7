// The CC utilisation report window: per chosen group one row of tmoIndCCUtil with its first CC
// account and what it drew and repaid on its CC loan in the picked period, shown through
// rptIndCCUtil under the period's heading.
#pragma once

#include "reports/ReportWindow.h"

namespace velk::reports {

class frmrptIndCCUtil : public ReportWindow {
public:
    explicit frmrptIndCCUtil(ui::Application& app);

private:
    void AddGroupRows(db::Recordset& grp, const GroupPlace& place) override;
    void OwnStep() override;
};

}  // namespace velk::reports
