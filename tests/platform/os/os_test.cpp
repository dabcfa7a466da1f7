/*
 * Checks the helpers for paths, private files, moves, file identity and drives against the real
 * file system. The file tests work in a directory that the fixture empties before each test and
 * removes after it, so they can count entries and rely on names being free. The drive test uses
 * the machine's own drives and current directory instead. Permission bits and drives named by a
 * root path are checked only outside Windows.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/os/os.h"

namespace velk::os {
namespace {

namespace fs = std::filesystem;

class OsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("velk-os-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                                           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The seed can be the same in two runs, so a run that broke off may have left this
        // directory behind. A missing one is no error for remove_all.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // the caller's next check.
    static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
    static std::string read(const fs::path& p) {
        std::ifstream in(p);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    fs::path dir;
};

TEST_F(OsTest, Utf8PathsKeepEveryCharacter) {
    const std::string name = "B\xC3\xA1nkura \xE0\xA6\xAC.db";  // "Bánkura ব.db"
    const fs::path p = dir / fromUtf8(name);
    write(p, "x");
    EXPECT_TRUE(fs::exists(p));
    EXPECT_EQ(utf8(p.filename()), name);
    EXPECT_EQ(utf8(fromUtf8(utf8(p))), utf8(p));
}

TEST_F(OsTest, APrivateFileIsNewAndItsOwnersAlone) {
    const fs::path p = dir / "new.db";
    ASSERT_TRUE(createPrivateFile(p));
    EXPECT_EQ(fs::file_size(p), 0u);
#ifndef _WIN32
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
#endif
    write(p, "kept");
    // A file already there is an ordinary false; a missing parent folder, below, is an exception.
    EXPECT_FALSE(createPrivateFile(p));  // what is there stays
    EXPECT_EQ(read(p), "kept");
    EXPECT_THROW(createPrivateFile(dir / "no such folder" / "x"), std::runtime_error);
}

TEST_F(OsTest, ReplacingAPrivateFileLeavesTheNewTextAndNoFileBeside) {
    const fs::path p = dir / "BackUp.conf";
    write(p, "old\n");
    // Opens the old file to everyone, so the owner-only bits checked below cannot simply be the
    // old ones.
    fs::permissions(p, fs::perms::all);
    replacePrivateFile(p, "new\n");
    EXPECT_EQ(read(p), "new\n");
#ifndef _WIN32
    EXPECT_EQ(fs::status(p).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
#endif
    // Only BackUp.conf may remain; a leftover working file would make this 2.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(OsTest, AMoveNeverReplacesAFileThatIsThere) {
    write(dir / "a", "a");
    write(dir / "b", "b");
    EXPECT_FALSE(moveIfAbsent(dir / "a", dir / "b"));
    EXPECT_EQ(read(dir / "a"), "a");
    EXPECT_EQ(read(dir / "b"), "b");
    EXPECT_TRUE(moveIfAbsent(dir / "a", dir / "c"));
    EXPECT_FALSE(fs::exists(dir / "a"));
    EXPECT_EQ(read(dir / "c"), "a");
}

TEST_F(OsTest, AFilePutInAnothersPlaceHasAnotherIdentity) {
    const fs::path p = dir / "VELK.db", other = dir / "other.db";
    EXPECT_FALSE(fileIdentity(p));
    write(p, "1");
    write(other, "2");
    const auto first = fileIdentity(p);
    ASSERT_TRUE(first);
    EXPECT_EQ(fileIdentity(p), first);
    fs::rename(other, p);
    // Needed before the comparison: an empty result would also differ from first and let it pass.
    ASSERT_TRUE(fileIdentity(p));
    EXPECT_NE(fileIdentity(p), first);
}

TEST_F(OsTest, TheCurrentDirectoryLiesOnADriveThatIsReady) {
    const std::vector<std::string> all = drives();
    ASSERT_FALSE(all.empty());
    const std::string here = utf8(fs::current_path());
    // Several drives can hold the directory, such as / and /home, so one match is enough.
    bool found = false;
    for (const std::string& d : all) {
        EXPECT_TRUE(driveReady(d)) << d;
        found = found || onDrive(d, here);
    }
    EXPECT_TRUE(found) << here;
    EXPECT_FALSE(driveReady("no such drive"));
#ifndef _WIN32
    EXPECT_TRUE(onDrive("/home", "/home/x"));
    // Comparing prefixes alone would accept this, since /homes/x begins with /home; the match has
    // to end where a path component ends.
    EXPECT_FALSE(onDrive("/home", "/homes/x"));
    EXPECT_TRUE(onDrive("/", "/srv"));
#else
    EXPECT_TRUE(onDrive("c:", "C:\\Users"));
#endif
}

}  // namespace
}  // namespace velk::os
