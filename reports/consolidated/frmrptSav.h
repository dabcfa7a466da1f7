// The consolidated savings report window: every savings account of the groups of an area of the
// working district, one row each in tmpGroupSav, shown "Block Wise" through rptDistrictwise (a
// box per block with its summed balance, the grand total at the end). "Bank Wise" fills the
// table and runs the bar but shows no report.
#pragma once

#include "core/window.h"
#include "reports/consolidated/area.h"

namespace velk::reports {

class frmrptSav : public Window {
public:
    explicit frmrptSav(ui::Application& app);

    ui::Frame Frame1{this, "Frame1"};
    ui::Frame frOthers{this, "frOthers"};
    ui::Label Label1{this, "Label1", "District"};
    ui::ComboBox cmbDistrict{this, "cmbDistrict"};
    ui::Label Label2{this, "Label2", "Block"};
    ui::ComboBox cmbBlock{this, "cmbBlock"};
    ui::Label Label3{this, "Label3", "GP"};
    ui::ComboBox cmbGP{this, "cmbGP"};
    ui::Label Label4{this, "Label4", "Village"};
    ui::ComboBox cmbVill{this, "cmbVill"};
    ui::Frame Frame2{this, "Frame2", "Type of Report"};
    ui::OptionButton optDistrict{this, "optDistrict", "Block Wise"};
    ui::OptionButton optBankWise{this, "optBankWise", "Bank Wise"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::Timer Timer1{this, "Timer1", 80};

    static constexpr int kLoadHeight = 3690, kPrintHeight = 4340;

private:
    consolidated::AreaLists area{frOthers, Label1, cmbDistrict, Label2, cmbBlock,
                                 Label3, cmbGP, Label4, cmbVill};
    void Form_Load();
    void cmbDistrict_LostFocus();
    void cmbBlock_LostFocus();
    void cmbGP_LostFocus();
    void cmdPrint_Click();
    void Timer1_Timer();
    void FillWorkTable(const consolidated::AreaCondition& chosen);
};

}  // namespace velk::reports
