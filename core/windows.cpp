/*
 * Sets the application's title and registers this subsystem's form classes by name.
 */
#include "core/window.h"

#include "core/frmDataSync.h"
#include "core/frmLogin.h"
#include "core/frmProjSplash.h"
#include "core/frmSelDist.h"
#include "core/frmUserAdmin.h"
#include "core/mdiVELK.h"

namespace velk::core {

// Each window of this subsystem is registered here: app.registerWindow<frmX>("frmX");
void registerWindows(ui::Application& app) {
    app.title = "prjVELK";
    // The type and the text are separate: the compiler does not notice a misspelt name, and the
    // window is known by the text.
    app.registerWindow<frmProjSplash>("frmProjSplash");
    app.registerWindow<frmLogin>("frmLogin");
    app.registerWindow<frmSelDist>("frmSelDist");
    app.registerWindow<mdiVELK>("mdiVELK");
    app.registerWindow<frmDataSync>("frmDataSync");
    app.registerWindow<frmUserAdmin>("frmUserAdmin");
}

}  // namespace velk::core
