/*
 * Builds the main frame and turns menu clicks into the opening of windows that are known here by
 * name alone. The constructor lays out the frame and status bar, hides part of the menu and binds
 * the clicks; most handlers then pass a fixed name to showWindow, which gets the form from
 * windowNamed and shows it. The handlers whose target reads its caption as a mode write that
 * caption as well. The forms are held by the application object, so no handler keeps a pointer
 * between clicks, and the group register's mode travels through the shared g.
 */
#include "core/mdiVELK.h"

namespace velk {

mdiVELK::mdiVELK(ui::Application& app) : Window(app, "mdiVELK", ui::FormKind::MdiFrame) {
    caption = "Tarvelon";
    windowState = ui::WindowState::Maximized;
    // The status bar is placed against these two figures: its top 6780 plus its height 375 gives
    // 7155, and its width is the same 10845. A change to the frame's size has to be carried over
    // to the bar.
    width = 10845;
    height = 7155;
    // No back colour of its own: the workspace takes the system's application-workspace colour.

    StatusBar1.at(0, 6780, 10845, 375);
    StatusBar1.font = {"Bookman Old Style", 9};
    // Panels are listed from left to right. The Text panel starts empty, since the constructor has
    // no user name to put there.
    StatusBar1.panels = {{ui::PanelStyle::Date, "", 1880},
                         {ui::PanelStyle::Time, "", 1880},
                         {ui::PanelStyle::Text, "", 5000},
                         {ui::PanelStyle::Caps, "CAPS", 1800},
                         {ui::PanelStyle::Num, "NUM", 1880}};

    // Hiding a parent is enough to withdraw its whole branch: mnuFund takes mnuRF, mnuCC,
    // mnuCCDrawn and CCRepaid with it, though none of those four is listed.
    for (ui::MenuItem* item :
         {&mnuStatus, &mnuCCApp, &mnuDepCC, &mnuDrawnCC,
          &mnuCCLimit, &mmnuLoan, &mnuFund, &mnuNGORecPay, &mnuDataSync,
          &mnuProjGenInf, &mnuCons, &mnuGradstat, &mnuDRDCwise, &mnuCustomRep})
        item->visible = false;

    // Hidden items are bound too, mnuStatus and mnuCCLimit among them, so taking an item off the
    // list above makes it work without a change here. An item missing from these lines does
    // nothing when clicked, even if it is visible.
    bind(mnuDistrict.Click, &mdiVELK::mnuDistrict_Click);
    bind(mnuBlock.Click, &mdiVELK::mnuBlock_Click);
    bind(mnuGramPanchayat.Click, &mdiVELK::mnuGramPanchayat_Click);
    bind(mnuVillage.Click, &mdiVELK::mnuVillage_Click);
    bind(mnubankMast.Click, &mdiVELK::mnubankMast_Click);
    bind(mnuBanks.Click, &mdiVELK::mnuBanks_Click);
    bind(mnuNGO.Click, &mdiVELK::mnuNGO_Click);
    bind(mnuStatus.Click, &mdiVELK::mnuStatus_Click);
    bind(mnuActMast.Click, &mdiVELK::mnuActMast_Click);
    bind(mnuGrpDtls.Click, &mdiVELK::mnuGrpDtls_Click);
    bind(mnuSavApp.Click, &mdiVELK::mnuSavApp_Click);
    bind(mnuSavDep.Click, &mdiVELK::mnuSavDep_Click);
    bind(mnuDepCC.Click, &mdiVELK::mnuDepCC_Click);
    bind(mnuCCLimit.Click, &mdiVELK::mnuCCLimit_Click);
    bind(mnuCCCap.Click, &mdiVELK::mnuCCCap_Click);
    bind(mnuLoanTaken.Click, &mdiVELK::mnuLoanTaken_Click);
    bind(mnuLoanPay.Click, &mdiVELK::mnuLoanPay_Click);
    bind(mnuRF.Click, &mdiVELK::mnuRF_Click);
    bind(mnuCCDrawn.Click, &mdiVELK::mnuCCDrawn_Click);
    bind(CCRepaid.Click, &mdiVELK::CCRepaid_Click);
    bind(mnuTranDtls.Click, &mdiVELK::mnuTranDtls_Click);
    bind(mnuAchApply.Click, &mdiVELK::mnuAchApply_Click);
    bind(mnuAchPass.Click, &mdiVELK::mnuAchPass_Click);
    bind(mnuProjDtls.Click, &mdiVELK::mnuProjDtls_Click);
    bind(mnuActivity.Click, &mdiVELK::mnuActivity_Click);
    bind(mnuGenIncome.Click, &mdiVELK::mnuGenIncome_Click);
    bind(mnuNGOBill.Click, &mdiVELK::mnuNGOBill_Click);
    bind(mnuNGOPay.Click, &mdiVELK::mnuNGOPay_Click);
    bind(mnuDataSync.Click, &mdiVELK::mnuDataSync_Click);
    bind(mnuIndGrpDtls.Click, &mdiVELK::mnuIndGrpDtls_Click);
    bind(mnuIndTraining.Click, &mdiVELK::mnuIndTraining_Click);
    bind(mnuIndAct.Click, &mdiVELK::mnuIndAct_Click);
    bind(mnuIndGrad.Click, &mdiVELK::mnuIndGrad_Click);
    bind(mnuCCGenInf.Click, &mdiVELK::mnuCCGenInf_Click);
    bind(mnuCCUtil.Click, &mdiVELK::mnuCCUtil_Click);
    bind(mnuIndCCLimit.Click, &mdiVELK::mnuIndCCLimit_Click);
    bind(mnuIndProjLoanDtls.Click, &mdiVELK::mnuIndProjLoanDtls_Click);
    bind(mnuIndLoanRepay.Click, &mdiVELK::mnuIndLoanRepay_Click);
    bind(mnuDBGPwise.Click, &mdiVELK::mnuDBGPwise_Click);
    bind(mnuSavings.Click, &mdiVELK::mnuSavings_Click);
    bind(mnuCustomRep.Click, &mdiVELK::mnuCustomRep_Click);
    bind(mnuUserAdmin.Click, &mdiVELK::mnuUserAdmin_Click);
    bind(mnuExit.Click, &mdiVELK::mnuExit_Click);
}

// A window that closed itself while loading is not there to be shown.
ui::Form* mdiVELK::windowNamed(std::string_view name) {
    // This test comes first because form() creates what it is asked for, and a name that is not
    // registered has nothing to create.
    if (!app().isRegistered(name)) return nullptr;
    ui::Form& f = app().form(name);
    // The load may already have ended in an unload, so the state is read after form() returns. The
    // pointer is borrowed from the application and is meant for immediate use.
    return f.unloaded() ? nullptr : &f;
}

// A null result is passed over without a message, so a misspelt name in a handler shows up as a
// menu item that does nothing.
void mdiVELK::showWindow(std::string_view name) {
    if (auto* f = windowNamed(name)) f->show();
}

// Writing the caption of a window that is not open creates and loads it, and an MDI child
// comes up as it loads; an open window only takes the new caption.
void mdiVELK::writeCaption(std::string_view name, const std::string& text) {
    // This has to be read before windowNamed runs, because that call creates the window and find
    // would then report it as open every time.
    const bool wasOpen = app().find(name) != nullptr;
    if (auto* f = windowNamed(name)) {
        f->caption = text;
        // A window that was already open gets the new caption but is not shown again, so it keeps
        // its place among the others.
        if (!wasOpen) f->show();
    }
}

// Group register: the picker offers every group; both warnings come every time.
void mdiVELK::mnuGrpDtls_Click() {
    // The mode is set before showWindow because the form may load inside that call; set
    // afterwards, it would come too late for anything read during loading.
    g.strGrpPopMode = "";
    g.strGrpPopMode = "All";
    // Both boxes come before the window is opened, so the user has answered them by the time the
    // register appears.
    msgBox("Red fields are mandatory, if there is no data related to mandatory fields then \r\n"
           " mention N/M for character values and 0 for numerical values",
           vbCritical + vbOKOnly, "WARNING!!!");
    msgBox("Select the data from the list where list is available; Don't write any character or "
           "number  \r\n where list is available ",
           vbCritical + vbOKOnly, "WARNING!!!");
    showWindow("frmGroupDtls");
}

// The CC fund window takes its caption as the kind of transaction it records.
void mdiVELK::mnuCCDrawn_Click() {
    // The text is a mode as well as a title, so rewording or translating it changes what the
    // window takes itself to be recording.
    writeCaption("frmCCFund", "Drawn");
}

void mdiVELK::CCRepaid_Click() {
    // Names the same window as the Drawn command: if that one is still open, it is switched over
    // to Repaid and no second window appears.
    writeCaption("frmCCFund", "Repaid");
}

// The project window records its caption as the activity of a sanction.
void mdiVELK::mnuProjDtls_Click() {
    if (auto* f = windowNamed("frmProjTran")) {
        // The caption must be written before showModal, which does not return until the window is
        // closed. That modal call is also why this handler does not go through writeCaption, which
        // uses the ordinary show.
        f->caption = "Project";
        f->showModal();
    }
}

void mdiVELK::mnuExit_Click() {
    // Unloads the frame itself, where the other handlers act on another window.
    unload();
}

void mdiVELK::mnuDistrict_Click() {
    showWindow("frmDistrict");
}

void mdiVELK::mnuBlock_Click() {
    showWindow("frmBlock");
}

void mdiVELK::mnuGramPanchayat_Click() {
    showWindow("frmGP");
}

void mdiVELK::mnuVillage_Click() {
    showWindow("frmVillage");
}

void mdiVELK::mnubankMast_Click() {
    showWindow("frmBankMaster");
}

void mdiVELK::mnuBanks_Click() {
    showWindow("frmBank");
}

void mdiVELK::mnuNGO_Click() {
    showWindow("frmNGO");
}

void mdiVELK::mnuStatus_Click() {
    showWindow("frmStatus");
}

void mdiVELK::mnuActMast_Click() {
    showWindow("frmActivityMaster");
}

void mdiVELK::mnuSavApp_Click() {
    showWindow("frmSavApp");
}

void mdiVELK::mnuSavDep_Click() {
    showWindow("frmSavTran");
}

// The window name does not follow from the item here: the entry captioned "Repaid to CC" opens
// frmCCApp, while mnuCCApp has no handler.
void mdiVELK::mnuDepCC_Click() {
    showWindow("frmCCApp");
}

void mdiVELK::mnuCCLimit_Click() {
    showWindow("frmCCEnhancement");
}

void mdiVELK::mnuCCCap_Click() {
    showWindow("frmCCCapture");
}

void mdiVELK::mnuLoanTaken_Click() {
    showWindow("frmLoanRec");
}

void mdiVELK::mnuLoanPay_Click() {
    showWindow("frmLoanPay");
}

void mdiVELK::mnuRF_Click() {
    showWindow("frmFund");
}

void mdiVELK::mnuTranDtls_Click() {
    showWindow("frmTraining");
}

void mdiVELK::mnuAchApply_Click() {
    showWindow("frmAchievement");
}

void mdiVELK::mnuAchPass_Click() {
    showWindow("frmAchPass");
}

void mdiVELK::mnuActivity_Click() {
    showWindow("frmActivity");
}

void mdiVELK::mnuGenIncome_Click() {
    showWindow("frmGroupIncome");
}

void mdiVELK::mnuNGOBill_Click() {
    showWindow("frmClaimBill1");
}

void mdiVELK::mnuNGOPay_Click() {
    showWindow("frmNGOPay");
}

void mdiVELK::mnuDataSync_Click() {
    showWindow("frmDataSync");
}

void mdiVELK::mnuIndGrpDtls_Click() {
    showWindow("frmrptIndGrpDtls");
}

void mdiVELK::mnuIndTraining_Click() {
    showWindow("frmrptIndTrn");
}

void mdiVELK::mnuIndAct_Click() {
    showWindow("frmrptIndAct");
}

void mdiVELK::mnuIndGrad_Click() {
    showWindow("frmrptIndGrad");
}

void mdiVELK::mnuCCGenInf_Click() {
    showWindow("frmrptIndCCGenInf");
}

void mdiVELK::mnuCCUtil_Click() {
    showWindow("frmrptIndCCUtil");
}

// The name has no "rpt" in it, unlike most of the individual reports around it, and
// mnuIndLoanRepay is the same; the string must match the registered name exactly.
void mdiVELK::mnuIndCCLimit_Click() {
    showWindow("frmIndCCLimit");
}

void mdiVELK::mnuIndProjLoanDtls_Click() {
    showWindow("frmrptIndLoanDtls");
}

void mdiVELK::mnuIndLoanRepay_Click() {
    showWindow("frmIndLoanRepay");
}

// Differs from the individual report frmrptIndGrpDtls only by the missing "Ind", so the two names
// are easily swapped.
void mdiVELK::mnuDBGPwise_Click() {
    showWindow("frmrptGrpDtls");
}

void mdiVELK::mnuSavings_Click() {
    showWindow("frmrptSav");
}

void mdiVELK::mnuCustomRep_Click() {
    showWindow("frmReportSearch");
}

void mdiVELK::mnuUserAdmin_Click() {
    showWindow("frmUserAdmin");
}

}  // namespace velk
