#include "accounts/cc/frmCCCapture.h"
#include "accounts/project/frmProjTran.h"
#include "core/window.h"

namespace velk::accounts {

// Each window of this subsystem is registered here: app.registerWindow<frmX>("frmX");
void registerWindows(ui::Application& app) {
    app.registerWindow<frmCCCapture>("frmCCCapture");
    app.registerWindow<frmProjTran>("frmProjTran");
}

}  // namespace velk::accounts
