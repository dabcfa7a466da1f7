// CC capturing: a group's CC account through its three steps, one tab page each: limit
// releases (DRDC share and bank loan put into the account), drawals against the released
// limit, and repayments of the CC loan as principal and interest.
#pragma once

#include <memory>
#include <string>

#include "core/window.h"
#include "platform/db/transaction.h"

namespace velk::accounts {

class frmCCCapture : public Window {
public:
    explicit frmCCCapture(ui::Application& app);

    // Definition order is the blank check's: the code box, the account list, then each page's
    // boxes.
    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{this, "Label1", "Group Code"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label lblGrpName{this, "lblGrpName"};
    ui::Label Label2{this, "Label2", "CC Ac No"};
    ui::ComboBox cmbSavAcNo{this, "cmbSavAcNo"};
    ui::TabControl SSTab1{this, "SSTab1", {"Released", "Withdrawn", "Repayment"}};

    // Page "Released".
    ui::Frame Frame2{this, "Frame2"};
    ui::Label Label3{this, "Label3", " Date"};
    ui::DatePicker dtpTranDt{this, "dtpTranDt"};
    ui::Label Label4{this, "Label4", "DRDC "};
    ui::TextBox txtDRDCSh{this, "txtDRDCSh"};
    ui::Label Label5{this, "Label5", "Bank "};
    ui::TextBox txtBankLoan{this, "txtBankLoan"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame3{this, "Frame3", "Transaction Details"};
    ui::Grid grdCCEnhancementDtls{this, "grdCCEnhancementDtls"};

    // Page "Withdrawn".
    ui::Frame Frame5{this, "Frame5"};
    ui::Label Label6{this, "Label6", " Date"};
    ui::DatePicker dtpDraw{this, "dtpDraw"};
    ui::Label Label7{this, "Label7", "Amt"};
    ui::TextBox txtDrawAmt{this, "txtDrawAmt"};
    ui::Label Label8{this, "Label8", "Dist. Mem"};
    ui::TextBox txtMem{this, "txtMem"};
    ui::CommandButton cmdDraw{this, "cmdDraw"};
    ui::Frame Frame4{this, "Frame4", "Transaction Details"};
    ui::Grid grdSavTranDtls{this, "grdSavTranDtls"};

    // Page "Repayment".
    ui::Frame Frame6{this, "Frame6"};
    ui::Label Label9{this, "Label9", " Date"};
    ui::DatePicker dtpPay{this, "dtpPay"};
    ui::Label Label10{this, "Label10", "Prin Amt"};
    ui::TextBox txtPayAmt{this, "txtPayAmt"};
    ui::Label Label11{this, "Label11", "Int Amt"};
    ui::TextBox txtInt{this, "txtInt"};
    ui::CommandButton cmdPaySave{this, "cmdPaySave"};
    ui::Frame Frame7{this, "Frame7", "Transaction Details"};
    ui::Grid grdRepay{this, "grdRepay"};

private:
    void Form_Load();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void txtGrpCode_LostFocus();
    void FillGrid();
    void cmdSave_Click();
    void cmdDraw_Click();
    void cmdPaySave_Click();

    // The chosen CC account's row, from the date and balance tests of a release or drawal to
    // its balance update; empty (with the refusal shown) when the group has no CC account of
    // the chosen number. A refusal rolls the save's guard back before its box shows.
    std::shared_ptr<db::Recordset> openAccount(db::Transaction& tx);
    // Whether `when` is before the account's opening date (then refused, with the message).
    bool beforeOpening(const ui::DatePicker& when, db::Transaction& tx);

    std::shared_ptr<db::Recordset> rsAccount;
};

}  // namespace velk::accounts
