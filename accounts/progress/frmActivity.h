// The activities a group takes up: one ActivityDetails row per activity and date, added in New
// mode and changed in Edit mode after a click on the row in the grid.
#pragma once

#include <optional>

#include "accounts/progress/progress.h"
#include "core/window.h"

namespace velk::accounts {

class frmActivity : public Window {
public:
    explicit frmActivity(ui::Application& app);

    ui::Frame Frame5{this, "Frame5", "Activity Details"};
    ui::OptionButton optNew{this, "optNew", "New "};
    ui::OptionButton optExt{this, "optExt", "Edit"};
    ui::Label Label1{this, "Label1", "Group Code"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label lblGrpName{this, "lblGrpName"};
    ui::Label Label2{this, "Label2", "Name of the Activity"};
    ui::ComboBox cmbActivity{this, "cmbActivity", ui::ComboStyle::DropdownList};
    ui::Label Label3{this, "Label3", "Area of Activities"};
    ui::TextBox txtArea{this, "txtArea"};
    ui::Label Label4{this, "Label4", "Sector"};
    ui::TextBox txtSector{this, "txtSector"};
    ui::Label Label5{this, "Label5", " Date"};
    ui::DatePicker dtpActDt{this, "dtpActDt"};
    ui::Frame Frame1{this, "Frame1", "Member Details"};
    ui::Label Label6{this, "Label6", "Mem Rec Trn"};
    ui::TextBox txtMemRecTrn{this, "txtMemRecTrn"};
    ui::Label Label7{this, "Label7", "Mem Eng Act"};
    ui::TextBox txtMemEngAct{this, "txtMemEngAct"};
    ui::Label Label8{this, "Label8", "Mem Yet Trn"};
    ui::TextBox txtYetTrn{this, "txtYetTrn"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame3{this, "Frame3", " Details"};
    ui::Grid grdActDtls{this, "grdActDtls"};

    // The row last clicked in the grid; none after a save or a change of the group code.
    std::optional<progress::SelectedRow> intSelCode;

private:
    void Form_Load();
    void FillActivityCombo();
    void optNew_Click();
    void optExt_Click();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void txtGrpCode_Change();
    void txtGrpCode_LostFocus();
    void cmbActivity_LostFocus();
    void grdActDtls_Click();
    void cmdSave_Click();
};

}  // namespace velk::accounts
