// The activity master: the activities groups can take up, with their area and sector.
#pragma once

#include "core/window.h"

namespace velk::registers {

class frmActivityMaster : public Window {
public:
    explicit frmActivityMaster(ui::Application& app);

    ui::Frame Frame1{this, "Frame1", "Activity Details"};
    ui::OptionButton optNew{this, "optNew", "New "};
    ui::OptionButton optExt{this, "optExt", "Edit"};
    ui::Label Label1{this, "Label1", "Sector"};
    ui::Label Label2{this, "Label2", "Area of Activities"};
    ui::Label Label3{this, "Label3", "Activity Name"};
    ui::Label Label4{this, "Label4", "Act Code"};
    // The fields in the order the blank check visits them.
    ui::ComboBox cmbActivity{this, "cmbActivity"};
    ui::TextBox txtActCode{this, "txtActCode"};
    ui::TextBox txtActivityName{this, "txtActivityName"};
    ui::ComboBox cmbSector{this, "cmbSector", ui::ComboStyle::DropdownList};
    ui::CommandButton cmdSave{this, "cmdSave", "Save"};
    ui::Frame Frame2{this, "Frame2", " Details"};
    ui::Grid grdActDtls{this, "grdActDtls"};

private:
    void Form_Load();
    void grdActDtls_Click();
    void cmdSave_Click();
    void FillGrid();
};

}  // namespace velk::registers
