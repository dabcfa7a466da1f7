// Current Account Capturing (repaid to CC): an amount recorded against a group's CC account as
// a CCTran row, numbered in the account's one serial sequence; it changes no balance.
#pragma once

#include "core/window.h"

namespace velk::accounts {

class frmCCApp : public Window {
public:
    explicit frmCCApp(ui::Application& app);

    // Definition order is the order of the blank check: group, account, amount.
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{this, "Label1", "Group Code"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label lblGrpName{this, "lblGrpName"};
    ui::Label Label2{this, "Label2", "CC Ac No"};
    ui::ComboBox cmbSavAcNo{this, "cmbSavAcNo"};
    ui::Label Label3{this, "Label3", " Date"};
    ui::DatePicker dtpTranDt{this, "dtpTranDt"};
    ui::Label Label4{this, "Label4", "Amt"};
    ui::TextBox txtAmt{this, "txtAmt"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame3{this, "Frame3", "Transaction Details"};
    ui::Grid grdSavTranDtls{this, "grdSavTranDtls"};

private:
    void Form_Load();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void txtGrpCode_LostFocus();
    void cmbSavAcNo_LostFocus();
    void cmdSave_Click();
};

}  // namespace velk::accounts
