// The training report window: per chosen group one row of tmpTrnDtls for each of its trainings,
// shown through rptIndTrn.
#pragma once

#include "reports/ReportWindow.h"

namespace velk::reports {

class frmrptIndTrn : public ReportWindow {
public:
    explicit frmrptIndTrn(ui::Application& app);

private:
    void BeginFill() override;
    void AddGroupRows(db::Recordset& grp, const GroupPlace& place) override;

    LookUp areas_;  // the training master's areas by code, read once a Print
};

}  // namespace velk::reports
