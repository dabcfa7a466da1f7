// User administration: adds users who may log in, their passwords stored only hashed.
#pragma once

#include "core/window.h"

namespace velk {

// Each control is a data member that receives this form as its owner and a string equal to its
// member name, so renaming a member means changing both. Members are built in declaration order,
// after the Window base and before the constructor's body, so that body can already use all of
// them.
class frmUserAdmin : public Window {
public:
    explicit frmUserAdmin(ui::Application& app);

    ui::Label lblCaption{this, "lblCaption", "User Administration"};
    ui::Label lblName{this, "lblName", "Name :"};
    ui::TextBox tbName{this, "tbName"};
    ui::Label lblUserName{this, "lblUserName", "User Name :"};
    ui::TextBox tbUserName{this, "tbUserName"};
    ui::Label lblPasswd1{this, "lblPasswd1", "Password :"};
    ui::TextBox tbPasswd1{this, "tbPasswd1"};
    ui::Label lblPasswd2{this, "lblPasswd2", "Confirm it:"};
    ui::TextBox tbPasswd2{this, "tbPasswd2"};
    ui::Label lblDesignation{this, "lblDesignation", "Designation :"};
    ui::ComboBox cbUserAdminDesignation{this, "cbUserAdminDesignation"};
    ui::Label lblPermissions{this, "lblPermissions", "User Permissions"};
    ui::CheckBox chkAddMem{this, "chkAddMem", "Add / Modify"};
    ui::CheckBox chkDelMem{this, "chkDelMem", "Delete"};
    ui::CheckBox chkBak{this, "chkBak", "BackUp DataBases"};
    ui::CheckBox chkResCler{this, "chkResCler", "Restore/Clear DataBases"};
    ui::CheckBox chkUserAdm{this, "chkUserAdm", "User Administration"};
    ui::CheckBox chkCreVw{this, "chkCreVw", "Create/View Report"};
    ui::CheckBox chkPriRept{this, "chkPriRept", "Print Report"};
    // By the usual convention the ampersand makes the next letter the button's access key, here A,
    // D and R, so a further button needs a letter not yet taken.
    ui::CommandButton cmdUAdminAdd{this, "cmdUAdminAdd", "&Add"};
    ui::CommandButton cmdUAdminDelete{this, "cmdUAdminDelete", "&Delete"};
    ui::CommandButton cmdReturn{this, "cmdReturn", "&Return"};

private:
    void Form_Load();
    // The key code comes by reference, so a change made by the handler reaches the caller.
    void Form_KeyPress(int& KeyAscii);
    void tbUserName_Change();
    void tbPasswd1_Change();
    void tbPasswd2_LostFocus();
    void cmdUAdminAdd_Click();
    void cmdReturn_Click();

    // Letters only, judged by the box's last character; false when it was refused.
    bool lettersOnly(ui::TextBox& box, const std::string& message);
};

}  // namespace velk
