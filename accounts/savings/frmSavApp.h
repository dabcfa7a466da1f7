// Opening of Bank Account: a group's savings, CC and project-fund accounts (SavApp). A new
// number opens an account with balance 0; an existing one may change its branch while no
// savings movement is recorded on it. A CC account needs a passed Grade-I.
#pragma once

#include <string>

#include "core/window.h"

namespace velk::accounts {

class frmSavApp : public Window {
public:
    explicit frmSavApp(ui::Application& app);

    ui::Frame Frame1{this, "Frame1", "Type of Account"};
    ui::OptionButton optSav{this, "optSav", "Savings"};
    ui::OptionButton optCC{this, "optCC", "CC"};
    ui::OptionButton optProjFund{this, "optProjFund", "Project Fund"};
    ui::Frame Frame5{this, "Frame5"};
    ui::Label Label1{this, "Label1", "Group Code"};
    ui::Label Label2{this, "Label2", "AC No"};
    ui::Label Label3{this, "Label3", "Bank Name"};
    ui::Label Label4{this, "Label4", "Branch Name"};
    ui::Label Label5{this, "Label5", "Opening Date"};
    ui::Label Label6{this, "Label6", "Balance"};
    // The boxes in the order of the blank check: number, group, branch, bank, balance.
    ui::TextBox txtSavAcNo{this, "txtSavAcNo"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label lblGrpName{this, "lblGrpName"};
    ui::ComboBox cmbSBranch{this, "cmbSBranch"};
    ui::ComboBox cmbSBankName{this, "cmbSBankName"};
    ui::DatePicker dtpSDt{this, "dtpSDt"};
    ui::TextBox txtSBal{this, "txtSBal", "0"};
    ui::CommandButton cmdSave{this, "cmdSave"};

private:
    void Form_Load();
    void FillCombos();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void cmbSBankName_LostFocus();
    void txtSavAcNo_LostFocus();
    void cmdSave_Click();

    // "SAV", "CC" or "PF" by the selected option; empty when none is.
    std::string typeValue() const;
};

}  // namespace velk::accounts
