// SHPI Payment: payments received against a claim bill, each a RecBill row that lowers the
// bill's DueAmount; Print puts the memo's payments of the pay date into rptPrinBill and shows
// them in the bill report rptBill.
#pragma once

#include "core/window.h"

namespace velk::accounts {

class frmNGOPay : public Window {
public:
    explicit frmNGOPay(ui::Application& app);

    ui::Label Label1{this, "Label1", "Memo No"};
    ui::TextBox txtMemoNo{this, "txtMemoNo"};
    ui::Label Label2{this, "Label2", "Due Amount"};
    ui::TextBox txtDueAmt{this, "txtDueAmt"};
    ui::Label Label3{this, "Label3", "Pay Date"};
    ui::DatePicker dtpPayDt{this, "dtpPayDt"};
    ui::Label Label4{this, "Label4", "Pay Amount"};
    ui::TextBox txtPayAmt{this, "txtPayAmt"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::Frame Frame1{this, "Frame1", "Payment Details"};
    ui::Grid grdPayDtls{this, "grdPayDtls"};

private:
    void Form_Load();
    void txtMemoNo_KeyDown(int& KeyCode, int Shift);
    void txtMemoNo_LostFocus();
    void txtPayAmt_Validate(bool& Cancel);
    void cmdSave_Click();
    void cmdPrint_Click();

    void FillGrid();
    // The pay amount compared with the due box, both read by their leading numbers.
    bool payTooLarge() const;

    double dblNewDue_ = 0;  // the due amount the last save left
};

}  // namespace velk::accounts
