// The BackUp program's one command-line option, run as the installation runs it.
#ifdef VELK_BACKUP_PATH
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <sys/wait.h>

#include "backup/settings.h"
#include "support/harness.h"

namespace velk::testing {
namespace {

namespace fs = std::filesystem;

// Runs BackUp with `args`, `input` on its standard input; the exit code.
int runBackUp(const std::string& args, const std::string& input, const fs::path& dir) {
    const fs::path in = dir / "stdin.txt";
    std::ofstream(in) << input;
    const std::string cmd = std::string("\"") + VELK_BACKUP_PATH + "\" " + args + " < \"" +
                            in.string() + "\" > \"" + (dir / "out.txt").string() + "\" 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

// The harness points XDG_CONFIG_HOME at its own folder, so the program writes there.
TEST(BackUpProgram, SetPasswordWritesTheHashIntoTheConfiguration) {
    Harness h;
    const std::string file = (fs::path(h.configDir()) / "Tarvelon" / "BackUp.conf").string();
    ASSERT_EQ(runBackUp("--set-password", "Tarvelon\n", h.tempDir()), 0);
    EXPECT_TRUE(backup::passwordMatches(file, "Tarvelon"));
    EXPECT_FALSE(backup::passwordMatches(file, "tarvelon"));
    ASSERT_EQ(runBackUp("--set-password", "\n", h.tempDir()), 1);
    EXPECT_TRUE(backup::passwordMatches(file, "Tarvelon")) << "an empty one changes nothing";
}

TEST(BackUpProgram, ReadsNoOtherOption) {
    Harness h;
    for (const char* args : {"--help", "--set-password extra", "somefile"}) {
        EXPECT_EQ(runBackUp(args, "Tarvelon\n", h.tempDir()), 2) << args;
    }
    EXPECT_FALSE(fs::exists(fs::path(h.configDir()) / "Tarvelon" / "BackUp.conf"));
}

}  // namespace
}  // namespace velk::testing
#endif
