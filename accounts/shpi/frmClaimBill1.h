// Claim Bill: an SHPI's bill for the groups it has promoted. New mode adds lines (group and
// amount), totals them and saves one Bill row under a new memo number (the bill date as
// yyyymmdd and the next serial of that date) with its BillDetails lines; Existing mode shows
// the lines of a bill picked by its memo number.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "accounts/savings/window_support.h"
#include "core/window.h"
#include "registers/HasNGOCode.h"

namespace velk::accounts {

class frmClaimBill1 : public Window, public registers::HasNGOCode {
public:
    explicit frmClaimBill1(ui::Application& app);

    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton optNew{this, "optNew", "New Bill"};
    ui::OptionButton optExt{this, "optExt", "Exising Bill"};
    ui::Label Label1{this, "Label1", " Date"};
    ui::DatePicker dtpBillDt{this, "dtpBillDt"};
    ui::Label Label2{this, "Label2", "Memo No"};
    ui::TextBox txtMemoNo{this, "txtMemoNo"};
    ui::CommandButton cmdFind{this, "cmdFind"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Label Label3{this, "Label3", "SHPI"};
    ui::ComboBox cmbNGO{this, "cmbNGO"};
    ui::Frame Frame2{this, "Frame2"};
    ui::Label Label4{this, "Label4", "Group Code"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label Label5{this, "Label5", "Amount"};
    ui::TextBox txtAmount{this, "txtAmount"};
    ui::CommandButton cmdAdd{this, "cmdAdd"};
    ui::Grid grdBillDtls{this, "grdBillDtls"};
    ui::Label Label6{this, "Label6", "TOTAL"};
    ui::TextBox txttot{this, "txttot"};

    // The SHPI list's text split at "=", taken each time the list loses the focus; element 1
    // is the chosen SHPI's NGO_Code. The group picker reads it in bill mode.
    std::vector<std::string> strNGOCd() const override { return strNGOCd_; }
    // The memo number the last save built.
    std::string strMemoNo;

private:
    void Form_Load();
    void optNew_Click();
    void optExt_Click();
    void cmbNGO_LostFocus();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void cmdAdd_Click();
    void grdBillDtls_KeyDown(int& KeyCode, int Shift);
    void txtMemoNo_KeyDown(int& KeyCode, int Shift);
    void cmdFind_Click();
    void cmdSave_Click();

    void NextMemoNo();
    void CalcTotal();
    // The chosen SHPI's code; nothing before the list has been left with "name=code".
    std::optional<std::string> shpiCode() const;
    void emptyGrid();

    std::vector<std::string> strNGOCd_;
    int lineCounter_ = 1;  // the grid row of the last line
    long long serial_ = 0;  // the serial of the memo number being built
};

}  // namespace velk::accounts
