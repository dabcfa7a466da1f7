#include "core/window.h"
#include "reports/consolidated/frmrptGrpDtls.h"
#include "reports/consolidated/frmrptSav.h"
#include "reports/individual/frmrptIndGrpDtls.h"
#include "reports/search/frmReportSearch.h"
#include "reports/search/frmSearchResult.h"

namespace velk::reports {

// Each window of this subsystem is registered here: app.registerWindow<frmX>("frmX");
void registerWindows(ui::Application& app) {
    app.registerWindow<frmrptIndGrpDtls>("frmrptIndGrpDtls");
    app.registerWindow<frmrptSav>("frmrptSav");
    app.registerWindow<frmrptGrpDtls>("frmrptGrpDtls");
    app.registerWindow<frmReportSearch>("frmReportSearch");
    app.registerWindow<frmSearchResult>("frmSearchResult");
}

}  // namespace velk::reports
