// Capturing in Savings: deposits into a group's savings account, lendings out of it and
// repayments of lendings, each a SavTran row carrying the running balance, which the same save
// writes into the account's AcBal.
#pragma once

#include <optional>
#include <string>

#include "accounts/savings/window_support.h"
#include "core/window.h"

namespace velk::accounts {

class frmSavTran : public Window {
public:
    explicit frmSavTran(ui::Application& app);

    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton optDep{this, "optDep", "Deposit"};
    ui::OptionButton optWith{this, "optWith", "Lending"};
    ui::OptionButton optRepay{this, "optRepay", "Repay"};
    ui::Label Label1{this, "Label1", "Group Code"};
    ui::Label Label2{this, "Label2", "Saving Ac No"};
    ui::Label Label3{this, "Label3", "Amt"};
    ui::Label Label4{this, "Label4", " Date"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label lblGrpName{this, "lblGrpName"};
    ui::ComboBox cmbSavAcNo{this, "cmbSavAcNo"};
    ui::TextBox txtAmt{this, "txtAmt"};
    ui::DatePicker dtpTranDt{this, "dtpTranDt"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame3{this, "Frame3", "Transaction Details"};
    ui::Grid grdSavTranDtls{this, "grdSavTranDtls"};

private:
    void Form_Load();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void txtGrpCode_LostFocus();
    void cmbSavAcNo_LostFocus();
    void cmdSave_Click();

    // The checks that read the account and the group's movements, then the writes; a refusal
    // when one check fails. Runs inside the save's transaction.
    struct Movement {
        std::string group, number;
        double amount = 0;
        regional::DateTime date;
    };
    std::optional<Refusal> book(const Movement& m, double& newBalance);
};

}  // namespace velk::accounts
