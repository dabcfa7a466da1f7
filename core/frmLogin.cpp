#include "core/frmLogin.h"

#include "core/mdiVELK.h"
#include "core/password.h"

namespace velk {

frmLogin::frmLogin(ui::Application& app) : Window(app, "frmLogin", ui::FormKind::Separate) {
    caption = "Login";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = maxButton = false;
    showInTaskbar = false;
    startUpPosition = ui::StartUpPosition::CenterScreen;
    width = 3750;
    height = 1725;

    // The height counts the title bar: everything sits in the client area below it.
    lblLabels0.at(120, 135, 1095, 255);
    lblLabels1.at(120, 495, 1095, 255);
    txtUserName.at(1290, 90, 2250, 315);
    txtPassword.at(1290, 450, 2250, 315);
    txtPassword.passwordChar = "*";
    cmdOK.at(600, 870, 1095, 345);
    cmdOK.isDefault = true;
    cmdCancel.at(2040, 870, 1095, 345);
    cmdCancel.cancel = true;

    bind(Load, &frmLogin::Form_Load);
    bind(cmdOK.Click, &frmLogin::cmdOK_Click);
    bind(cmdCancel.Click, &frmLogin::cmdCancel_Click);
}

void frmLogin::Form_Load() {
    g.OpenConnection();
}

void frmLogin::cmdCancel_Click() {
    unload();
}

void frmLogin::cmdOK_Click() {
    const std::string typedName = txtUserName.text();
    const std::string typedPassword = txtPassword.text();
    if (typedPassword.empty()) {
        msgBox("Blank pasword not acceptable", vbOKOnly);
        return;
    }

    // The first row of that user name (any letter case) whose stored password verifies.
    bool found = false;
    std::string permitions;
    if (!typedName.empty()) {
        g.gRs1 = g.gConnection->openRecordset("select * from UserTable where UserName = ?",
                                              {typedName});
        for (; !g.gRs1->eof(); g.gRs1->moveNext()) {
            if (password::verify((*g.gRs1)["Password"].text(), typedPassword)) {
                found = true;
                break;
            }
        }
    }
    if (!found) {
        msgBox("Wrong UserName or Passward", vbOKOnly);
        ++intAttempts;
        if (intAttempts == 3) {
            intAttempts = 0;
            unload();
        }
        return;
    }

    permitions = (*g.gRs1)["Permitions"].text();
    g.strUserName = (*g.gRs1)["Name"].text();
    g.strDesignation = (*g.gRs1)["Designation"].text();

    // Only the capital letter counts. B, D, P and R are recorded for the user and change nothing
    // here; A and C are recorded only as well: no menu item belongs to them.
    if (permitions.find('U') == std::string::npos)
        app().form<mdiVELK>().mnuUserAdmin.enabled = false;

    // The journal holds no password: its column is left empty.
    g.gConnection->execute("insert into UserLog (UserID, LogonAt, Status) values (?, ?, ?)",
                           {typedName, logonStamp(app().now()), "running"});

    // The district choice comes up before the login goes, so the run always has a window.
    app().form("frmSelDist").show();
    unload();
}

std::string logonStamp(const regional::DateTime& t) {
    const std::string day = (t.day < 10 ? "0" : "") + std::to_string(t.day);
    return day + "-" + regional::monthAbbrev(t.month) + "-" + std::to_string(t.year) +
           regional::timeText(t);
}

}  // namespace velk
