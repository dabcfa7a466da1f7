/*
 * Drives the backup window from choosing a directory to the finished copy, and checks both the
 * messages and what lies on disk. open() brings the program to frmBackUp, openDir moves the
 * directory list and so sets the chosen directory, and a click on cmdPrc makes a dated folder
 * there and copies the database into it. A successful backup ends the program, so repeated backups
 * need a new run; a failed one leaves the window open for another click. The failure cases share
 * one parameterised test, where each Failure spoils one thing after the choice is made and hands
 * back its undo.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <thread>

#include "backup/settings.h"
#include "backup_support.h"
#include "failing_vfs.h"
#include "platform/db/backup.h"
#include "platform/db/db.h"

namespace velk::testing {
namespace {

TEST_F(BackupTest, OpensOnTheCurrentDirectoryWithNothingChosen) {
    frmBackUp& f = open();
    EXPECT_EQ(f.caption, "BackUp");
    EXPECT_EQ(f.borderStyle, ui::BorderStyle::Sizable);
    EXPECT_FALSE(f.minButton);
    EXPECT_FALSE(f.maxButton);
    EXPECT_EQ(f.cmdPrc.caption, "BackUp");
    EXPECT_EQ(f.width, 3120 + 120) << "a client area of 3120 x 3525";
    EXPECT_EQ(f.height, 3525 + 390 + 120);
    EXPECT_LE(f.cmdPrc.top + f.cmdPrc.height, 3525) << "the button lies inside it";
    EXPECT_EQ(f.Dir1.path(), fs::weakly_canonical(fs::current_path()).string());
    // Dir1 shows a path from the start, yet that is no choice: chosenDirectory stays empty until
    // the list is moved, which is why the button asks for a directory first.
    EXPECT_EQ(f.chosenDirectory(), "");
    EXPECT_FALSE(f.Drive1.drives.empty());
}

TEST_F(BackupTest, BackUpBeforeAnyDirectoryIsChosenAsksForOne) {
    const auto before = namesIn(fs::current_path());
    frmBackUp& f = open();
    h.robot().click(f.cmdPrc);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Seleted the Path Properly");
    EXPECT_EQ(h.messages()[0].title, "Wrong Selection");
    EXPECT_EQ(h.messages()[0].icon, vbCritical);
    EXPECT_TRUE(h.isOpen("frmBackUp"));
    EXPECT_EQ(namesIn(fs::current_path()), before) << "nothing is created";
}

TEST_F(BackupTest, ARunCopiesTheDatabaseIntoTheDatedFolderAndEnds) {
    h.exec("insert into District values ('01', 'Bankura')");
    run(chosen);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Data Back Up Done Successfully");
    EXPECT_EQ(h.messages()[0].title, "Data Backup");
    EXPECT_EQ(h.messages()[0].icon, vbInformation);
    EXPECT_FALSE(h.running()) << "the window closes after a backup, and the program ends";
    ASSERT_EQ(namesIn(chosen), std::vector<std::string>{"05-03-2008"});
    const fs::path copy = chosen / "05-03-2008" / "VELK.db";
    EXPECT_EQ(namesIn(chosen / "05-03-2008"), std::vector<std::string>{"VELK.db"});
    EXPECT_EQ(db::integrityProblem(copy.string()), std::nullopt);
    // Contents are compared by table and row, not byte by byte, so the copy may differ in its file
    // layout.
    EXPECT_EQ(contentOf(copy.string()), contentOf(h.dbPath()));
#ifndef _WIN32
    const auto others = fs::perms::group_all | fs::perms::others_all;
    EXPECT_EQ(fs::status(copy).permissions() & others, fs::perms::none)
        << "the copy is its owner's alone, as the database is";
#endif
}

TEST_F(BackupTest, ThreeRunsOnOneDayMakeNumberedFolders) {
    for (int i = 0; i < 3; ++i) {
        // A new row before each run tells the copies apart: after runs 0, 1 and 2 the database
        // holds 1, 2 and 3 districts, so a run that wrote over an earlier folder would spoil the
        // counts below.
        h.exec("insert into District values (?, ?)", {"0" + std::to_string(i), "D" + std::to_string(i)});
        run(chosen);
        ASSERT_FALSE(h.running());
        ASSERT_EQ(h.messages().back().text, "Data Back Up Done Successfully");
    }
    EXPECT_EQ(namesIn(chosen), (std::vector<std::string>{"05-03-2008", "05-03-2008-1", "05-03-2008-2"}));
    // Each holds its own copy: the one taken in its run.
    for (int i = 0; i < 3; ++i) {
        const std::string name = i == 0 ? "05-03-2008" : "05-03-2008-" + std::to_string(i);
        auto districts = contentOf((chosen / name / "VELK.db").string())["District"];
        EXPECT_EQ(districts.size(), static_cast<size_t>(i + 1)) << name;
    }
}

// A taken name, whether by a folder or a file, moves on to the next number; the number replaces
// the one before it.
TEST_F(BackupTest, TakenNamesGiveTheNextNumberNotANumberOnANumber) {
    fs::create_directory(chosen / "05-03-2008");
    std::ofstream(chosen / "05-03-2008-1") << "a file of that name";
    run(chosen);
    EXPECT_EQ(h.messages().back().text, "Data Back Up Done Successfully");
    EXPECT_TRUE(fs::exists(chosen / "05-03-2008-2" / "VELK.db"));
    EXPECT_EQ(namesIn(chosen), (std::vector<std::string>{"05-03-2008", "05-03-2008-1", "05-03-2008-2"}));
    EXPECT_TRUE(fs::is_empty(chosen / "05-03-2008")) << "a folder of the name is left alone";
}

TEST_F(BackupTest, NoNameAfterNineHundredAndNinetyNine) {
    fs::create_directory(chosen / "05-03-2008");
    // With the plain name this takes 1000 names, 05-03-2008 and -1 to -999, which leaves the
    // program none to use; the count at the end shows that no folder was added or removed.
    for (int i = 1; i <= 999; ++i) fs::create_directory(chosen / ("05-03-2008-" + std::to_string(i)));
    frmBackUp& f = open();
    h.robot().openDir(f.Dir1, chosen.string());
    h.robot().click(f.cmdPrc);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].icon, vbCritical);
    EXPECT_NE(h.messages()[0].text.find("05-03-2008-999"), std::string::npos) << h.messages()[0].text;
    EXPECT_TRUE(h.isOpen("frmBackUp"));
    EXPECT_EQ(namesIn(chosen).size(), 1000u);
}

TEST_F(BackupTest, TheFolderNameIsCutFromTheShortDate) {
    EXPECT_EQ(backup::folderNameOf({2008, 3, 5}), "05-03-2008");
    EXPECT_EQ(backup::folderNameOf({1999, 12, 31, 23, 59, 59}), "31-12-1999");
    // Day 9 and month 11 show both the order and the padding: 2010, 11, 9 becomes 09-11-2010,
    // where a swap would give 11-09-2010.
    h.setClock({2010, 11, 9, 0, 0, 1});
    run(chosen);
    EXPECT_EQ(namesIn(chosen), std::vector<std::string>{"09-11-2010"});
}

TEST_F(BackupTest, ADriveThatIsGoneIsReportedAndTheListStays) {
    frmBackUp& f = open();
    const std::string gone = (fs::path(h.tempDir()) / "usb-stick").string();  // unmounted since
    f.Drive1.drives.push_back(gone);
    const std::string before = f.Dir1.path();
    h.robot().pickDrive(f.Drive1, gone);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Drive does not exist,Select the drive properly");
    EXPECT_EQ(h.messages()[0].title, "Drive does not exist");
    EXPECT_EQ(h.messages()[0].icon, vbCritical);
    EXPECT_EQ(f.Dir1.path(), before);
    EXPECT_EQ(f.chosenDirectory(), "") << "the chosen directory follows only the list's moves";
    // Even when a folder of the drive's name is left behind, it is no drive.
    fs::create_directories(gone);
    // Going to / in between makes the next pick a change of drive again; Dir1 then stands at / and
    // must not move on to the folder.
    h.robot().pickDrive(f.Drive1, "/");
    h.robot().pickDrive(f.Drive1, gone);
    EXPECT_EQ(h.messages().back().text, "Drive does not exist,Select the drive properly");
    EXPECT_NE(f.Dir1.path(), gone);
}

TEST_F(BackupTest, ChoosingADriveOpensItsMountPoint) {
    frmBackUp& f = open();
    const std::string gone = "/velk-no-such-volume";
    f.Drive1.drives.push_back(gone);
    h.robot().pickDrive(f.Drive1, gone);  // away from the current drive first
    h.app().clearMessages();
    h.robot().pickDrive(f.Drive1, "/");
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(f.Dir1.path(), "/");
    EXPECT_EQ(f.chosenDirectory(), "/");
}

TEST_F(BackupTest, TheChosenDirectoryFollowsTheList) {
    frmBackUp& f = open();
    fs::create_directories(chosen / "a" / "b");
    h.robot().openDir(f.Dir1, (chosen / "a" / "b").string());
    EXPECT_EQ(f.chosenDirectory(), (chosen / "a" / "b").string());
    // Going back up replaces the deeper choice, so the backup must land in a and not in a/b.
    h.robot().openDir(f.Dir1, (chosen / "a").string());
    h.robot().click(f.cmdPrc);
    EXPECT_TRUE(fs::exists(chosen / "a" / "05-03-2008" / "VELK.db"));
}

// Another program is in the middle of a save: the copy holds what was committed, whole.
TEST_F(BackupTest, ACopyTakenDuringAnotherProgramsSaveHoldsOnlyCommittedRows) {
    h.exec("insert into District values ('01', 'Bankura')");
    auto other = db::Connection::open(h.dbPath());
    // The transaction stays open across the run below, so the copy is made while changes to
    // District and Block are pending.
    other->beginTrans();
    other->execute("insert into District values ('02', 'Purulia')");
    other->execute("update District set District_Name = 'Changed' where District_Code = '01'");
    // Enough rows that the writer's pages do not all fit one page.
    for (int i = 0; i < 300; ++i)
        other->execute("insert into Block values (?, ?, '02')", {std::to_string(100 + i), std::string(200, 'x')});
    run(chosen);
    ASSERT_EQ(h.messages().back().text, "Data Back Up Done Successfully");
    const std::string copy = (chosen / "05-03-2008" / "VELK.db").string();
    EXPECT_EQ(db::integrityProblem(copy), std::nullopt);
    // Rolled back before the comparison, so the database holds just the committed row again, and
    // the copy has to match it.
    other->rollbackTrans();
    EXPECT_EQ(contentOf(copy), contentOf(h.dbPath()));
    EXPECT_EQ(contentOf(copy)["District"], std::vector<std::string>{"'01'|'Bankura'|"});
    // The save then goes on and commits as though nothing had happened.
    other->beginTrans();
    other->execute("insert into District values ('02', 'Purulia')");
    other->commitTrans();
    EXPECT_EQ(h.query("select count(*) from District")[0][0], "2");
}

struct Failure {
    // Also the last part of the test's name, so it may hold only letters, digits and underscores,
    // as GoogleTest requires, and must differ from case to case.
    const char* name;
    // Makes the copy fail after the directory is chosen; returns what undoes it.
    std::function<std::function<void()>(const std::string& dbPath, const fs::path& chosen)> arrange;
    const char* said;  // part of the message
};

// GoogleTest finds this by argument-dependent lookup and prints the name for a failing case
// instead of the raw bytes of the struct.
void PrintTo(const Failure& f, std::ostream* os) { *os << f.name; }

// Writes under the chosen directory fail (or spoil a page) until the undo.
std::function<std::function<void()>(const std::string&, const fs::path&)> injected(FailingVfs::Mode mode) {
    // Only the mode is captured here: the FailingVfs is made when the test calls arrange, after
    // the window is open, so opening it is not disturbed.
    return [mode](const std::string&, const fs::path& into) {
        auto vfs = std::make_shared<FailingVfs>(into.string(), mode);
        // A std::function needs a copyable callable, hence the shared_ptr; the undo holds the last
        // reference once arrange returns, and mutable allows the reset that drops it.
        return std::function<void()>([vfs]() mutable {
            // Proves that the fault was really met; a backup that failed for another reason could
            // otherwise pass as this case.
            EXPECT_GT(vfs->failedWrites, 0);
            vfs.reset();
        });
    };
}

class BackupFailure : public BackupTest, public ::testing::WithParamInterface<Failure> {};

// Whatever fails, the user hears it, no success is claimed, nothing is left behind, and the
// window stays for another try.
TEST_P(BackupFailure, ShowsTheFailureLeavesNoFolderAndAllowsAnotherTry) {
    const Failure& c = GetParam();
    const fs::path into = chosen / "target";
    fs::create_directory(into);
    frmBackUp& f = open();
    h.robot().openDir(f.Dir1, into.string());
    // Has to come after openDir and before the click: the directory must be there to be chosen,
    // and the fault must be in place when the copy starts.
    std::function<void()> undo = c.arrange(h.dbPath(), into);
    h.robot().click(f.cmdPrc);
    ASSERT_EQ(h.messages().size(), 1u);
    const ui::Message& m = h.messages()[0];
    EXPECT_EQ(m.icon, vbCritical);
    EXPECT_NE(m.text.find(c.said), std::string::npos) << m.text;
    EXPECT_NE(m.text.find("Nothing was backed up."), std::string::npos) << m.text;
    EXPECT_TRUE(h.isOpen("frmBackUp"));
    if (fs::exists(into)) {
        EXPECT_EQ(namesIn(into), std::vector<std::string>{}) << "no folder, no half copy";
    }
    undo();
    h.app().clearMessages();
    // Brings back the directory for the case that removed it, and changes nothing in the others.
    // The next click relies on the earlier choice, for openDir is not called again.
    fs::create_directories(into);
    h.robot().click(f.cmdPrc);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Data Back Up Done Successfully");
    ASSERT_EQ(namesIn(into).size(), 1u);
    // The folder name is read from disk rather than worked out, so the count of one above has to
    // hold before index 0 is used.
    EXPECT_EQ(contentOf((into / namesIn(into)[0] / copyName()).string()), contentOf(h.dbPath()));
}

INSTANTIATE_TEST_SUITE_P(
    Failures, BackupFailure,
    ::testing::Values(
        Failure{"DirectoryRemovedAfterItWasChosen",
                [](const std::string&, const fs::path& into) {
                    fs::remove_all(into);
                    return std::function<void()>([] {});
                },
                "could not be created"},
        Failure{"SourceMissing",
                [](const std::string& dbPath, const fs::path&) {
                    const std::string away = dbPath + ".away";
                    fs::rename(dbPath, away);
                    return std::function<void()>([away, dbPath] { fs::rename(away, dbPath); });
                },
                "was not found"},
        Failure{"DiskFull", injected(FailingVfs::Mode::DiskFull), "could not be copied"},
        Failure{"CopyFailsItsCheck", injected(FailingVfs::Mode::Garbage), "did not pass its check"}),
    [](const ::testing::TestParamInfo<Failure>& i) { return std::string(i.param.name); });

TEST_F(BackupTest, TheCopyIsTakenFromTheFileTheMainProgramUses) {
    // Setup works out the path for itself; were it to differ from the harness's, a backup could
    // succeed with the wrong database in it.
    EXPECT_EQ(backup::Setup(h.app()).dbPath, h.dbPath()) << "VELK_DB";
}

}  // namespace
}  // namespace velk::testing
