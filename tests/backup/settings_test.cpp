/*
 * Tests the parts beneath the BackUp program's windows: the password setting in its file, the
 * command that sets it, the list of drives, and the check and copy of a database. Each
 * SettingsTest case has its own Harness and works on files in that temporary folder, so the cases
 * share no state. The setting is written by setPasswordHash or setPasswordCommand and read back
 * through passwordHash and passwordMatches.
 */
#include "backup/settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "core/password.h"
#include "platform/db/backup.h"
#include "platform/db/db.h"
#include "platform/ui/ui.h"
#include "support/harness.h"

namespace velk::backup {
namespace {

namespace fs = std::filesystem;

class SettingsTest : public ::testing::Test {
protected:
    velk::testing::Harness h;  // a temporary folder and its own configuration folder
    // No case creates cfg beforehand, so writing the setting has to make the folder as well as the
    // file.
    std::string file() const { return (fs::path(h.tempDir()) / "cfg" / "BackUp.conf").string(); }
    static std::string read(const std::string& f) {
        std::ifstream in(f);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

TEST_F(SettingsTest, NoFileNoSettingNoPassword) {
    EXPECT_EQ(passwordHash(file()), std::nullopt);
    EXPECT_FALSE(passwordMatches(file(), ""));
}

TEST_F(SettingsTest, StoredAsAHashOnlyReadableByItsOwner) {
    setPasswordHash(file(), password::hash("Tarvelon", true));
    const std::string text = read(file());
    EXPECT_EQ(text.find("Tarvelon"), std::string::npos) << "never in the clear";
    ASSERT_TRUE(passwordHash(file()));
    EXPECT_TRUE(password::isHashed(*passwordHash(file())));
    EXPECT_TRUE(passwordMatches(file(), "Tarvelon"));
    EXPECT_FALSE(passwordMatches(file(), "tarvelon"));
#ifndef _WIN32
    // The exact mode 0600 is asked for, so a missing owner right fails as well as an extra one for
    // others.
    EXPECT_EQ(fs::status(file()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
#endif
    // Setting it again replaces it; other lines stay.
    { std::ofstream(file(), std::ios::app) << "other=kept\n"; }
    setPasswordHash(file(), password::hash("Another1", true));
    EXPECT_TRUE(passwordMatches(file(), "Another1"));
    EXPECT_FALSE(passwordMatches(file(), "Tarvelon"));
    EXPECT_NE(read(file()).find("other=kept"), std::string::npos);
    EXPECT_FALSE(fs::exists(file() + ".new"));
}

TEST_F(SettingsTest, TheDefaultFileIsUnderTheConfigurationFolder) {
    EXPECT_EQ(defaultConfigFile(), (fs::path(h.configDir()) / "Tarvelon" / "BackUp.conf").string());
}

TEST_F(SettingsTest, SetPasswordReadsTheFirstLineOfItsInput) {
    // Both ends of the line carry a blank, so trimming would store another password; the second
    // line must be left out of it.
    std::istringstream in(" With blanks \nsecond line\n");
    std::ostringstream out, err;
    EXPECT_EQ(setPasswordCommand(file(), in, false, out, err), 0) << err.str();
    EXPECT_TRUE(passwordMatches(file(), " With blanks ")) << "blanks are part of it";
    EXPECT_NE(out.str().find(file()), std::string::npos);
}

TEST_F(SettingsTest, SetPasswordRefusesAnEmptyOrMissingPassword) {
    // The first input is an empty line, the second ends before any line; both must give exit code
    // 1 and leave no setting.
    for (const char* input : {"\n", ""}) {
        std::istringstream in(input);
        std::ostringstream out, err;
        EXPECT_EQ(setPasswordCommand(file(), in, false, out, err), 1);
        EXPECT_FALSE(err.str().empty());
        EXPECT_EQ(passwordHash(file()), std::nullopt) << "nothing written";
    }
}

TEST(Drives, TheRealFileSystemsThatAnswer) {
    const auto drives = ui::DriveList::systemDrives();
    EXPECT_NE(std::find(drives.begin(), drives.end(), "/"), drives.end());
    for (const char* pseudo : {"/proc", "/sys", "/dev", "/dev/pts"})
        EXPECT_EQ(std::find(drives.begin(), drives.end(), pseudo), drives.end()) << pseudo;
    EXPECT_TRUE(ui::DriveList::ready("/"));
    // On Linux /proc is normally mounted and still must not count as ready, so being mounted is
    // not enough.
    EXPECT_FALSE(ui::DriveList::ready("/proc"));
    EXPECT_FALSE(ui::DriveList::ready("/velk-no-such-volume"));
    EXPECT_FALSE(ui::DriveList::ready(fs::temp_directory_path().string() + "/velk-not-mounted"));
}

TEST_F(SettingsTest, IntegrityProblemsAreFound) {
    EXPECT_EQ(db::integrityProblem(h.dbPath()), std::nullopt);
    const std::string text = (fs::path(h.tempDir()) / "text.db").string();
    // 8192 bytes of x lack the header that a SQLite file starts with, so the file exists and can
    // be read but is no database.
    std::ofstream(text) << std::string(8192, 'x');
    EXPECT_NE(db::integrityProblem(text), std::nullopt);
    EXPECT_NE(db::integrityProblem((fs::path(h.tempDir()) / "missing.db").string()), std::nullopt);
    // SQLite creates a missing file when opened in its default way, so the check has to open it
    // without that.
    EXPECT_FALSE(fs::exists(fs::path(h.tempDir()) / "missing.db")) << "the check never makes a file";
}

TEST_F(SettingsTest, BackupOfAFileThatIsNoDatabaseFails) {
    const std::string text = (fs::path(h.tempDir()) / "text.db").string();
    std::ofstream(text) << std::string(8192, 'x');
    EXPECT_THROW(db::backupDatabase(text, (fs::path(h.tempDir()) / "copy.db").string()), db::Error);
    // A second target name keeps whatever the first failed copy may have left from affecting this
    // one.
    EXPECT_THROW(db::backupDatabase((fs::path(h.tempDir()) / "missing.db").string(),
                                    (fs::path(h.tempDir()) / "copy2.db").string()),
                 db::Error);
    EXPECT_FALSE(fs::exists(fs::path(h.tempDir()) / "missing.db")) << "the source is never made";
}

}  // namespace
}  // namespace velk::backup
