// The CC fund window: a "Drawn" or "Repaid" movement of a group's CC fund, recorded in
// CCFundTran and added to or taken from the group's CCFund amount. The window has no caption
// of its own: the menu writes "Drawn" or "Repaid" into it, and the caption is the mode.
#pragma once

#include "core/window.h"

namespace velk::accounts {

class frmCCFund : public Window {
public:
    explicit frmCCFund(ui::Application& app);

    // Definition order is the order of the blank check: amount, then group.
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label3{this, "Label3", "Amt"};
    ui::TextBox txtAmt{this, "txtAmt"};
    ui::Label Label1{this, "Label1", "Group Code"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label lblGrpName{this, "lblGrpName"};
    ui::Label Label2{this, "Label2", " Date"};
    ui::DatePicker dtpTranDt{this, "dtpTranDt"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame3{this, "Frame3", "Transaction Details"};
    ui::Grid grdCCTranDtls{this, "grdCCTranDtls"};  // never filled

private:
    void Form_Load();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void cmdSave_Click();
};

}  // namespace velk::accounts
