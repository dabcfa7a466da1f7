// Small helpers shared by the core window tests.
#pragma once

#include <string>

#include "core/frmLogin.h"
#include "core/frmProjSplash.h"
#include "core/frmSelDist.h"
#include "core/mdiVELK.h"
#include "core/password.h"
#include "support/harness.h"

namespace velk::testing {

// A user row; the password as it is stored (a legacy value, or a hash).
inline void addUser(Harness& h, const std::string& name, const std::string& userName,
                    const std::string& storedPassword, const std::string& designation,
                    const std::string& permitions) {
    h.exec("insert into UserTable (Name, UserName, Password, Designation, Permitions) "
           "values (?, ?, ?, ?, ?)",
           {name, userName, storedPassword, designation, permitions});
}

// A user whose password is stored hashed (at the smallest cost, to keep tests quick).
inline void addHashedUser(Harness& h, const std::string& name, const std::string& userName,
                          const std::string& plain, const std::string& designation,
                          const std::string& permitions) {
    addUser(h, name, userName, password::hash(plain, true), designation, permitions);
}

// Two districts with their blocks, and a third without any.
inline void addDistricts(Harness& h) {
    h.exec("insert into District (District_Code, District_Name) values ('01', 'Bankura')");
    h.exec("insert into District (District_Code, District_Name) values ('02', 'Purulia')");
    h.exec("insert into District (District_Code, District_Name) values ('03', 'Nadia')");
    h.exec("insert into Block (Block_Code, Block_Name, District_Code) values ('01', 'Onda', '01')");
    h.exec("insert into Block (Block_Code, Block_Name, District_Code) values ('02', 'Indpur', '01')");
    h.exec("insert into Block (Block_Code, Block_Name, District_Code) values ('01', 'Hura', '02')");
}

// From the start to the login window.
inline frmLogin& toLogin(Harness& h) {
    h.start();
    h.robot().click(h.window<frmProjSplash>().Frame1);
    return h.window<frmLogin>();
}

// Types a user name and password and presses OK.
inline void tryLogin(Harness& h, const std::string& user, const std::string& password) {
    auto& l = h.window<frmLogin>();
    h.robot().retype(l.txtUserName, user);
    h.robot().retype(l.txtPassword, password);
    h.robot().click(l.cmdOK);
}

inline std::string lastText(Harness& h) {
    return h.messages().empty() ? std::string() : h.messages().back().text;
}

}  // namespace velk::testing
