// CC Enhancement: a release of CC limit (a DRDC share and a bank loan) recorded for a group as
// a CCEnhancement row without an account; it adds to the group's limit and changes no balance.
#pragma once

#include "core/window.h"

namespace velk::accounts {

class frmCCEnhancement : public Window {
public:
    explicit frmCCEnhancement(ui::Application& app);

    // Definition order is the order of the blank check: bank loan, group, DRDC share.
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label4{this, "Label4", "Bank Loan"};
    ui::TextBox txtBankLoan{this, "txtBankLoan"};
    ui::Label Label1{this, "Label1", "Group Code"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label lblGrpName{this, "lblGrpName"};
    ui::Label Label2{this, "Label2", " Date"};
    ui::DatePicker dtpTranDt{this, "dtpTranDt"};
    ui::Label Label3{this, "Label3", "DRDC Sh"};
    ui::TextBox txtDRDCSh{this, "txtDRDCSh"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame3{this, "Frame3", "Transaction Details"};
    ui::Grid grdCCEnhancementDtls{this, "grdCCEnhancementDtls"};

private:
    void Form_Load();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void txtGrpCode_LostFocus();
    void FillGrid();
    void cmdSave_Click();
};

}  // namespace velk::accounts
