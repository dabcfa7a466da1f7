// Fund: the fund amounts a group receives, at most two rows per group; the limit rests on the
// save button, which leaving the group box disables for a group that has two.
#pragma once

#include "core/window.h"

namespace velk::accounts {

class frmFund : public Window {
public:
    explicit frmFund(ui::Application& app);

    // Definition order is the order of the blank check: group, then amount.
    ui::Frame Frame5{this, "Frame5", "Loan Details"};
    ui::Label Label1{this, "Label1", "Group Code"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label Label2{this, "Label2", "Tran Date"};
    ui::DatePicker dtpFundDt{this, "dtpFundDt"};
    ui::Label Label3{this, "Label3", "Amount"};
    ui::TextBox txtAmount{this, "txtAmount", "0"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame3{this, "Frame3", "Transaction Details"};
    ui::Grid grdLoanRecDtls{this, "grdLoanRecDtls"};

    // The group's Fund rows counted when the group box was last left.
    long long lngFundCount = 0;

private:
    void Form_Load();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void txtGrpCode_LostFocus();
    void cmdSave_Click();
};

}  // namespace velk::accounts
