// The trainings a group receives: one TrnDetails row per training area and date, added in New
// mode and changed in Edit mode after a click on the row in the grid.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "accounts/progress/progress.h"
#include "core/window.h"

namespace velk::accounts {

class frmTraining : public Window {
public:
    explicit frmTraining(ui::Application& app);

    ui::Frame Frame5{this, "Frame5", "Training Details"};
    ui::OptionButton optNew{this, "optNew", "New "};
    ui::OptionButton optExt{this, "optExt", "Edit"};
    ui::Label Label1{this, "Label1", "Group Code"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    ui::Label lblGrpName{this, "lblGrpName"};
    ui::Label Label2{this, "Label2", "Area of Traning"};
    ui::ComboBox cmbTrn{this, "cmbTrn", ui::ComboStyle::DropdownList};
    ui::Label Label3{this, "Label3", "Name of the Training"};
    ui::TextBox txtTrnName{this, "txtTrnName"};
    ui::Label Label5{this, "Label5", " Date"};
    ui::DatePicker dtpActDt{this, "dtpActDt"};
    ui::Frame Frame1{this, "Frame1", "Member Details"};
    ui::Label Label6{this, "Label6", "Mem Rec Trn"};
    ui::TextBox txtMemRecTrn{this, "txtMemRecTrn"};
    ui::Label Label7{this, "Label7", "Mem Need Trn"};
    ui::TextBox txtMemNeedTrn{this, "txtMemNeedTrn"};
    ui::Label Label8{this, "Label8", "Mem Yet Trn"};
    ui::TextBox txtYetTrn{this, "txtYetTrn"};
    ui::CommandButton cmdSave{this, "cmdSave"};
    ui::Frame Frame3{this, "Frame3", " Details"};
    ui::Grid grdActDtls{this, "grdActDtls"};

    // The row last clicked in the grid; none after a save or a change of the group code.
    std::optional<progress::SelectedRow> intSelCode;

private:
    void Form_Load();
    void FillTrainingCombo();
    void optNew_Click();
    void optExt_Click();
    void txtGrpCode_KeyDown(int& KeyCode, int Shift);
    void txtGrpCode_Change();
    void txtGrpCode_LostFocus();
    void grdActDtls_Click();
    void cmdSave_Click();
    void RefillGrid();

    // Trn_Code of each list item, as TrnMaster holds it (a text, kept whole: "01" stays "01").
    std::vector<std::string> trnCodes;
};

}  // namespace velk::accounts
