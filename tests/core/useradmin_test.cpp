// User administration: the letters-only rules, the length limit, the confirmation, the add with
// its checks in order, and passwords stored only hashed.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/frmUserAdmin.h"
#include "core_support.h"

namespace velk::testing {
namespace {

// Opens the user administration as a chosen user, works its boxes through the robot and checks the
// messages, the buttons and the rows in UserTable. openAs clears the message list once the window
// is open, so a test counts only its own messages. fill enters a whole user and leaves the
// confirmation by Tab, which enables Add when both passwords agree; ticking permissions is left to
// the test. userRow then reads back what Add stored. UserAdminRules builds on the same fixture to
// run the letter and length rules over a table of inputs.
class UserAdmin : public ::testing::Test {
protected:
    // Logs in as the given user (the harness user by default) and opens the window.
    void openAs(const std::string& user = Harness::kUser,
                const std::string& pass = Harness::kPassword) {
        addDistricts(h);
        h.loginAs(user, pass, "01", "01");
        h.menu("mnuUserAdmin");
        h.app().clearMessages();
    }
    frmUserAdmin& w() { return h.window<frmUserAdmin>(); }
    // Fills every box; the confirmation is left by Tab, which runs the check.
    void fill(const std::string& name, const std::string& user, const std::string& pass,
              const std::string& confirm, const std::string& designation) {
        h.robot().type(w().tbName, name);
        h.robot().type(w().tbUserName, user);
        h.robot().type(w().tbPasswd1, pass);
        h.robot().type(w().tbPasswd2, confirm);
        h.robot().tab();
        auto& list = w().cbUserAdminDesignation;
        const auto items = list.items();
        // With only the harness user in the table the list offers just Sadministrator, so "User"
        // is typed and "Sadministrator" is picked. An Administrator's list takes no text from
        // outside it, so there the designation must be one of its items.
        if (std::find(items.begin(), items.end(), designation) != items.end())
            h.robot().pick(list, designation);
        else
            h.robot().type(list, designation);  // a new designation, typed
    }
    // The tests use the column order by index, from 0 for Name to 4 for Permitions. The name is
    // matched without regard to case: asking for "rina" finds the row stored as "Rina".
    std::vector<Row> userRow(const std::string& user) {
        return h.query("select Name, UserName, Password, Designation, Permitions from UserTable "
                       "where UserName = ?",
                       {user});
    }
    Harness h;
};

TEST_F(UserAdmin, OpensWithItsControlsAsDesigned) {
    openAs();
    EXPECT_EQ(w().lblCaption.caption, "User Administration");
    EXPECT_EQ(w().caption, "");
    EXPECT_FALSE(w().controlBox);
    EXPECT_EQ(w().tbPasswd1.passwordChar, "~");
    EXPECT_EQ(w().tbPasswd2.passwordChar, "¥");
    EXPECT_FALSE(w().cmdUAdminAdd.enabled);
    EXPECT_FALSE(w().cmdUAdminDelete.enabled);
    EXPECT_TRUE(w().tbName.hasFocus());
    EXPECT_TRUE(w().keyPreview);
    for (auto* box : {&w().chkAddMem, &w().chkDelMem, &w().chkBak, &w().chkResCler,
                      &w().chkUserAdm, &w().chkCreVw, &w().chkPriRept})
        EXPECT_EQ(box->value(), vbUnchecked);
}

TEST_F(UserAdmin, ASadministratorSeesEveryDesignationSortedAndMayTypeANewOne) {
    // Two of the added users share the designation User, which must appear once in the list.
    // Sadministrator comes from the harness user.
    addUser(h, "A", "usera", "@", "User", "U");
    addUser(h, "B", "userb", "@", "Clerk", "U");
    addUser(h, "C", "userc", "@", "User", "U");
    openAs();
    EXPECT_EQ(w().cbUserAdminDesignation.items(),
              (std::vector<std::string>{"Clerk", "Sadministrator", "User"}));
    h.robot().type(w().cbUserAdminDesignation, "Auditor");
    EXPECT_EQ(w().cbUserAdminDesignation.text(), "Auditor");
}

TEST_F(UserAdmin, AnAdministratorPicksAdministratorOrUserOnly) {
    addHashedUser(h, "Mita Roy", "mita", "pass", "Administrator", "U");
    addUser(h, "B", "userb", "@", "Clerk", "U");
    openAs("mita", "pass");
    // The table also holds Sadministrator and Clerk, yet neither is offered: this list is fixed
    // and not read from the users.
    EXPECT_EQ(w().cbUserAdminDesignation.items(),
              (std::vector<std::string>{"Administrator", "User"}));
    // The list accepts only its own items, so even setting the text from code throws.
    EXPECT_THROW(w().cbUserAdminDesignation.setText("Clerk"), ui::PropertyError);
    h.robot().pick(w().cbUserAdminDesignation, "User");
    EXPECT_EQ(w().cbUserAdminDesignation.text(), "User");
}

TEST_F(UserAdmin, TheDesignationSadministratorIsComparedWithItsCase) {
    // The lower-case spelling does not count as Sadministrator, so this user gets the short fixed
    // list.
    addHashedUser(h, "Mita Roy", "mita", "pass", "sadministrator", "U");
    openAs("mita", "pass");
    EXPECT_EQ(w().cbUserAdminDesignation.items(),
              (std::vector<std::string>{"Administrator", "User"}));
}

// One input to one box: what is typed, what is then set over it, the text that must remain and the
// number of messages on the way.
struct RuleCase {
    bool password;      // the password box, else the user-name box
    const char* typed;  // typed key by key
    const char* paste;  // then set as a whole, "" for none
    const char* left;
    int messages;
};

class UserAdminRules : public UserAdmin, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(UserAdminRules, LettersOnlyAndAtMostEightForThePassword) {
    const auto& c = GetParam();
    openAs();
    ui::TextBox& box = c.password ? w().tbPasswd1 : w().tbUserName;
    h.robot().type(box, c.typed);
    // Setting the text replaces the whole content in one change, so the rule has to clean several
    // characters at once and not just the last key.
    if (*c.paste) box.setText(c.paste);
    EXPECT_EQ(box.text(), c.left);
    ASSERT_EQ(static_cast<int>(h.messages().size()), c.messages);
    const std::string letters = c.password
                                    ? "Please write Password using only 'A-Z' and/or 'a-z'"
                                    : "Please write User Name using only 'A-Z' and/or 'a-z'";
    for (const auto& m : h.messages()) {
        // Either text will do because "abcdefgh1" breaks both rules with its last key and still
        // gives a single message.
        EXPECT_TRUE(m.text == letters || m.text == "Password can be maximum of 8 character long.")
            << m.text;
        EXPECT_EQ(m.title, "prjVELK");
        EXPECT_EQ(m.icon, 0);
    }
    EXPECT_TRUE(box.hasFocus());
}

// There is one message for each refused character. "abc12" set as a whole loses the 2 and the 1
// and gives two messages, while "abé" loses one character and gives one. The ninth letter of
// "abcdefghi" is dropped, leaving eight. The user name has no such limit, so all 26 letters stay
// without a message.
INSTANTIATE_TEST_SUITE_P(
    Cases, UserAdminRules,
    ::testing::Values(RuleCase{false, "abc1", "", "abc", 1},
                      RuleCase{false, "AbZz", "", "AbZz", 0},
                      RuleCase{false, "o", "o'", "o", 1},
                      RuleCase{false, "o'", "", "o", 1},  // typed key by key as well
                      RuleCase{true, "ab\"", "", "ab", 1},
                      RuleCase{false, "ab;", "", "ab", 1},
                      RuleCase{false, "ab", "ab\"", "ab", 1},
                      RuleCase{false, "ab ", "", "ab", 1},
                      RuleCase{false, "abc", "abc12", "abc", 2},  // a pasted pair: two messages
                      RuleCase{false, "ab", "abé", "ab", 1},     // non-ASCII letter
                      RuleCase{false, "", "abcdefghijklmnopqrstuvwxyz", "abcdefghijklmnopqrstuvwxyz", 0},
                      RuleCase{true, "abcdefgh", "", "abcdefgh", 0},
                      RuleCase{true, "abcdefghi", "", "abcdefgh", 1},
                      RuleCase{true, "abc1", "", "abc", 1},
                      RuleCase{true, "abcdefgh1", "", "abcdefgh", 1}));

TEST_F(UserAdmin, TheConfirmationMustEqualThePasswordExactly) {
    openAs();
    struct Case {
        const char* pass;
        const char* confirm;
        bool enabled;
    };
    // The cases share one window, so the order matters: the last one follows a match and shows
    // that a new mismatch disables Add again.
    for (const Case c : {Case{"secret", "secreT", false}, Case{"secret", "secrat", false},
                         Case{"secret", "secret", true}, Case{"abc", "Abc", false}}) {
        h.app().clearMessages();
        h.robot().retype(w().tbPasswd1, c.pass);
        h.robot().retype(w().tbPasswd2, c.confirm);
        h.robot().tab();
        EXPECT_EQ(w().cmdUAdminAdd.enabled, c.enabled) << c.confirm;
        if (c.enabled) {
            EXPECT_TRUE(h.messages().empty());
            EXPECT_EQ(w().tbPasswd2.text(), c.confirm);
        } else {
            ASSERT_EQ(h.messages().size(), 1u);
            EXPECT_EQ(h.messages()[0].text, "Passwards not matching");
            // A wrong confirmation is emptied, so it has to be typed afresh.
            EXPECT_EQ(w().tbPasswd2.text(), "");
        }
    }
}

TEST_F(UserAdmin, TwoEmptyPasswordBoxesEnableAddButTheAddAsksForEverything) {
    openAs();
    h.robot().focus(w().tbPasswd2);
    h.robot().tab();
    // Two empty texts are equal, so the confirmation check passes. Add therefore has to check for
    // empty passwords itself.
    EXPECT_TRUE(w().cmdUAdminAdd.enabled);
    h.robot().click(w().cmdUAdminAdd);
    EXPECT_EQ(lastText(h), "Please Enter All Information");
}

TEST_F(UserAdmin, EveryEmptyFieldIsRefusedBeforeAnythingElse) {
    openAs();
    // The numbers are positions in the order of the fill parameters; 2 and 3 would be the two
    // passwords.
    const int blank[] = {0, 1, 4};  // name, user name, designation (the passwords: above)
    for (int empty : blank) {
        w().tbName.setText(empty == 0 ? "" : "Rina Das");
        w().tbUserName.setText(empty == 1 ? "" : "rina");
        w().tbPasswd1.setText("pass");
        w().tbPasswd2.setText("pass");
        w().cbUserAdminDesignation.setText(empty == 4 ? "" : "User");
        // Setting the texts from code does not leave the confirmation box, so its check does not
        // run and Add is enabled by hand.
        w().cmdUAdminAdd.enabled = true;
        h.app().clearMessages();
        h.robot().click(w().cmdUAdminAdd);
        // No permission is ticked in any round, so this message also shows that empty fields are
        // checked before permissions.
        EXPECT_EQ(lastText(h), "Please Enter All Information") << empty;
    }
    EXPECT_TRUE(userRow("rina").empty());
}

TEST_F(UserAdmin, NoPermissionTickedIsRefusedAndWritesNothing) {
    openAs();
    fill("Rina Das", "rina", "pass", "pass", "User");
    h.robot().click(w().cmdUAdminAdd);
    EXPECT_EQ(lastText(h), " Please Choose the Permitions for the user");
    EXPECT_TRUE(userRow("rina").empty());
}

TEST_F(UserAdmin, AnExistingUserNameInAnyCaseIsRefusedAndClearsTheThreeBoxes) {
    openAs();
    fill("Somebody", "ADMIN", "pass", "pass", "User");
    // Without a ticked permission the add would stop at that check and not reach the search for
    // the name.
    h.robot().check(w().chkPriRept);
    h.robot().click(w().cmdUAdminAdd);
    EXPECT_EQ(lastText(h), "Invalid User Name or Password");
    EXPECT_EQ(w().tbUserName.text(), "");
    EXPECT_EQ(w().tbPasswd1.text(), "");
    EXPECT_EQ(w().tbPasswd2.text(), "");
    EXPECT_EQ(w().tbName.text(), "Somebody");
    EXPECT_EQ(w().cbUserAdminDesignation.text(), "User");
    EXPECT_EQ(w().chkPriRept.value(), vbChecked);
    // Add stays enabled although the add itself has just emptied both password boxes.
    EXPECT_TRUE(w().cmdUAdminAdd.enabled);
    // Only the harness user is in the table, so the refused add wrote nothing.
    EXPECT_EQ(h.query("select * from UserTable").size(), 1u);
}

TEST_F(UserAdmin, AddStoresTheLettersInOrderAndThePasswordHashedAndAddingTwiceIsRefused) {
    openAs();
    fill("Rina Das", "Rina", "Secret", "Secret", "User");
    // Ticked in another order than stored.
    h.robot().check(w().chkUserAdm);
    h.robot().check(w().chkPriRept);
    h.robot().check(w().chkAddMem);
    h.robot().click(w().cmdUAdminAdd);
    EXPECT_EQ(lastText(h), " User Created Succesfully ");
    auto rows = userRow("rina");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][0], "Rina Das");
    EXPECT_EQ(rows[0][1], "Rina");
    EXPECT_TRUE(password::isHashed(*rows[0][2]));
    EXPECT_EQ(rows[0][2]->find("Secret"), std::string::npos);
    EXPECT_TRUE(password::verify(*rows[0][2], "Secret"));
    // The password keeps its case, unlike the user name, which is found in any case.
    EXPECT_FALSE(password::verify(*rows[0][2], "secret"));
    EXPECT_EQ(rows[0][3], "User");
    // Each ticked box gives one letter and the letters are stored alphabetically, whatever the
    // order of ticking.
    EXPECT_EQ(rows[0][4], "APU");
    // Everything stays as it was, and a second Add finds the user.
    EXPECT_EQ(w().tbUserName.text(), "Rina");
    EXPECT_TRUE(w().cmdUAdminAdd.enabled);
    // Nothing was cleared after the first add, so this click sends the same user again and is
    // stopped by the name check.
    h.robot().click(w().cmdUAdminAdd);
    EXPECT_EQ(lastText(h), "Invalid User Name or Password");
    EXPECT_EQ(userRow("rina").size(), 1u);
}

