#include "accounts/progress/frmActivity.h"
#include "accounts/progress/frmTraining.h"
#include "core/window.h"

namespace velk::accounts {

// Each window of this subsystem is registered here: app.registerWindow<frmX>("frmX");
void registerWindows(ui::Application& app) {
    (void)app;
    app.registerWindow<frmTraining>("frmTraining");
    app.registerWindow<frmActivity>("frmActivity");
}

}  // namespace velk::accounts
