#include "accounts/savings/frmAchPass.h"
#include "accounts/savings/frmAchievement.h"
#include "accounts/savings/frmGroupIncome.h"
#include "accounts/savings/frmSavApp.h"
#include "accounts/savings/frmSavTran.h"
#include "core/window.h"

namespace velk::accounts {

// Each window of this subsystem is registered here: app.registerWindow<frmX>("frmX");
void registerWindows(ui::Application& app) {
    app.registerWindow<frmSavApp>("frmSavApp");
    app.registerWindow<frmSavTran>("frmSavTran");
    app.registerWindow<frmAchievement>("frmAchievement");
    app.registerWindow<frmAchPass>("frmAchPass");
    app.registerWindow<frmGroupIncome>("frmGroupIncome");
}

}  // namespace velk::accounts
