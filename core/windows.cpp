#include "core/window.h"

namespace velk::core {

// Each window of this subsystem is registered here: app.registerWindow<frmX>("frmX");
void registerWindows(ui::Application& app) {
    (void)app;
}

}  // namespace velk::core
