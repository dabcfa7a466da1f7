// The group picker: a modal dialog listing the registered groups (all of them, or in bill mode
// those of the bill's SHPI), narrowed by the beginning of the name; a pick leaves the group's
// code, name and formation date in strSelGrpCode, strSelGrpName and dtSelGrpDate.
#pragma once

#include <optional>
#include <string>

#include "core/window.h"

namespace velk::registers {

class frmGroupPop : public Window {
public:
    explicit frmGroupPop(ui::Application& app);

    ui::Frame Frame1{this, "Frame1"};
    ui::Label lblFlcokNo{this, "lblFlcokNo", "Group Name"};
    ui::TextBox txtGroupName{this, "txtGroupName"};
    ui::Frame Frame3{this, "Frame3"};
    ui::Grid GrdGroup{this, "GrdGroup"};

private:
    void Form_Load();
    void txtGroupName_Change();
    void GrdGroup_Click();
    void GrdGroup_KeyDown(int& KeyCode, int Shift);
    void Pick();
    // The NGO_Code chosen on the open bill window, if it holds one.
    std::optional<std::string> billShpiCode() const;
};

}  // namespace velk::registers
