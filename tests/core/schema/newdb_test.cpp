// The database tool as its users run it.
#if !defined(_WIN32) && defined(VELK_NEWDB_PATH)

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "core/password.h"
#include "core/schema/paths.h"
#include "schema_fixture.h"

namespace velk::schema::testing {
namespace {

// Gives each test its own temporary folder and drives the tool as a child process through the
// shell. run() leaves what the tool printed in out.txt inside that folder and output() reads it
// back, so output() tells of the latest run only.
class NewDbTool : public ::testing::Test {
protected:
    void SetUp() override { dir = freshTempDir(); }
    void TearDown() override { std::filesystem::remove_all(dir); }

    // Runs the tool with `input` on its standard input; its exit status.
    int run(const std::string& args, const std::string& input) {
        const auto in = dir / "stdin.txt";
        // The input goes through a file, so the tool never sees a terminal here, and an empty
        // string reaches it as end of input at once. The unnamed stream closes at the end of this
        // statement, which puts the text on disk before the shell opens the file.
        std::ofstream(in) << input;
        // The tool's path and the redirections are quoted here, but args is pasted in as it
        // stands: callers put single quotes around names with spaces and around the database path.
        const std::string cmd = std::string("'") + VELK_NEWDB_PATH + "' " + args + " < '" +
                                in.string() + "' > '" + (dir / "out.txt").string() + "' 2>&1";
        const int status = std::system(cmd.c_str());
        std::filesystem::remove(in);
        // std::system returns a wait status, not an exit code, so the code has to be taken out of
        // it. Exit codes run from 0 to 255, so -1 cannot be mistaken for one.
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    std::string output() {
        std::ifstream in(dir / "out.txt");
        return std::string((std::istreambuf_iterator<char>(in)), {});
    }

    std::filesystem::path dir;
};

TEST_F(NewDbTool, MakesTheDatabaseWithTheGivenFirstUser) {
    // The folder "data" does not exist yet, so the tool has to make it as well as the file.
    const auto file = dir / "data" / "VELK.db";
    ASSERT_EQ(run("--district 01=Bankura --block 01=Onda --name 'Asha Roy' --user asha --password-stdin '" + file.string() + "'",
                  "Secret\n"),
              0)
        << output();
    RawDb raw(file.string());
    const auto users = raw.query("select Name, UserName, Password from UserTable");
    ASSERT_EQ(users.size(), 1u);
    EXPECT_EQ(users[0][0], "Asha Roy");
    EXPECT_EQ(users[0][1], "asha");
    // The input was "Secret" and a newline; that "Secret" alone verifies shows the newline is not
    // kept as part of the password. The check below with a small "s" would pass for a legacy
    // value, which is compared without regard to case.
    EXPECT_TRUE(password::verify(users[0][2].value_or(""), "Secret"));
    EXPECT_FALSE(password::verify(users[0][2].value_or(""), "secret"));
    // out.txt holds standard error too, so this covers prompts and messages alike.
    EXPECT_EQ(output().find("Secret"), std::string::npos);
}

TEST_F(NewDbTool, RefusesAnExistingFileAndLeavesItUntouched) {
    const auto file = dir / "VELK.db";
    std::ofstream(file) << "precious";
    EXPECT_EQ(run("--district 01=Bankura --block 01=Onda --name 'Asha Roy' --user asha --password-stdin '" + file.string() + "'",
                  "Secret\n"),
              1);
    EXPECT_NE(output().find("already exists"), std::string::npos) << output();
    std::ifstream in(file);
    EXPECT_EQ(std::string((std::istreambuf_iterator<char>(in)), {}), "precious");
}

TEST_F(NewDbTool, RefusesBadDetailsAndMakesNothing) {
    const auto file = dir / "VELK.db";
    struct Case { std::string args; std::string password; };
    // Each case breaks one rule: a digit in the user name, a password of nine characters where
    // eight are allowed, an empty password line, and no line at all. The last two differ for the
    // tool: one read gives an empty text, the other meets the end of input.
    const Case cases[] = {
        {"--district 01=Bankura --block 01=Onda --name 'Asha Roy' --user asha1 --password-stdin", "Secret\n"},
        {"--district 01=Bankura --block 01=Onda --name 'Asha Roy' --user asha --password-stdin", "abcdefghi\n"},
        {"--district 01=Bankura --block 01=Onda --name 'Asha Roy' --user asha --password-stdin", "\n"},
        {"--district 01=Bankura --block 01=Onda --name 'Asha Roy' --user asha --password-stdin", ""},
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
    // One input line answers each prompt in turn: district code and name, block code and name,
    // full name, user name. The seventh, "Secret", is there to show that the tool refuses although
    // a password could be read.
    EXPECT_EQ(run("'" + file.string() + "'", "01\nBankura\n01\nOnda\nAsha Roy\nasha\nSecret\n"), 1);
    EXPECT_NE(output().find("--password-stdin"), std::string::npos) << output();
    for (const char* asked : {"District code of this office", "District name", "first block", "Block name",
                              "Full name of the first user", "User name"})
        EXPECT_NE(output().find(asked), std::string::npos) << asked << "\n" << output();
    EXPECT_FALSE(std::filesystem::exists(file));
}

// The district office's district and first block are in the file; the folders the tool made
// and the file are its owner's alone; nothing is left beside the file.
TEST_F(NewDbTool, WritesTheOfficeAndKeepsTheFilePrivate) {
    const auto folder = dir / "data" / "Tarvelon";
    const auto file = folder / "VELK.db";
    // The umask belongs to the whole process and the tool inherits it. Under 022 a plainly made
    // file would be at most 0644 and a folder 0755, so the stricter modes expected below must come
    // from the tool itself. The old value is put back before the first ASSERT, which could leave
    // the test early.
    const mode_t old = ::umask(022);  // the usual umask, under which files are readable by all
    const int rc = run("--district 07=Bankura --block 03=Onda --name 'Asha Roy' --user asha "
                       "--password-stdin '" + file.string() + "'",
                       "Secret\n");
    ::umask(old);
    ASSERT_EQ(rc, 0) << output();
    RawDb raw(file.string());
    EXPECT_EQ(raw.query("select District_Code, District_Name from District"),
              (std::vector<Row>{{"07", "Bankura"}}));
    EXPECT_EQ(raw.query("select Block_Code, Block_Name, District_Code from Block"),
              (std::vector<Row>{{"03", "Onda", "07"}}));
    namespace fs = std::filesystem;
    // The mask keeps the nine read, write and execute bits and drops others, such as a set-group
    // bit that a folder may inherit from its parent.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fs::status(folder).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir / "data").permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(dir).permissions() & fs::perms::all,
              fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                  fs::perms::others_exec)
        << "a folder that was there keeps its permissions";
    // out.txt lies in dir, two levels up, so it does not count as something left beside the
    // database.
    for (const auto& e : fs::directory_iterator(folder)) EXPECT_EQ(e.path().filename(), "VELK.db");
}

TEST_F(NewDbTool, RefusesAMalformedOffice) {
    const auto file = dir / "VELK.db";
    // Two of these have a code part that a check of its length alone might let through: "0 " and,
    // if split at the second sign, "0=". The others have a code of one or three digits, no "=", a
    // "-" in the block name, an empty district name, or no district at all.
    for (const char* office : {"--district 1=Bankura --block 01=Onda", "--district 001=Bankura --block 01=Onda",
                               "--district 01 --block 01=Onda", "--district 01=Bankura --block 01=On-da",
                               "--district 0==Bankura --block 01=Onda", "--district 01= --block 01=Onda",
                               "--district '0 =Bankura' --block 01=Onda", "--block 01=Onda"}) {
        EXPECT_NE(run(std::string(office) + " --name 'Asha Roy' --user asha --password-stdin '" + file.string() + "'",
                      "Secret\n"),
                  0)
            << office;
        EXPECT_FALSE(std::filesystem::exists(file)) << office;
    }
}

// Stopped at any moment, the tool leaves either no file or a whole one, and never the
// half-made file beside it.
TEST_F(NewDbTool, AnInterruptedRunLeavesNoTemporaryFile) {
    namespace fs = std::filesystem;
    // Thirteen delays, 0 to 300 ms, aim the signal at different stages of the run, from before the
    // tool has started to after it may have finished. Multiples of 50 send SIGTERM, the steps
    // between them SIGINT, so both are tried early and late. Each round has its own file name,
    // since an existing file would be refused.
    for (int delayMs = 0; delayMs <= 300; delayMs += 25) {
        const auto file = dir / ("VELK" + std::to_string(delayMs) + ".db");
        int in[2];
        ASSERT_EQ(::pipe(in), 0);
        // run() will not do here: std::system waits for the end, and the test needs the tool's own
        // process id to signal it.
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // The child closes its copy of the pipe's write end, or its standard input would never
        // reach an end. If exec fails it must leave through _exit, so that it does not carry on as
        // a second copy of the test program.
        if (pid == 0) {
            ::dup2(in[0], 0);
            ::close(in[1]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            ::execl(VELK_NEWDB_PATH, "velk-newdb", "--district", "01=Bankura", "--block", "01=Onda", "--name",
                    "Asha Roy", "--user", "asha", "--password-stdin", file.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(in[0]);
        (void)!::write(in[1], "Secret\n", 7);
        ::close(in[1]);
        ::usleep(static_cast<useconds_t>(delayMs) * 1000);
        ::kill(pid, delayMs % 50 ? SIGINT : SIGTERM);
        // The wait makes sure the tool has ended before the folder is listed. The status is not
        // checked, because being stopped and having finished are both good outcomes.
        int status = 0;
        ::waitpid(pid, &status, 0);
        for (const auto& e : fs::directory_iterator(dir))
            EXPECT_EQ(e.path().string().find(".new-"), std::string::npos) << e.path() << " after " << delayMs << " ms";
        // The file may be missing, but once its final name exists it must already hold both the
        // user and the district.
        if (fs::exists(file)) {
            RawDb raw(file.string());
            EXPECT_EQ(raw.query("select UserName from UserTable").size(), 1u) << "a whole file";
            EXPECT_EQ(raw.query("select District_Code from District").size(), 1u);
        }
    }
}

TEST(DefaultDatabasePath, FollowsTheEnvironment) {
    const char* keep[] = {"VELK_DB", "XDG_DATA_HOME", "HOME"};
    std::vector<std::optional<std::string>> saved;
    // The values are copied into strings because a later setenv may invalidate the pointers getenv
    // returned. nullopt records that a variable was not set, which is not the same as set to an
    // empty text.
    for (const char* k : keep) saved.push_back(std::getenv(k) ? std::optional<std::string>(std::getenv(k)) : std::nullopt);

    setenv("HOME", "/home/asha", 1);
    // Both variables outrank HOME, so a value from the tester's own environment would hide the
    // HOME rule.
    unsetenv("VELK_DB");
    unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(defaultDatabasePath(), "/home/asha/.local/share/Tarvelon/VELK.db");
    setenv("XDG_DATA_HOME", "relative/data", 1);  // not absolute: ignored
    EXPECT_EQ(defaultDatabasePath(), "/home/asha/.local/share/Tarvelon/VELK.db");
    setenv("XDG_DATA_HOME", "/srv/data", 1);
    EXPECT_EQ(defaultDatabasePath(), "/srv/data/Tarvelon/VELK.db");
    // VELK_DB names the file itself: it is returned whole, with no folder or file name added, and
    // wins although XDG_DATA_HOME is still set.
    setenv("VELK_DB", "/tmp/other.db", 1);
    EXPECT_EQ(defaultDatabasePath(), "/tmp/other.db");

    // The checks above are EXPECT, not ASSERT, so a failed one still reaches this restoring loop
    // and later tests see the old environment.
    for (size_t i = 0; i < saved.size(); ++i)
        saved[i] ? setenv(keep[i], saved[i]->c_str(), 1) : unsetenv(keep[i]);
}

}  // namespace
}  // namespace velk::schema::testing

#endif
