// District Master: the districts, each with the code the user types and a name.
#pragma once

#include "core/window.h"

namespace velk::registers {

class frmDistrict : public Window {
public:
    explicit frmDistrict(ui::Application& app);

    ui::TextBox txtDistCode{this, "txtDistCode"};
    ui::TextBox txtDistName{this, "txtDistName"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Grid grdDistMast{this, "grdDistMast"};
    ui::Label Label1{this, "Label1", "District Code"};
    ui::Label Label2{this, "Label2", "District Name"};

    // Refreshes the grid with every district; also used after each save.
    void Display();

private:
    void Form_Load();
    void cmdSave_Click();
    void grdDistMast_Click();
};

}  // namespace velk::registers
