// The status register: the group types, under numeric codes.
#pragma once

#include "core/window.h"

namespace velk::registers {

// A save takes its input from txtType alone and writes the code it gave into lblStatCode. Only
// Load and the Save button are handled; a click on the grid loads nothing.
class frmStatus : public Window {
public:
    explicit frmStatus(ui::Application& app);

    ui::Label Label1{this, "Label1", "Status Code"};
    ui::Label lblStatCode{this, "lblStatCode"};
    ui::Label Label2{this, "Label2", "Type"};
    ui::TextBox txtType{this, "txtType"};
    ui::CommandButton cmdSave{this, "cmdSave", "Save"};
    ui::Grid grdStatDtls{this, "grdStatDtls"};

private:
    void Form_Load();
    void cmdSave_Click();
    void FillGrid();
};

}  // namespace velk::registers
