// The login: the user name and password checked against UserTable in either stored form, three
// failed attempts at most, the permission letters applied, the logon journal written.
#pragma once

#include "core/window.h"

namespace velk {

class frmLogin : public Window {
public:
    explicit frmLogin(ui::Application& app);

    // The words beside the boxes (the background picture's words in the designed window).
    ui::Label lblLabels0{this, "lblLabels0", "User Name"};
    ui::Label lblLabels1{this, "lblLabels1", "Password"};
    ui::TextBox txtUserName{this, "txtUserName"};
    ui::TextBox txtPassword{this, "txtPassword"};
    ui::CommandButton cmdOK{this, "cmdOK", "OK"};
    ui::CommandButton cmdCancel{this, "cmdCancel", "Cancel"};

    int failedAttempts() const { return intAttempts; }

private:
    void Form_Load();
    void cmdOK_Click();
    void cmdCancel_Click();

    int intAttempts = 0;  // failed attempts since the window was created
};

// The logon journal's time stamp: "dd-mmm-yyyy" followed directly by the time of day.
std::string logonStamp(const regional::DateTime& t);

}  // namespace velk
