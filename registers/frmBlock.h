// Block Master: the blocks of every district, each with a typed code, a name and its district.
#pragma once

#include <string>
#include <vector>

#include "core/window.h"

namespace velk::registers {

class frmBlock : public Window {
public:
    explicit frmBlock(ui::Application& app);

    ui::TextBox txtBlockCode{this, "txtBlockCode"};
    ui::TextBox txtBlockName{this, "txtBlockName"};
    ui::ComboBox cmbDistrict{this, "cmbDistrict"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Grid grdBlockDtls{this, "grdBlockDtls"};
    ui::Label Label1{this, "Label1", "Block Code"};
    ui::Label Label2{this, "Label2", "Block Name"};
    ui::Label Label3{this, "Label3", "District Name"};

    // The district list text of the last save, split at "-": name, then code. This list alone
    // joins name and code with "-".
    std::vector<std::string> strDistCd;

private:
    void Form_Load();
    void FillGrid();
    void cmdSave_Click();
    void grdBlockDtls_Click();
};

}  // namespace velk::registers
