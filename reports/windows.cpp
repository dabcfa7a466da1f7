#include "core/window.h"
#include "reports/individual/frmrptIndGrpDtls.h"

namespace velk::reports {

// Each window of this subsystem is registered here: app.registerWindow<frmX>("frmX");
void registerWindows(ui::Application& app) {
    app.registerWindow<frmrptIndGrpDtls>("frmrptIndGrpDtls");
}

}  // namespace velk::reports
