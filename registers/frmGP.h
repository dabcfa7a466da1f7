// Gram Panchayat Master: the GPs of the working district, each in one block; a new GP takes
// the next serial over the whole table as its code.
#pragma once

#include <string>
#include <vector>

#include "core/window.h"

namespace velk::registers {

class frmGP : public Window {
public:
    explicit frmGP(ui::Application& app);

    // Definition order is the order of the blank check: block, district, name, code.
    ui::ComboBox cmbBlock{this, "cmbBlock"};
    ui::ComboBox cmbDistrict{this, "cmbDistrict"};
    ui::TextBox txGPName{this, "txGPName"};
    ui::TextBox txtGPCode{this, "txtGPCode"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Grid grdGPDtls{this, "grdGPDtls"};
    ui::Label Label1{this, "Label1", "GP Code"};
    ui::Label Label2{this, "Label2", "GP Name"};
    ui::Label Label3{this, "Label3", "District Name"};
    ui::Label Label4{this, "Label4", "Block Name"};

    // The list texts split at "=": name, then code.
    std::vector<std::string> strDistCd, strBlockCd;

private:
    void Form_Load();
    void FillGrid();
    void cmbDistrict_LostFocus();
    void cmdSave_Click();
    void grdGPDtls_Click();
};

}  // namespace velk::registers
