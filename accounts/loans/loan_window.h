// The one design of the two loan windows, Loan Receive (frmLoanRec) and Loan Payment
// (frmLoanPay): a group's loan transaction of the window's TranType, and the group's first
// LoanDetail balance raised or lowered by its amount. They differ only in that type and sign.
// The loan windows and the fund window also share the amount rule of their saves.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/window.h"

namespace velk::accounts {

// The amount of a loan or fund save: any number, zero and negative ones included, below 10^15
// in size; anything else is refused with "Enter Amount properly" (critical icon, title
// "Wrong Amount") before anything is written.
std::optional<double> signedAmountOrRefuse(ui::Form& w, std::string_view text);

class LoanWindow : public Window {
public:
    // Definition order is the order of the blank check: group, then amount.
    ui::Frame Frame5{this, "Frame5", "Loan Details"};
    ui::Label Label1{this, "Label1", "Group Code"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label Label2{this, "Label2", "Tran Date"};
    ui::DatePicker dtpLoanDt{this, "dtpLoanDt"};
    ui::Label Label3{this, "Label3", "Amount"};
    ui::TextBox txtAmount{this, "txtAmount", "0"};
    ui::Label lblBal{this, "lblBal"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame3{this, "Frame3", "Transaction Details"};
    ui::Grid grdLoanRecDtls{this, "grdLoanRecDtls"};

    // The balance last shown in lblBal.
    double dblBal = 0;

protected:
    // sign: +1 raises the balance by the amount, -1 lowers it.
    LoanWindow(ui::Application& app, std::string name, std::string caption, int width,
               int height, std::string tranType, int sign);

private:
    void Form_Load();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void txtGrpCode_LostFocus();
    void cmdSave_Click();

    std::string tranType_;
    int sign_;
};

}  // namespace velk::accounts
