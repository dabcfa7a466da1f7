// Group Income: income a group has generated, one GroupIncome row per save (inserted by the
// table's column order); the grid lists the chosen group's income.
#pragma once

#include "core/window.h"

namespace velk::accounts {

class frmGroupIncome : public Window {
public:
    explicit frmGroupIncome(ui::Application& app);

    ui::Label Label1{this, "Label1", "Group Code"};
    ui::Label Label2{this, "Label2", "Tran Date"};
    ui::Label Label3{this, "Label3", "Amt"};
    ui::Label Label4{this, "Label4", "Remarks"};
    // The blank check asks for the remarks, the amount, then the group.
    ui::TextBox txtRem{this, "txtRem"};
    ui::TextBox txtAmount{this, "txtAmount", "0"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label lblGrpName{this, "lblGrpName"};
    ui::DatePicker dtpTranDt{this, "dtpTranDt"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame1{this, "Frame1", "Transaction Details"};
    ui::Grid grdIncomecDtls{this, "grdIncomecDtls"};

private:
    void Form_Load();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void txtGrpCode_LostFocus();
    void cmdSave_Click();
};

}  // namespace velk::accounts
