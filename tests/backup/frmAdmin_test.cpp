/*
 * Drives the BackUp program's password window and checks its look, its refusals and the ways out
 * of it. AdminTest cases find a password already set, while AdminNoPassword cases build a bare
 * Harness and expect the program to end with one message. A setting has to be in place before
 * startBackup, which each case calls itself. Input goes through the robot, and the outcome is read
 * from the open windows and from the messages, which add up until they are cleared.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "backup/settings.h"
#include "backup_support.h"

namespace velk::testing {
namespace {

using AdminTest = BackupTest;

TEST_F(AdminTest, StartsWithThePasswordWindowAlone) {
    h.startBackup();
    ASSERT_TRUE(h.isOpen("frmAdmin"));
    EXPECT_FALSE(h.isOpen("frmBackUp"));
    auto& a = h.window<frmAdmin>();
    EXPECT_EQ(a.caption, "");
    EXPECT_FALSE(a.controlBox);
    EXPECT_FALSE(a.showInTaskbar);
    EXPECT_EQ(a.borderStyle, ui::BorderStyle::FixedToolWindow);
    EXPECT_EQ(a.startUpPosition, ui::StartUpPosition::CenterScreen);
    // The 90 is the border on both sides in twips: 2 sides x 3 pixels x 15 twips per pixel, so the
    // window measures 2865 x 510.
    EXPECT_EQ(a.width, 2775 + 90) << "a client area of 2775 x 420 inside a 3-pixel border";
    EXPECT_EQ(a.height, 420 + 90);
    EXPECT_EQ(a.txtAdmin.width, 2775);
    EXPECT_EQ(a.txtAdmin.height, 405);
    EXPECT_TRUE(a.txtAdmin.hasFocus());
    EXPECT_EQ(a.txtAdmin.property("PasswordChar"), "^");
    EXPECT_EQ(a.txtAdmin.foreColor, 0xFF0000u);
    EXPECT_EQ(a.txtAdmin.font.name, "Bookman Old Style");
    EXPECT_TRUE(a.txtAdmin.font.bold);
    EXPECT_TRUE(h.messages().empty());
}

// Anything but the password exactly as set is refused, as often as it is tried.
TEST_F(AdminTest, RefusesEveryTextButThePasswordExactly) {
    h.startBackup();
    auto& a = h.window<frmAdmin>();
    const std::vector<std::string> wrong{"tarvelon", "TARVELON", " Tarvelon", "Tarvelon ",
                                         "",         "Tarvelo",  "Tarvelonn", "Tar velon"};
    for (const std::string& typed : wrong) {
        SCOPED_TRACE("typed \"" + typed + "\"");
        // Without this the second wrong text would find two messages, and the count below would
        // fail.
        h.app().clearMessages();
        // The newline stands for Enter, which submits the text; for the empty entry Enter is all
        // that is typed.
        h.robot().type(a.txtAdmin, typed + "\n");
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, "Wrong Password");
        EXPECT_EQ(h.messages()[0].title, "Wrong Value");
        EXPECT_EQ(h.messages()[0].icon, vbCritical);
        EXPECT_EQ(a.txtAdmin.text(), "") << "the box is emptied";
        EXPECT_TRUE(h.isOpen("frmAdmin"));
        EXPECT_FALSE(h.isOpen("frmBackUp"));
    }
    h.app().clearMessages();
    h.robot().type(a.txtAdmin, std::string(kPassword) + "\n");
    EXPECT_TRUE(h.messages().empty());
    EXPECT_FALSE(h.isOpen("frmAdmin"));
    ASSERT_TRUE(h.isOpen("frmBackUp"));
    EXPECT_TRUE(h.running());
}

TEST_F(AdminTest, TypedCharactersStayInTheBoxUntilEnter) {
    h.startBackup();
    auto& a = h.window<frmAdmin>();
    // The same text is refused once Enter follows it, so a check made at each keystroke would show
    // up here as a message.
    h.robot().type(a.txtAdmin, "Tar velon");
    EXPECT_EQ(a.txtAdmin.text(), "Tar velon");
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(AdminTest, EscEndsTheProgram) {
    h.startBackup();
    h.robot().type(h.window<frmAdmin>().txtAdmin, "Tar");
    h.robot().escape();
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(h.messages().empty());
}

TEST(AdminNoPassword, SaysHowToSetItAndEnds) {
    Harness h;
    h.startBackup();
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(h.messages()[0].text.find("BackUp --set-password"), std::string::npos)
        << h.messages()[0].text;
    EXPECT_EQ(h.messages()[0].icon, vbCritical);
    EXPECT_EQ(h.messages()[0].title, "BackUp");
    EXPECT_FALSE(h.running());
    EXPECT_FALSE(h.isOpen("frmAdmin"));
}

TEST(AdminNoPassword, ASettingThatIsNoHashIsNoPassword) {
    Harness h;
    const auto file = fs::path(h.configDir()) / "Tarvelon" / "BackUp.conf";
    fs::create_directories(file.parent_path());
    // The stream is a temporary and closes at the end of this statement, so the line is written
    // out before the program starts.
    std::ofstream(file) << "password=Tarvelon\n";  // in the clear: never compared
    h.startBackup();
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(h.messages()[0].text.find("--set-password"), std::string::npos);
    EXPECT_FALSE(h.running());
}

// The setting lives in the harness's own configuration folder, and a later start finds it.
TEST_F(AdminTest, ThePasswordSettingIsTheHarnesssOwnAndOutlivesARun) {
    const auto file = fs::path(h.configDir()) / "Tarvelon" / "BackUp.conf";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_EQ(h.app().service<backup::Setup>().configFile, file.string());
    h.startBackup();
    h.robot().escape();
    ASSERT_FALSE(h.running());
    // Esc ended the first run at the password window, so this second start has to find the setting
    // again to get through to frmBackUp.
    open();
    EXPECT_TRUE(h.isOpen("frmBackUp"));
}

}  // namespace
}  // namespace velk::testing
