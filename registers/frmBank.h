// The bank branch register: the branch of a bank at a village of the working district, under
// a code made of the location codes and the bank's code.
#pragma once

#include <string>

#include "core/window.h"

namespace velk::registers {

class frmBank : public Window {
public:
    explicit frmBank(ui::Application& app);

    ui::Label Label1{this, "Label1", "Bank Code"};
    ui::Label lblBankCode{this, "lblBankCode"};
    ui::Label Label2{this, "Label2", "Bank  Name"};
    ui::ComboBox cmbBankName{this, "cmbBankName"};
    ui::Label Label3{this, "Label3", "Branch"};
    ui::ComboBox cmbBranch{this, "cmbBranch"};
    ui::Label Label4{this, "Label4", "District Name"};
    ui::ComboBox cmbDistrict{this, "cmbDistrict"};
    ui::Label Label5{this, "Label5", "Block Name"};
    ui::ComboBox cmbBlock{this, "cmbBlock"};
    ui::Label Label6{this, "Label6", "GP Name"};
    ui::ComboBox cmbGP{this, "cmbGP"};
    ui::Label Label7{this, "Label7", "Village Name"};
    ui::ComboBox cmbVill{this, "cmbVill"};
    ui::CommandButton cmdSave{this, "cmdSave", "Save"};
    ui::Grid grdBankDtls{this, "grdBankDtls"};

private:
    void Form_Load();
    void cmbDistrict_LostFocus();
    void cmbBlock_LostFocus();
    void cmbGP_LostFocus();
    void cmdSave_Click();
    void FillGrid();
    void FillCombos();

    // The list texts as they were when each list was last left (or when Save ran); their
    // element 1 split at "=" is the code.
    std::string strDist, strBlock, strGP, strVill, strBank;
    std::string strBankCode;  // the composed branch code
};

}  // namespace velk::registers
