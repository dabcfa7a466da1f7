// The activity report window: per chosen group one row of tmpActDtls for each of its
// activities, with the activity register's current area, name and sector, shown through
// rptIndActDtls.
#pragma once

#include "reports/ReportWindow.h"

namespace velk::reports {

class frmrptIndAct : public ReportWindow {
public:
    explicit frmrptIndAct(ui::Application& app);

private:
    void AddGroupRows(db::Recordset& grp, const GroupPlace& place) override;
};

}  // namespace velk::reports
