// The group status synopsis window: the groups of an area (or of the whole register, "All")
// totalled into one row of tmpgrpstat (groups, members by category, groups by type, new
// groups), shown through rptGrpStat under a heading that names the area.
#pragma once

#include <string>

#include "core/window.h"
#include "reports/consolidated/area.h"

namespace velk::reports {

class frmrptGrpDtls : public Window {
public:
    explicit frmrptGrpDtls(ui::Application& app);

    ui::Frame Frame1{this, "Frame1"};
    ui::OptionButton optAllDist{this, "optAllDist", "All"};
    ui::OptionButton optSpecificDist{this, "optSpecificDist", "Specific"};
    ui::Frame frOthers{this, "frOthers"};
    ui::Label Label1{this, "Label1", "District"};
    ui::ComboBox cmbDistrict{this, "cmbDistrict"};
    ui::Label Label2{this, "Label2", "Block"};
    ui::ComboBox cmbBlock{this, "cmbBlock"};
    ui::Label Label3{this, "Label3", "GP"};
    ui::ComboBox cmbGP{this, "cmbGP"};
    ui::Label Label4{this, "Label4", "Village"};
    ui::ComboBox cmbVill{this, "cmbVill"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    ui::Timer Timer1{this, "Timer1", 50};
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};

    static constexpr int kIdleHeight = 3570, kPreparingHeight = 4095;

    // The thirteen running totals of Print, in the work table's column order.
    struct Totals {
        long long totgrp = 0;
        double totmem = 0, totmmem = 0, totfmmem = 0, totscmem = 0, totstmem = 0, totobcmem = 0,
               totbplmem = 0, totphmem = 0;
        long long totfmgrp = 0, totmgrp = 0, totmxgrp = 0, totnew = 0;
    };
    const Totals& totals() const { return totals_; }
    const std::string& heading() const { return heading_; }

private:
    consolidated::AreaLists area{frOthers, Label1, cmbDistrict, Label2, cmbBlock,
                                 Label3, cmbGP, Label4, cmbVill};
    void Form_Load();
    void cmbDistrict_LostFocus();
    void cmbBlock_LostFocus();
    void cmbGP_LostFocus();
    void optAllDist_Click();
    void cmdPrint_Click();
    void Timer1_Timer();
    void FillWorkTable(const consolidated::AreaCondition& chosen);
    std::string Heading() const;

    Totals totals_;
    std::string heading_;
};

}  // namespace velk::reports
