// The project window: a group's project sanctions (credited to its project-fund account and
// added to its project loan) and the installments in which it repays that loan. Its caption,
// which the menu writes, is the kind of sanction it records and lists.
#pragma once

#include <memory>
#include <string>

#include "core/window.h"

namespace velk::accounts {

class frmProjTran : public Window {
public:
    explicit frmProjTran(ui::Application& app);

    // Definition order is the blank check's: the code box, the account list, then each page's
    // boxes.
    ui::Frame Frame5{this, "Frame5"};
    ui::Label Label1{this, "Label1", "Group Code"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label lblGrpName{this, "lblGrpName"};
    ui::Label Label2{this, "Label2", "PF Ac No"};
    ui::ComboBox cmbSavAcNo{this, "cmbSavAcNo"};
    ui::TabControl SSTab1{this, "SSTab1", {"Project Details", "Loan Repayment"}};

    // Page "Project Details".
    ui::Frame Frame1{this, "Frame1", "Frame1"};
    ui::Label Label3{this, "Label3", "Start Date"};
    ui::DatePicker dtpDt{this, "dtpDt"};
    ui::Label Label4{this, "Label4", "Subsidy"};
    ui::TextBox txtSancAmt{this, "txtSancAmt"};
    ui::Label Label5{this, "Label5", "Bank Loan"};
    ui::TextBox txtBankLoan{this, "txtBankLoan"};
    ui::Label Label6{this, "Label6", "Project Name"};
    ui::TextBox txtDetails{this, "txtDetails"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame3{this, "Frame3", " Details"};
    ui::Grid grdTranProjDtls{this, "grdTranProjDtls"};

    // Page "Loan Repayment".
    ui::Frame Frame6{this, "Frame6"};
    ui::Label Label7{this, "Label7", "Prin Amt"};
    ui::TextBox txtPayAmt{this, "txtPayAmt"};
    ui::Label Label8{this, "Label8", "Int Amt"};
    ui::TextBox txtInt{this, "txtInt"};
    ui::Label Label9{this, "Label9", " Date"};
    ui::DatePicker dtpPay{this, "dtpPay"};
    ui::CommandButton cmdPaySave{this, "cmdPaySave"};
    ui::Frame Frame7{this, "Frame7", "Transaction Details"};
    ui::Grid grdRepay{this, "grdRepay"};

private:
    void Form_Load();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void txtGrpCode_LostFocus();
    void LoadGroup();
    void cmdSave_Click();
    void cmdPaySave_Click();

    // The loan row during a sanction save.
    std::shared_ptr<db::Recordset> rsLoan;
    // The loan balance during a repayment.
    double dblBal = 0;
};

}  // namespace velk::accounts
