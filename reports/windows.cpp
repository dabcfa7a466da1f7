/*
 * Ties the name of each report and search window to its class, so that other code can open a
 * window by a string; the headers are included because registerWindow takes the class itself as
 * its template argument.
 */
#include "core/window.h"
#include "reports/consolidated/frmrptGrpDtls.h"
#include "reports/consolidated/frmrptSav.h"
#include "reports/individual/frmIndCCLimit.h"
#include "reports/individual/frmIndLoanRepay.h"
#include "reports/individual/frmrptIndAct.h"
#include "reports/individual/frmrptIndCCGenInf.h"
#include "reports/individual/frmrptIndCCUtil.h"
#include "reports/individual/frmrptIndGrad.h"
#include "reports/individual/frmrptIndGrpDtls.h"
#include "reports/individual/frmrptIndLoanDtls.h"
#include "reports/individual/frmrptIndTrn.h"
#include "reports/search/frmReportSearch.h"
#include "reports/search/frmSearchResult.h"

namespace velk::reports {

// Each window of this subsystem is registered here: app.registerWindow<frmX>("frmX");
void registerWindows(ui::Application& app) {
    app.registerWindow<frmrptIndGrpDtls>("frmrptIndGrpDtls");
    app.registerWindow<frmrptIndCCUtil>("frmrptIndCCUtil");
    app.registerWindow<frmIndCCLimit>("frmIndCCLimit");
    app.registerWindow<frmrptIndLoanDtls>("frmrptIndLoanDtls");
    app.registerWindow<frmIndLoanRepay>("frmIndLoanRepay");
    app.registerWindow<frmrptSav>("frmrptSav");
    app.registerWindow<frmrptGrpDtls>("frmrptGrpDtls");
    app.registerWindow<frmrptIndTrn>("frmrptIndTrn");
    app.registerWindow<frmrptIndAct>("frmrptIndAct");
    app.registerWindow<frmrptIndGrad>("frmrptIndGrad");
    app.registerWindow<frmrptIndCCGenInf>("frmrptIndCCGenInf");
    // The two search windows open each other through app().form() with exactly these strings, and
    // the search also looks for an open result window by name. Renaming either means changing
    // those calls too, and the compiler will not point them out.
    app.registerWindow<frmReportSearch>("frmReportSearch");
    app.registerWindow<frmSearchResult>("frmSearchResult");
}

}  // namespace velk::reports
