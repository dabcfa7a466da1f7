/*
 * Makes the register windows known to the application by name. The class and the string are given
 * separately and the compiler does not compare them, so they have to be kept equal by hand. A new
 * window needs both its include and its own line in registerWindows.
 */
#include "core/window.h"
#include "registers/frmGroupDtls.h"
#include "registers/frmGroupPop.h"
#include "registers/frmActivityMaster.h"
#include "registers/frmBlock.h"
#include "registers/frmDistrict.h"
#include "registers/frmGP.h"
#include "registers/frmVillage.h"
#include "registers/frmBank.h"
#include "registers/frmBankMaster.h"
#include "registers/frmNGO.h"
#include "registers/frmStatus.h"

namespace velk::registers {

// Each window of this subsystem is registered here: app.registerWindow<frmX>("frmX");
void registerWindows(ui::Application& app) {
    (void)app;
    app.registerWindow<frmGroupDtls>("frmGroupDtls");
    app.registerWindow<frmGroupPop>("frmGroupPop");
    app.registerWindow<frmDistrict>("frmDistrict");
    app.registerWindow<frmBlock>("frmBlock");
    app.registerWindow<frmGP>("frmGP");
    app.registerWindow<frmVillage>("frmVillage");
    app.registerWindow<frmBankMaster>("frmBankMaster");
    app.registerWindow<frmBank>("frmBank");
    app.registerWindow<frmNGO>("frmNGO");
    // The same name that frmStatus passes to its Window base.
    app.registerWindow<frmStatus>("frmStatus");
    app.registerWindow<frmActivityMaster>("frmActivityMaster");
}

}  // namespace velk::registers
