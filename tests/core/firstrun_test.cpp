// The first run as the README gives it, on a fresh home folder: velk-newdb makes the database
// in its default place with the office's district and first block, and the first login is
// offered them at the district choice.
#if !defined(_WIN32) && defined(VELK_NEWDB_PATH)

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "core/core_support.h"

namespace velk::testing {
namespace {

TEST(FirstRun, TheOfficeVelkNewdbMadeIsOfferedAtTheDistrictChoice) {
    Harness h;
    namespace fs = std::filesystem;
    const fs::path home = fs::path(h.tempDir()) / "home";
    fs::create_directories(home);
    std::ofstream(home / "password") << "Secret\n";
    const std::string cmd = "env -u VELK_DB -u XDG_DATA_HOME HOME='" + home.string() + "' '" VELK_NEWDB_PATH
                            "' --district 07=Bankura --block 03=Onda --name 'Asha Roy' --user asha "
                            "--password-stdin < '" + (home / "password").string() + "' > /dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    const fs::path file = home / ".local" / "share" / "Tarvelon" / "VELK.db";
    ASSERT_TRUE(fs::exists(file));

    h.connect().dbPath = file.string();
    toLogin(h);
    tryLogin(h, "asha", "Secret");
    ASSERT_TRUE(h.isOpen("frmSelDist")) << lastText(h);
    auto& d = h.window<frmSelDist>();
    EXPECT_EQ(d.cmbDistrict.items(), (std::vector<std::string>{"Bankura=07"}));
    h.robot().pick(d.cmbDistrict, "Bankura=07");
    h.robot().focus(d.cmbBlock);
    EXPECT_EQ(d.cmbBlock.items(), (std::vector<std::string>{"Onda=03"}));
    h.robot().pick(d.cmbBlock, "Onda=03");
    h.robot().click(d.cmdOK);
    EXPECT_TRUE(h.isOpen("mdiVELK"));
    EXPECT_EQ(h.connect().strDistCode, "07");
    EXPECT_EQ(h.connect().strDistName, "Bankura");
}

}  // namespace
}  // namespace velk::testing

#endif
