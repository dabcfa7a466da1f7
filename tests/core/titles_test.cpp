// Every message box the windows show without a title of their own carries the program's title,
// the failing handler's box included; the main window keeps its own caption.
#include <gtest/gtest.h>

#include <functional>

#include "core/core_support.h"
#include "core/frmUserAdmin.h"
#include "registers/frmActivityMaster.h"
#include "registers/frmGP.h"
#include "registers/frmVillage.h"

namespace velk::testing {
namespace {

// Runs a table of cases that each end in a message box and checks the title of the last box shown.
// Every case gets a new harness, so open windows, messages and a dropped table do not carry over
// to the next. The steps reach their window through the login, the menu or open(), and finish with
// the action that brings up the box. A second test sets the main window's own caption against the
// application title.
TEST(Titles, UntitledBoxesShowTheProgramsTitle) {
    struct Case {
        const char* what;
        std::function<void(Harness&)> steps;
        // Left empty when the wording is not to be compared; the title is checked all the same.
        std::string text;
    } cases[] = {
        {"login with an empty password",
         [](Harness& h) {
             auto& l = toLogin(h);
             h.robot().type(l.txtUserName, "admin");
             h.robot().enter();
         },
         "Blank pasword not acceptable"},
        {"login with a wrong password", [](Harness& h) {
             toLogin(h);
             tryLogin(h, "admin", "wrong");
         },
         "Wrong UserName or Passward"},
        {"user administration, a digit in the user name",
         [](Harness& h) {
             addDistricts(h);
             h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
             h.menu("mnuUserAdmin");
             h.robot().type(h.window<frmUserAdmin>().tbUserName, "ab1");
         },
         "Please write User Name using only 'A-Z' and/or 'a-z'"},
        {"user administration, the passwords differ",
         [](Harness& h) {
             addDistricts(h);
             h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
             h.menu("mnuUserAdmin");
             auto& w = h.window<frmUserAdmin>();
             h.robot().type(w.tbName, "Rina Das");
             h.robot().type(w.tbUserName, "rina");
             h.robot().type(w.tbPasswd1, "abc");
             h.robot().type(w.tbPasswd2, "abd");
             // Leaving the confirmation box runs the comparison, and "abc" against "abd" fails it.
             h.robot().tab();
         },
         "Passwards not matching"},
        {"village register, the district list left empty",
         [](Harness& h) {
             h.open("frmVillage");
             auto& f = h.window<registers::frmVillage>();
             // The district list has to hold the focus first, because its check runs when it is
             // left.
             h.robot().focus(f.cmbDistrict);
             h.robot().focus(f.cmbBlock);
         },
         "Select District"},
        {"GP register, a district without its code",
         [](Harness& h) {
             h.open("frmGP");
             auto& f = h.window<registers::frmGP>();
             h.robot().type(f.cmbDistrict, "Bankura");
             h.robot().focus(f.txGPName);
         },
         "Error"},
        {"activity master, the empty last row picked",
         [](Harness& h) {
             h.open("frmActivityMaster");
             auto& f = h.window<registers::frmActivityMaster>();
             h.robot().click(f.optExt);
             // Rows count from zero, so rows() - 1 is the last row.
             h.robot().clickCell(f.grdActDtls, f.grdActDtls.rows() - 1, 0);
         },
         "Wrong Selection"},
        {"a handler that fails (its table is gone)",
         [](Harness& h) {
             // The table is dropped before the window opens, so the handler meets the database
             // error while opening. The error's wording is not fixed here.
             h.exec("drop table Status");
             h.open("frmStatus");
         },
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Harness h;
        // Windows opened with open() skip the district choice, which would otherwise set this
        // code.
        h.connect().strDistCode = "01";
        c.steps(h);
        // This must be fatal, since back() on an empty list is undefined.
        ASSERT_FALSE(h.messages().empty());
        const auto& m = h.messages().back();
        if (!c.text.empty()) {
            EXPECT_EQ(m.text, c.text);
        }
        EXPECT_EQ(m.title, "prjVELK");
    }
}

TEST(Titles, TheMainWindowKeepsItsCaption) {
    Harness h;
    addDistricts(h);
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    EXPECT_EQ(h.window<mdiVELK>().caption, "Tarvelon");
    EXPECT_EQ(h.app().title, "prjVELK");
}

}  // namespace
}  // namespace velk::testing
