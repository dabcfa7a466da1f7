/*
 * Registers the accounts windows with the application, tying each class to the string by which it
 * is opened. prjVELK and velk-shot call this before they open any window, because app.form(name)
 * and app.isRegistered(name) work from these strings.
 */
#include "core/window.h"

#include "accounts/cc/frmCCApp.h"
#include "accounts/cc/frmCCCapture.h"
#include "accounts/cc/frmCCEnhancement.h"
#include "accounts/cc/frmCCFund.h"
#include "accounts/loans/frmFund.h"
#include "accounts/loans/frmLoanPay.h"
#include "accounts/loans/frmLoanRec.h"
#include "accounts/progress/frmActivity.h"
#include "accounts/progress/frmTraining.h"
#include "accounts/project/frmProjTran.h"
#include "accounts/savings/frmAchPass.h"
#include "accounts/savings/frmAchievement.h"
#include "accounts/savings/frmGroupIncome.h"
#include "accounts/savings/frmSavApp.h"
#include "accounts/savings/frmSavTran.h"
#include "accounts/shpi/frmClaimBill1.h"
#include "accounts/shpi/frmMemo.h"
#include "accounts/shpi/frmNGOPay.h"

namespace velk::accounts {

// Each window of this subsystem is registered here: app.registerWindow<frmX>("frmX");
void registerWindows(ui::Application& app) {
    // The compiler checks the class but not the string, so a misspelt name shows up only when the
    // window is asked for at run time.
    app.registerWindow<frmSavApp>("frmSavApp");
    app.registerWindow<frmSavTran>("frmSavTran");
    app.registerWindow<frmAchievement>("frmAchievement");
    app.registerWindow<frmAchPass>("frmAchPass");
    app.registerWindow<frmGroupIncome>("frmGroupIncome");
    app.registerWindow<frmCCApp>("frmCCApp");
    app.registerWindow<frmCCCapture>("frmCCCapture");
    app.registerWindow<frmCCEnhancement>("frmCCEnhancement");
    app.registerWindow<frmCCFund>("frmCCFund");
    app.registerWindow<frmLoanRec>("frmLoanRec");
    app.registerWindow<frmLoanPay>("frmLoanPay");
    app.registerWindow<frmFund>("frmFund");
    app.registerWindow<frmProjTran>("frmProjTran");
    app.registerWindow<frmTraining>("frmTraining");
    app.registerWindow<frmActivity>("frmActivity");
    app.registerWindow<frmClaimBill1>("frmClaimBill1");
    // pickMemoOnS opens the memo picker by exactly this name, so the two strings have to change
    // together.
    app.registerWindow<frmMemo>("frmMemo");
    app.registerWindow<frmNGOPay>("frmNGOPay");
}

}  // namespace velk::accounts