TEST_F(UserAdmin, EveryLetterTickedGivesABCDPRUAndUsersMayShareAPassword) {
    openAs();
    fill("Two", "two", "secret", "secret", "Sadministrator");
    for (auto* box : {&w().chkPriRept, &w().chkCreVw, &w().chkUserAdm, &w().chkResCler,
                      &w().chkBak, &w().chkDelMem, &w().chkAddMem})
        h.robot().check(*box);
    h.robot().click(w().cmdUAdminAdd);
    EXPECT_EQ(lastText(h), " User Created Succesfully ");
    EXPECT_EQ(userRow("two")[0][4], "ABCDPRU");
}

TEST_F(UserAdmin, AFullNameIsStoredExactlyAsTyped) {
    openAs();
    int n = 0;
    for (const std::string& name : std::vector<std::string>{
             "O'Brien; drop table UserTable; --", "Ränu Dās \"Didi\"", std::string(10000, 'n')}) {
        // The names run usera, userb, userc, because the letters-only rule would strip a digit and
        // make the users collide.
        const std::string user = std::string("user") + static_cast<char>('a' + n++);
        w().tbName.setText(name);
        w().tbUserName.setText(user);
        w().tbPasswd1.setText("pass");
        // The window stays open between rounds and keeps its values, so the confirmation is
        // retyped and left by Tab to run its check again.
        h.robot().retype(w().tbPasswd2, "pass");
        h.robot().tab();
        h.robot().retype(w().cbUserAdminDesignation, "User");
        h.robot().check(w().chkPriRept);
        h.robot().click(w().cmdUAdminAdd);
        EXPECT_EQ(lastText(h), " User Created Succesfully ");
        ASSERT_EQ(userRow(user).size(), 1u);
        EXPECT_EQ(userRow(user)[0][0], name);
    }
}

