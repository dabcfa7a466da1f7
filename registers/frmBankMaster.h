// The bank master: the banks under their generated three-digit codes.
#pragma once

#include "core/window.h"

namespace velk::registers {

// A click on a grid row copies its code and name into the boxes, and the save then updates that
// bank. With the code box empty the save generates a code and inserts a new bank.
class frmBankMaster : public Window {
public:
    explicit frmBankMaster(ui::Application& app);

    ui::Label Label1{this, "Label1", "Bank Code"};
    ui::TextBox txtBankCode{this, "txtBankCode"};
    ui::Label Label2{this, "Label2", "Bank Name"};
    ui::TextBox txtBankName{this, "txtBankName"};
    ui::CommandButton cmdSave{this, "cmdSave", "Save"};
    ui::Grid grdBankMast{this, "grdBankMast"};

private:
    void Form_Load();
    void grdBankMast_Click();
    void txtBankName_KeyPress(int& KeyAscii);
    void cmdSave_Click();
    bool NextBankCode();
    void FillGrid();
};

}  // namespace velk::registers
