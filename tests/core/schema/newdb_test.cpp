// The database tool as its users run it.
#if !defined(_WIN32) && defined(VELK_NEWDB_PATH)

#include <sys/wait.h>

#include <cstdlib>
#include <fstream>

#include "core/password.h"
#include "core/schema/paths.h"
#include "schema_fixture.h"

namespace velk::schema::testing {
namespace {

class NewDbTool : public ::testing::Test {
protected:
    void SetUp() override { dir = freshTempDir(); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the tool with `input` on its standard input; its exit status.
    int run(const std::string& args, const std::string& input) {
        const auto in = dir / "stdin.txt";
        std::ofstream(in) << input;
        const std::string cmd = std::string("'") + VELK_NEWDB_PATH + "' " + args + " < '" +
                                in.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        std::filesystem::remove(in);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() {
        std::ifstream in(dir / "out.txt");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    std::filesystem::path dir;
};

TEST_F(NewDbTool, MakesTheDatabaseWithTheGivenFirstUser) {
    const auto file = dir / "data" / "VELK.db";
    ASSERT_EQ(run("--name 'Asha Roy' --user asha --password-stdin '" + file.string() + "'",
                  "Secret\n"),
              0)
        << output();
    RawDb raw(file.string());
    const auto users = raw.query("select Name, UserName, Password from UserTable");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0][0], "Asha Roy");
    EXPECT_EQ(users[0][1], "asha");
    EXPECT_TRUE(password::verify(users[0][2].value_or(""), "Secret"));
    EXPECT_FALSE(password::verify(users[0][2].value_or(""), "secret"));
    EXPECT_EQ(output().find("Secret"), std::string::npos);
}

TEST_F(NewDbTool, RefusesAnExistingFileAndLeavesItUntouched) {
    const auto file = dir / "VELK.db";
    std::ofstream(file) << "precious";
    EXPECT_EQ(run("--name 'Asha Roy' --user asha --password-stdin '" + file.string() + "'",
                  "Secret\n"),
              1);
    EXPECT_NE(output().find("already exists"), std::string::npos) << output();
    std::ifstream in(file);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "precious");
}

TEST_F(NewDbTool, RefusesBadDetailsAndMakesNothing) {
    const auto file = dir / "VELK.db";
    struct Case { std::string args; std::string password; };
    const Case cases[] = {
        {"--name 'Asha Roy' --user asha1 --password-stdin", "Secret\n"},
        {"--name 'Asha Roy' --user asha --password-stdin", "abcdefghi\n"},
        {"--name 'Asha Roy' --user asha --password-stdin", "\n"},
        {"--name 'Asha Roy' --user asha --password-stdin", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(run(c.args + " '" + file.string() + "'", c.password), 1) << c.args;
        EXPECT_FALSE(std::filesystem::exists(file)) << c.args;
    }
}

TEST_F(NewDbTool, AsksForTheDetailsItIsNotGiven) {
    // Without a terminal it takes name and user name from its input but will not read a
    // password that it cannot keep from being shown.
    const auto file = dir / "VELK.db";
    EXPECT_EQ(run("'" + file.string() + "'", "Asha Roy\nasha\nSecret\n"), 1);
    EXPECT_NE(output().find("--password-stdin"), std::string::npos) << output();
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST(DefaultDatabasePath, FollowsTheEnvironment) {
    const char* keep[] = {"VELK_DB", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
    for (const char* k : keep) saved.push_back(std::getenv(k) ? std::optional<std::string>(std::getenv(k)) : std::nullopt);

    setenv("HOME", "/home/asha", 1);
    unsetenv("VELK_DB");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDatabasePath(), "/home/asha/.local/share/Tarvelon/VELK.db");
    setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    EXPECT_EQ(defaultDatabasePath(), "/home/asha/.local/share/Tarvelon/VELK.db");
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(defaultDatabasePath(), "/srv/data/Tarvelon/VELK.db");
    setenv("VELK_DB", "/tmp/other.db", 1);
    EXPECT_EQ(defaultDatabasePath(), "/tmp/other.db");

    for (size_t i = 0; i < saved.size(); ++i)
        saved[i] ? setenv(keep[i], saved[i]->c_str(), 1) : unsetenv(keep[i]);
}

}  // namespace
}  // namespace velk::schema::testing

#endif
