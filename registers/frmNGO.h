// The SHPI register: the institutions that promote groups, under codes made of the district
// code, "SHPI" and a serial over the whole table.
#pragma once

#include <string>

#include "core/window.h"

namespace velk::registers {

class frmNGO : public Window {
public:
    explicit frmNGO(ui::Application& app);

    ui::Label Label1{this, "Label1", "SHPI Code"};
    ui::Label lblNGoCode{this, "lblNGoCode"};
    ui::Label Label2{this, "Label2", "SHPI Name"};
    ui::Label Label3{this, "Label3", "Address"};
    ui::Label Label4{this, "Label4", "Contact No"};
    ui::Label Label5{this, "Label5", "Regn. No"};
    ui::Label Label6{this, "Label6", "Contact Person"};
    ui::Label Label7{this, "Label7", "Email"};
    ui::Label Label8{this, "Label8", "District Name"};
    ui::Label Label9{this, "Label9", "Block Name"};
    // The boxes in the order the blank check visits them.
    ui::TextBox txtEmail{this, "txtEmail"};
    ui::TextBox txtContactPerson{this, "txtContactPerson"};
    ui::TextBox txtRegnNo{this, "txtRegnNo"};
    ui::TextBox txtPhNo{this, "txtPhNo"};
    ui::TextBox txtAddress{this, "txtAddress"};
    ui::TextBox txtNGOName{this, "txtNGOName"};
    ui::ComboBox cmbDistrict{this, "cmbDistrict"};
    ui::ComboBox cmbBlock{this, "cmbBlock"};
    ui::CommandButton cmdSave{this, "cmdSave", "Save"};
    ui::Grid grdNGODtls{this, "grdNGODtls"};

private:
    void Form_Load();
    void FillDistrictCombo();
    void FillGrid();
    void cmbDistrict_LostFocus();
    void grdNGODtls_Click();
    void UpperCase_KeyPress(int& KeyAscii);
    void cmdSave_Click();
    bool NextNGOCode();

    std::string strDist, strBlock;  // the list texts, split at "=" for their codes
    std::string strDistCode_, strBlockCode_;
    std::string strMode;  // "A" a new SHPI, "M" an existing one
};

}  // namespace velk::registers
