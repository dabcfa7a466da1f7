// The splash and the login: stored password forms, failed attempts, permission letter U, the
// logon journal.
#include <gtest/gtest.h>

#include "core_support.h"

namespace velk::testing {
namespace {

// The connection is already open when the splash shows, before anyone has logged in. Clicks on the
// two texts or the logo, and the Return and Escape keys, leave the splash in place; the click on
// Frame1 closes it and opens the login with the cursor in the user name box.
TEST(Splash, LoadOpensTheConnectionAndOnlyAClickBesideTheTextsHandsOver) {
    Harness h;
    h.start();
    auto& s = h.window<frmProjSplash>();
    EXPECT_TRUE(h.connect().gConnection);
    EXPECT_EQ(s.lblCompanyProduct.caption, "Tarvelon");
    EXPECT_EQ(s.lblVersion.caption, "Version 1.0");

    h.robot().click(s.lblCompanyProduct);
    h.robot().click(s.lblVersion);
    h.robot().click(s.imgLogo);
    h.robot().press(vbKeyReturn);
    h.robot().press(vbKeyEscape);
    EXPECT_TRUE(h.isOpen("frmProjSplash"));
    EXPECT_FALSE(h.isOpen("frmLogin"));

    h.robot().click(s.Frame1);
    EXPECT_FALSE(h.isOpen("frmProjSplash"));
    ASSERT_TRUE(h.isOpen("frmLogin"));
    auto& l = h.window<frmLogin>();
    EXPECT_TRUE(l.visible());
    EXPECT_TRUE(l.txtUserName.hasFocus());
    EXPECT_TRUE(h.messages().empty());
}

TEST(Splash, AClickOnTheWindowItselfHandsOverToo) {
    Harness h;
    h.start();
    auto& s = h.window<frmProjSplash>();
    // The event is fired on the window itself through dispatch, because the click here belongs to
    // no control.
    h.app().dispatch([&] { s.fire(s.Click); });
    EXPECT_TRUE(h.isOpen("frmLogin"));
    EXPECT_FALSE(h.isOpen("frmProjSplash"));
}

TEST(Login, EnterWithAnEmptyPasswordIsRefusedAndNotCounted) {
    Harness h;
    auto& l = toLogin(h);
    h.robot().type(l.txtUserName, "admin");
    // Three counted failures would end the program, so three refusals with the login still open
    // show that a blank password never reaches the counter.
    for (int i = 0; i < 3; ++i) h.robot().enter();
    ASSERT_EQ(h.messages().size(), 3u);
    for (const auto& m : h.messages()) {
        EXPECT_EQ(m.text, "Blank pasword not acceptable");
        EXPECT_EQ(m.title, "prjVELK");
        EXPECT_EQ(m.buttons, vbOKOnly);
        EXPECT_EQ(m.icon, 0);
    }
    EXPECT_EQ(l.failedAttempts(), 0);
    EXPECT_TRUE(h.isOpen("frmLogin"));
}

struct PasswordCase {
    const char* stored;  // "" stands for the hash of "secret"
    const char* typed;
    bool admitted;
};

class LoginPasswordForms : public ::testing::TestWithParam<PasswordCase> {};

TEST_P(LoginPasswordForms, MatchOnlyAsTheStoredFormAllows) {
    const auto& c = GetParam();
    Harness h;
    // The test is on the first character: an empty string starts with the terminating zero, so
    // that case stores the hash, while "@" and "B" are stored just as they stand.
    const std::string stored = *c.stored ? c.stored : password::hash("secret", true);
    addUser(h, "Rina Das", "rina", stored, "User", "ABCDPRU");
    toLogin(h);
    tryLogin(h, "rina", c.typed);
    if (c.admitted) {
        EXPECT_TRUE(h.isOpen("frmSelDist")) << lastText(h);
        EXPECT_FALSE(h.isOpen("frmLogin"));
        EXPECT_EQ(h.connect().strUserName, "Rina Das");
        EXPECT_EQ(h.connect().strDesignation, "User");
    } else {
        EXPECT_EQ(lastText(h), "Wrong UserName or Passward");
        EXPECT_TRUE(h.isOpen("frmLogin"));
        // Each case runs in its own Harness, so the counter starts at 0 and a single refusal makes
        // it exactly 1.
        EXPECT_EQ(h.window<frmLogin>().failedAttempts(), 1);
    }
}

// In the short form each character moves down one code: "A" (65) becomes "@" (64) and "c" (99)
// becomes "b" (98). The result is compared without regard to case, which admits "c" for a stored
// "B" but not "a" for "@", since "@" and the grave accent are not two cases of one letter. The
// hashed form is exact: a capital, a trailing space or a lost letter is refused.
INSTANTIATE_TEST_SUITE_P(
    Forms, LoginPasswordForms,
    ::testing::Values(PasswordCase{"@", "A", true},  // "A" transforms to "@"
                      PasswordCase{"@", "a", false},  // "a" transforms to the grave accent
                      PasswordCase{"B", "C", true},   // "C" transforms to "B"
                      PasswordCase{"B", "c", true},   // "c" gives "b", equal to "B" but for case
                      PasswordCase{"@", "AA", false},
                      PasswordCase{"", "secret", true},
                      PasswordCase{"", "Secret", false},
                      PasswordCase{"", "secret ", false},
                      PasswordCase{"", "secre", false}));

// "Dup" fits both rows by name, but the typed "C" becomes "B", which fits only the second. The
// search must therefore weigh name and password together and not stop at the first row whose name
// matches.
TEST(Login, TheUserNameMatchesInAnyCaseAndTheFirstMatchingRowIsTheUser) {
    Harness h;
    addUser(h, "First", "dup", "@", "User", "U");    // password "A"
    addUser(h, "Second", "DUP", "B", "Clerk", "U");  // password "C"
    toLogin(h);
    tryLogin(h, "Dup", "C");
    ASSERT_TRUE(h.isOpen("frmSelDist")) << lastText(h);
    EXPECT_EQ(h.connect().strUserName, "Second");
    EXPECT_EQ(h.connect().strDesignation, "Clerk");
}

TEST(Login, ThreeFailuresEndTheProgramAfterTheThirdMessage) {
    Harness h;
    toLogin(h);
    tryLogin(h, "admin", "wrong");
    tryLogin(h, "nobody", "secret");
    EXPECT_TRUE(h.running());
    EXPECT_EQ(h.window<frmLogin>().failedAttempts(), 2);
    tryLogin(h, "", "secret");  // an empty user name matches no row
    ASSERT_EQ(h.messages().size(), 3u);
    for (const auto& m : h.messages()) EXPECT_EQ(m.text, "Wrong UserName or Passward");
    // The third refusal shows its message first and then closes the login, which ends the program.
    // The journal stays empty because a refused attempt writes no row.
    EXPECT_FALSE(h.isOpen("frmLogin"));
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(h.query("select * from UserLog").empty());
}

TEST(Login, TwoFailuresAndARightOneLogIn) {
    Harness h;
    toLogin(h);
    tryLogin(h, "admin", "wrong");
    // The capitals count as a failure, so the attempt that follows comes with the counter at 2,
    // the last value at which a right password still helps.
    tryLogin(h, "admin", "SECRET");
    tryLogin(h, "admin", "secret");
    EXPECT_TRUE(h.isOpen("frmSelDist"));
    EXPECT_EQ(h.connect().strUserName, Harness::kUserFullName);
    EXPECT_EQ(h.messages().size(), 2u);
}

TEST(Login, CancelEscapeAndTheCloseBoxEndTheProgram) {
    for (int way = 0; way < 3; ++way) {
        // Every way ends the program, so each needs a Harness of its own.
        Harness h;
        auto& l = toLogin(h);
        h.robot().type(l.txtUserName, "admin");
        if (way == 0) h.robot().click(l.cmdCancel);
        if (way == 1) h.robot().escape();
        if (way == 2) h.robot().close(l);
        EXPECT_FALSE(h.running()) << way;
        EXPECT_TRUE(h.messages().empty());
    }
}

TEST(Login, EnterOnCancelPressesCancel) {
    Harness h;
    auto& l = toLogin(h);
    h.robot().type(l.txtPassword, "secret");
    h.robot().focus(l.cmdCancel);
    // With the focus on Cancel, Enter must press that button and not OK. Had it gone to OK, the
    // password without a user name would have counted as one failure and the program would still
    // be running.
    h.robot().enter();
    EXPECT_FALSE(h.running());
}

// The letter U, and only the capital, keeps User Administration enabled.
TEST(Login, PermissionLetterUDecidesUserAdministration) {
    struct Case {
        const char* letters;
        bool enabled;
    };
    for (const Case c : {Case{"ABCDPR", false}, Case{"ABCDPRU", true}, Case{"U", true},
                         Case{"abcdpru", false}, Case{"XYZ", false}}) {
        Harness h;
        addDistricts(h);
        addHashedUser(h, "Mita Roy", "mita", "pass", "Administrator", c.letters);
        h.loginAs("mita", "pass", "01", "01");
        auto& main = h.window<mdiVELK>();
        EXPECT_TRUE(main.visible());
        EXPECT_EQ(main.mnuUserAdmin.enabled, c.enabled) << c.letters;
        // Every other item of the menu bar stays as it was: A and C are recorded only.
        EXPECT_TRUE(main.mnuMaster.enabled && main.mnuReports.enabled && main.mnuGroups.enabled);
        if (!c.enabled) {
            // A disabled item is refused by the menu itself, so its command never starts.
            EXPECT_THROW(h.menu("mnuUserAdmin"), ui::ScriptError);
        }
    }
}

TEST(Login, TheJournalRowHoldsTheNameAsTypedNoPasswordAndTheStamp) {
    Harness h;
    // The clock is set before the login because the stamp is taken from it; the single digits 4,
    // 9, 5 and 3 come out padded as 04 and 09:05:03.
    h.setClock({2007, 12, 4, 9, 5, 3});
    toLogin(h);
    tryLogin(h, "ADmin", "secret");
    ASSERT_TRUE(h.isOpen("frmSelDist"));
    const auto rows = h.query("select UserID, Password, LogonAt, Status from UserLog");
    ASSERT_EQ(rows.size(), 1u);
    // The row keeps the typed spelling, although the match with the stored name ignores case.
    EXPECT_EQ(rows[0][0], "ADmin");
    EXPECT_EQ(rows[0][1], std::nullopt);  // no password, not even an empty text
    EXPECT_EQ(rows[0][2], "04-Dec-200709:05:03");
    EXPECT_EQ(rows[0][3], "running");
}

// Day and hour always take two digits and the clock runs to 24 hours, so midnight is 00:00:00.
// With no separator, the year 2024 runs straight into the hour 23 as "202423".
TEST(Login, LogonStampIsTheDateThenTheTimeWithoutASeparator) {
    EXPECT_EQ(logonStamp({2024, 1, 31, 23, 59, 59}), "31-Jan-202423:59:59");
    EXPECT_EQ(logonStamp({2000, 5, 1, 0, 0, 0}), "01-May-200000:00:00");
}

// Quotes, semicolons, non-ASCII letters and very long texts travel as parameters: they find no
// user (or exactly the user stored with them) and never break the query.
TEST(Login, AwkwardUserNamesAndPasswordsNeverBreakTheQuery) {
    const std::string awkward[] = {"admin' or '1'='1", "admin'; drop table UserTable; --",
                                   "\"admin\"", "ädmin", "admin%", std::string(10000, 'a')};
    for (const auto& text : awkward) {
        Harness h;
        auto& l = toLogin(h);
        l.txtUserName.setText(text);
        l.txtPassword.setText(text);
        h.robot().click(l.cmdOK);
        EXPECT_EQ(lastText(h), "Wrong UserName or Passward") << text.substr(0, 40);
        // The one row is the Harness's own user. Had the typed "drop table" been run as SQL, this
        // query would fail or come back empty.
        EXPECT_EQ(h.query("select * from UserTable").size(), 1u);
    }
    Harness h;
    addUser(h, "O'Brien", "o'brien; x", password::hash("päss'; --", true), "User", "U");
    auto& l = toLogin(h);
    // The name is typed in capitals and still finds "o'brien; x", while the password must match
    // its hash exactly. The journal then shows the capitals.
    l.txtUserName.setText("O'BRIEN; X");
    l.txtPassword.setText("päss'; --");
    h.robot().click(l.cmdOK);
    EXPECT_TRUE(h.isOpen("frmSelDist")) << lastText(h);
    EXPECT_EQ(h.query("select UserID from UserLog")[0][0], "O'BRIEN; X");
}

}  // namespace
}  // namespace velk::testing