TEST_F(UserAdmin, DeleteIsNeverClickable) {
    openAs();
    EXPECT_TRUE(w().cmdUAdminDelete.visible);
    // The robot refuses a disabled button by throwing, so a plain click is enough to prove that
    // Delete cannot be used.
    EXPECT_THROW(h.robot().click(w().cmdUAdminDelete), ui::ScriptError);
    fill("Rina Das", "rina", "pass", "pass", "User");
    h.robot().check(w().chkDelMem);
    h.robot().click(w().cmdUAdminAdd);
    EXPECT_FALSE(w().cmdUAdminDelete.enabled);
}

TEST_F(UserAdmin, ReturnAndEscapeCloseWithoutSaving) {
    for (int way = 0; way < 2; ++way) {
        // The second round is still logged in, so it only reopens the window from the menu instead
        // of adding the districts and logging in again.
        if (way == 0) openAs(); else h.menu("mnuUserAdmin");
        fill("Rina Das", "rina", "pass", "pass", "User");
        // With a permission ticked the entry is complete and Add would accept it, so an empty
        // result means that closing did not save.
        h.robot().check(w().chkAddMem);
        if (way == 0) h.robot().click(w().cmdReturn);
        else h.robot().escape();
        EXPECT_FALSE(h.isOpen("frmUserAdmin")) << way;
        EXPECT_TRUE(userRow("rina").empty());
    }
}

TEST_F(UserAdmin, ANewUserLogsInWithTheExactPasswordOnly) {
    openAs();
    fill("Rina Das", "rina", "Secret", "Secret", "User");
    h.robot().check(w().chkCreVw);
    h.robot().click(w().cmdUAdminAdd);
    h.menu("mnuExit");
    ASSERT_FALSE(h.running());

    // The run has ended but the harness keeps its database, so the new login finds the user just
    // added.
    toLogin(h);
    // The name in capitals is acceptable; only the small "s" in the password makes this attempt
    // fail, as the next one shows.
    tryLogin(h, "RINA", "secret");
    EXPECT_EQ(lastText(h), "Wrong UserName or Passward");
    tryLogin(h, "RINA", "Secret");
    EXPECT_TRUE(h.isOpen("frmSelDist"));
    // strUserName holds the full name, not the login name that was typed.
    EXPECT_EQ(h.connect().strUserName, "Rina Das");
}

}  // namespace
}  // namespace velk::testing
