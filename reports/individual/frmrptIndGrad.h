// The gradation report window: per chosen group one row of tmpGrade for each of its Grade-I
// applications, with the pass date once there is one, shown through rptIndGrad.
#pragma once

#include "reports/ReportWindow.h"

namespace velk::reports {

class frmrptIndGrad : public ReportWindow {
public:
    explicit frmrptIndGrad(ui::Application& app);

private:
    void AddGroupRows(db::Recordset& grp, const GroupPlace& place) override;
};

}  // namespace velk::reports
