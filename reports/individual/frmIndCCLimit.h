// The CC limit report window: per chosen group one row of tmpCCEnhance for each CC limit
// release in the picked period, with the group's CC account, shown through rptIndCCLimit under
// the period's heading.
#pragma once

#include "reports/ReportWindow.h"

namespace velk::reports {

class frmIndCCLimit : public ReportWindow {
public:
    explicit frmIndCCLimit(ui::Application& app);

private:
    void AddGroupRows(db::Recordset& grp, const GroupPlace& place) override;
    void OwnStep() override;
};

}  // namespace velk::reports
