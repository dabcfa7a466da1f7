// Village Master: the villages (mouzas) of every district, each in one GP; a new village takes
// the next serial over the whole table as its code. Every user may save villages.
#pragma once

#include <string>
#include <vector>

#include "core/window.h"

namespace velk::registers {

class frmVillage : public Window {
public:
    explicit frmVillage(ui::Application& app);

    // Definition order is the order of the blank check: GP, name, district, block, code.
    ui::ComboBox cmbGP{this, "cmbGP"};
    ui::TextBox txVillName{this, "txVillName"};
    ui::ComboBox cmbDistrict{this, "cmbDistrict"};
    ui::ComboBox cmbBlock{this, "cmbBlock"};
    ui::TextBox txtVillCode{this, "txtVillCode"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Grid grdVillDtls{this, "grdVillDtls"};
    ui::Label Label1{this, "Label1", "Village Code"};
    ui::Label Label2{this, "Label2", "Village Name"};
    ui::Label Label3{this, "Label3", "District Name"};
    ui::Label Label4{this, "Label4", "Block Name"};
    ui::Label Label5{this, "Label5", "GP Name"};

    // The list texts split at "=": name, then code. strDistCd is the split of the last leave
    // of the district list; the GP cascade reads it.
    std::vector<std::string> strDistCd, strBlockCd, strGPCd;

private:
    void Form_Load();
    void FillGrid();
    void FillDistrictCombo();
    void cmbDistrict_LostFocus();
    void cmbBlock_LostFocus();
    void cmdSave_Click();
    void grdVillDtls_Click();
};

}  // namespace velk::registers
