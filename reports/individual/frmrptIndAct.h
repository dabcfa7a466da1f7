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
    void BeginFill() override;
    void AddGroupRows(db::Recordset& grp, const GroupPlace& place) override;

    LookUp areas_, names_, sectors_;  // the activity register's current texts by code
};

}  // namespace velk::reports
