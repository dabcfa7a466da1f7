// Grdation Apply: a group applies for a grade (an Achievements row with Status "D"); the grid
// lists the pending applications of every group. A group too young for the grade is warned
// about, not refused.
#pragma once

#include "core/window.h"

namespace velk::accounts {

class frmAchievement : public Window {
public:
    explicit frmAchievement(ui::Application& app);

    ui::Label Label1{this, "Label1", "Group Code"};
    ui::Label Label2{this, "Label2", "Gradation"};
    ui::Label Label3{this, "Label3", " App Date"};
    // The blank check asks for the grade first, then the group.
    ui::ComboBox cmbGrade{this, "cmbGrade", ui::ComboStyle::DropdownList};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label lblGrpName{this, "lblGrpName"};
    ui::DatePicker dtpAchDt{this, "dtpAchDt"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame1{this, "Frame1", " Details"};
    ui::Grid grdAchDtls{this, "grdAchDtls"};

    int months = 0;  // months since formation, computed by the last save

private:
    void Form_Load();
    void FillGrid();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void cmdSave_Click();
};

}  // namespace velk::accounts
