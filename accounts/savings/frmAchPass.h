// Gradation Passed: a pending application passes (AchDate written, Status "A") when the group
// is old enough for the grade and the pass date is not before the application; the grid
// lists the groups that have passed the chosen grade.
#pragma once

#include <string>
#include <vector>

#include "core/window.h"

namespace velk::accounts {

class frmAchPass : public Window {
public:
    explicit frmAchPass(ui::Application& app);

    ui::Label Label1{this, "Label1", "Group Code"};
    ui::Label Label2{this, "Label2", "Gradation"};
    ui::Label Label3{this, "Label3", " Ach Date"};
    ui::ComboBox cmbGrpDtls{this, "cmbGrpDtls"};
    ui::ComboBox cmbGrade{this, "cmbGrade", ui::ComboStyle::DropdownList};
    ui::DatePicker dtpAchDt{this, "dtpAchDt"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame1{this, "Frame1", " Details"};
    ui::Grid grdAchDtls{this, "grdAchDtls"};

    int months = 0;                    // months since formation, computed by the last save
    std::vector<std::string> strGrpCd;  // the group list's text split at "=" by the last save

private:
    void Form_Load();
    void cmbGrade_LostFocus();
    void cmdSave_Click();
};

}  // namespace velk::accounts
