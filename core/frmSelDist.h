// The working-district choice after the login: a district, one of its blocks, then the main
// window with the logged-in user in its status bar.
#pragma once

#include "core/window.h"

namespace velk {

class frmSelDist : public Window {
public:
    explicit frmSelDist(ui::Application& app);

    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{this, "Label1", "Select District"};
    ui::ComboBox cmbDistrict{this, "cmbDistrict"};
    ui::Label Label2{this, "Label2", "Select Block"};
    ui::ComboBox cmbBlock{this, "cmbBlock"};
    ui::CommandButton cmdOK{this, "cmdOK"};

private:
    void Form_Load();
    void Form_Unload(bool& Cancel);
    void cmbDistrict_KeyDown(int& KeyCode, int Shift);
    void cmbBlock_KeyDown(int& KeyCode, int Shift);
    void cmbDistrict_LostFocus();
    void cmdOK_Click();

    std::string strDistText;  // the district list's text at its last loss of focus
    bool handedOver = false;  // OK went through: the main window is up
};

}  // namespace velk
