#include "core/window.h"
#include "registers/frmGroupDtls.h"
#include "registers/frmGroupPop.h"
#include "registers/frmBlock.h"
#include "registers/frmDistrict.h"
#include "registers/frmGP.h"
#include "registers/frmVillage.h"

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
}

}  // namespace velk::registers
