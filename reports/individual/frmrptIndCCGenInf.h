// The CC general information report window: per chosen group one row of tmpAccDtls for each of
// its CC accounts, with the account's bank, shown through rptIndCCGenInf.
#pragma once

#include "reports/ReportWindow.h"

namespace velk::reports {

class frmrptIndCCGenInf : public ReportWindow {
public:
    explicit frmrptIndCCGenInf(ui::Application& app);

private:
    void BeginFill() override;
    void AddGroupRows(db::Recordset& grp, const GroupPlace& place) override;

    LookUp banks_;  // the bank names by their three-digit code, read once a Print
};

}  // namespace velk::reports
