// The main window: an MDI frame with the menu tree from which every window is opened, and the
// status bar with the date, the time, the logged-in user and the CAPS and NUM indicators.
#pragma once

#include <string>
#include <string_view>

#include "core/window.h"

namespace velk {

// The menu is a tree of data members: a top-level item gets the frame as its parent, and a lower
// one gets the address of the item above it. Opening a window from a new entry takes four steps:
// declare the item under its parent, declare a private handler, bind the two in the constructor,
// and have the handler name a registered window. Visibility is decided apart from this, in the
// constructor's list of hidden items.
class mdiVELK : public Window {
public:
    explicit mdiVELK(ui::Application& app);

    // Declared ahead of the menu, so it is constructed first; its place, font and panels are set
    // in the constructor's body.
    ui::StatusBar StatusBar1{this, "StatusBar1"};

    // The menu tree, each item under the one it belongs to. Items without a handler carry no
    // command; the hidden ones, and every item under them, are never offered.
    ui::MenuItem mnuMaster{this, "mnuMaster", "Master"};
    // The parent's address is used while this member is being built, so the parent has to be
    // declared higher up. Moving a child above its parent would hand it an object whose
    // constructor has not yet run.
    ui::MenuItem mnuDistrict{&mnuMaster, "mnuDistrict", "District"};
    ui::MenuItem mnuBlock{&mnuMaster, "mnuBlock", "Block"};
    ui::MenuItem mnuGramPanchayat{&mnuMaster, "mnuGramPanchayat", "Gram Panchayat"};
    ui::MenuItem mnuVillage{&mnuMaster, "mnuVillage", "Villages"};
    ui::MenuItem mnubankMast{&mnuMaster, "mnubankMast", "Bank master"};
    ui::MenuItem mnuBanks{&mnuMaster, "mnuBanks", "Bank Details"};
    ui::MenuItem mnuNGO{&mnuMaster, "mnuNGO", "SHPI"};
    // Hidden by the constructor although it has a handler, so the command exists but is not
    // offered.
    ui::MenuItem mnuStatus{&mnuMaster, "mnuStatus", "Status"};
    ui::MenuItem mnuActMast{&mnuMaster, "mnuActMast", "Activity"};
    ui::MenuItem mnuGroups{this, "mnuGroups", "Groups"};
    ui::MenuItem mnuGrpDtls{&mnuGroups, "mnuGrpDtls", "Details"};
    ui::MenuItem mnusav{&mnuGroups, "mnusav", "Savings Account"};
    ui::MenuItem mnuSavApp{&mnusav, "mnuSavApp", "Application"};
    ui::MenuItem mnuSavDep{&mnusav, "mnuSavDep", "Capturing in Savings"};
    ui::MenuItem mnuCCAcc{&mnuGroups, "mnuCCAcc", "CC Account"};
    ui::MenuItem mnuCCApp{&mnuCCAcc, "mnuCCApp", "Application"};
    ui::MenuItem mnuDepCC{&mnuCCAcc, "mnuDepCC", "Repaid to CC"};
    ui::MenuItem mnuDrawnCC{&mnuCCAcc, "mnuDrawnCC", "Drawn from CC"};
    ui::MenuItem mnuCCLimit{&mnuCCAcc, "mnuCCLimit", "Enhancement of CC"};
    // The one entry of the CC Account branch that stays visible, as its four siblings are all
    // hidden by the constructor.
    ui::MenuItem mnuCCCap{&mnuCCAcc, "mnuCCCap", "CC Capturing"};
    // Spelt with a double m, which keeps it apart from mnuLoan, the consolidated report entry
    // further down. The constructor hides this one, and with it Loan Taken and Loan Payment.
    ui::MenuItem mmnuLoan{&mnuGroups, "mmnuLoan", "Loan"};
    ui::MenuItem mnuLoanTaken{&mmnuLoan, "mnuLoanTaken", "Loan Taken"};
    ui::MenuItem mnuLoanPay{&mmnuLoan, "mnuLoanPay", "Loan Payment"};
    ui::MenuItem mnuFund{&mnuGroups, "mnuFund", "Fund"};
    ui::MenuItem mnuRF{&mnuFund, "mnuRF", "RF"};
    ui::MenuItem mnuCC{&mnuFund, "mnuCC", "CC"};
    // This item and CCRepaid open one and the same window and differ in the caption they write
    // into it.
    ui::MenuItem mnuCCDrawn{&mnuCC, "mnuCCDrawn", "Drawn"};
    ui::MenuItem CCRepaid{&mnuCC, "CCRepaid", "Repaid"};
    ui::MenuItem mnuTranDtls{&mnuGroups, "mnuTranDtls", "Training Details"};
    ui::MenuItem mnuAch{&mnuGroups, "mnuAch", "Achievements"};
    ui::MenuItem mnuAchApply{&mnuAch, "mnuAchApply", "Apply"};
    ui::MenuItem mnuAchPass{&mnuAch, "mnuAchPass", "Passed"};
    // Opens its window modally, so the rest of the program waits until that window is closed.
    ui::MenuItem mnuProjDtls{&mnuGroups, "mnuProjDtls", "Project Details"};
    ui::MenuItem mnuActivity{&mnuGroups, "mnuActivity", "Activity"};
    ui::MenuItem mnuGenIncome{&mnuGroups, "mnuGenIncome", "Generated Income"};
    ui::MenuItem mnuNGORecPay{this, "mnuNGORecPay", "SHPI Payment"};
    ui::MenuItem mnuNGOBill{&mnuNGORecPay, "mnuNGOBill", "Bill Submission"};
    ui::MenuItem mnuNGOPay{&mnuNGORecPay, "mnuNGOPay", "Received Payment"};
    ui::MenuItem mnuDataSync{this, "mnuDataSync", "Data Syncronization"};
    ui::MenuItem mnuReports{this, "mnuReports", "Reports"};
    ui::MenuItem mnuInd{&mnuReports, "mnuInd", "Individual"};
    ui::MenuItem mnuIndGrpDtls{&mnuInd, "mnuIndGrpDtls", "Group Details"};
    ui::MenuItem mnuIndTraining{&mnuInd, "mnuIndTraining", "training Details"};
    ui::MenuItem mnuIndAct{&mnuInd, "mnuIndAct", "Activity"};
    ui::MenuItem mnuIndGrad{&mnuInd, "mnuIndGrad", "Gradation"};
    // Spelt without the "u" of its neighbours; its children refer to it by this exact name.
    ui::MenuItem mnIndCC{&mnuInd, "mnIndCC", "CC"};
    ui::MenuItem mnuCCGenInf{&mnIndCC, "mnuCCGenInf", "Generation Information"};
    ui::MenuItem mnuCCUtil{&mnIndCC, "mnuCCUtil", "Utilization"};
    ui::MenuItem mnuIndCCLimit{&mnIndCC, "mnuIndCCLimit", "Limit"};
    ui::MenuItem mnuIndProjLoan{&mnuInd, "mnuIndProjLoan", "Project Loan"};
    ui::MenuItem mnuProjGenInf{&mnuIndProjLoan, "mnuProjGenInf", "General Information"};
    ui::MenuItem mnuIndProjLoanDtls{&mnuIndProjLoan, "mnuIndProjLoanDtls", "Details"};
    ui::MenuItem mnuIndLoanRepay{&mnuIndProjLoan, "mnuIndLoanRepay", "Repay"};
    // Hidden by the constructor, which removes the whole consolidated branch, including
    // mnuDBGPwise and mnuSavings, whose handlers are bound all the same.
    ui::MenuItem mnuCons{&mnuReports, "mnuCons", "Consolidated"};
    ui::MenuItem mnuSynopsis{&mnuCons, "mnuSynopsis", "Synopsis"};
    ui::MenuItem mnuDBGPwise{&mnuSynopsis, "mnuDBGPwise", "District/Block/GP Wise"};
    ui::MenuItem mnuBankWise{&mnuSynopsis, "mnuBankWise", "Bank Wise"};
    ui::MenuItem mnuStatuswise{&mnuSynopsis, "mnuStatuswise", "Status wise"};
    ui::MenuItem mnuGroupwise{&mnuSynopsis, "mnuGroupwise", "Group Wise"};
    ui::MenuItem mnuFinStat{&mnuCons, "mnuFinStat", "Financial Status"};
    ui::MenuItem mnuLoan{&mnuCons, "mnuLoan", "Loan"};
    ui::MenuItem mnuFunds{&mnuCons, "mnuFunds", "Fund"};
    ui::MenuItem mnuSavings{&mnuCons, "mnuSavings", "Savings"};
    ui::MenuItem mnuGradstat{&mnuReports, "mnuGradstat", "Gradation Status"};
    ui::MenuItem mnuDRDCwise{&mnuReports, "mnuDRDCwise", "DRDC Wise"};
    ui::MenuItem mnuCustomRep{&mnuReports, "mnuCustomRep", "Custom Report"};
    ui::MenuItem mnuUserAdmin{this, "mnuUserAdmin", "User Administration"};
    ui::MenuItem mnuExit{this, "mnuExit", "Exit"};

private:
    // The handlers take no arguments and are private because they are reached through the bindings
    // made in the constructor, which as a member may name them.
    void mnuDistrict_Click();
    void mnuBlock_Click();
    void mnuGramPanchayat_Click();
    void mnuVillage_Click();
    void mnubankMast_Click();
    void mnuBanks_Click();
    void mnuNGO_Click();
    void mnuStatus_Click();
    void mnuActMast_Click();
    // Does more than open a window: it sets the shared group mode and shows two warnings first.
    void mnuGrpDtls_Click();
    void mnuSavApp_Click();
    void mnuSavDep_Click();
    void mnuDepCC_Click();
    void mnuCCLimit_Click();
    void mnuCCCap_Click();
    void mnuLoanTaken_Click();
    void mnuLoanPay_Click();
    void mnuRF_Click();
    void mnuCCDrawn_Click();
    void CCRepaid_Click();
    void mnuTranDtls_Click();
    void mnuAchApply_Click();
    void mnuAchPass_Click();
    // Bypasses both showWindow and writeCaption, since it needs a caption and a modal display
    // together.
    void mnuProjDtls_Click();
    void mnuActivity_Click();
    void mnuGenIncome_Click();
    void mnuNGOBill_Click();
    void mnuNGOPay_Click();
    void mnuDataSync_Click();
    void mnuIndGrpDtls_Click();
    void mnuIndTraining_Click();
    void mnuIndAct_Click();
    void mnuIndGrad_Click();
    void mnuCCGenInf_Click();
    void mnuCCUtil_Click();
    void mnuIndCCLimit_Click();
    void mnuIndProjLoanDtls_Click();
    void mnuIndLoanRepay_Click();
    void mnuDBGPwise_Click();
    void mnuSavings_Click();
    void mnuCustomRep_Click();
    void mnuUserAdmin_Click();
    // Unloads this frame and opens nothing.
    void mnuExit_Click();

    // Shows a window by its name; a window not built into the program yet is not offered.
    void showWindow(std::string_view name);
    // The window by its name, created and loaded on first use; nullptr when not built in or
    // when it closed itself while loading.
    ui::Form* windowNamed(std::string_view name);
    // Writes a window's caption, which that window reads as its mode.
    void writeCaption(std::string_view name, const std::string& text);
};

}  // namespace velk
