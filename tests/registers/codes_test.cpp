// Codes issued once, with two programs saving into one file at the same time; serials in whole
// numbers; district and block codes of two characters; the keys behind them.
#ifndef _WIN32  // two programs on one file: the saving programs are forked
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <functional>
#include <set>

#include "group_fixture.h"
#include "support/two_programs.h"
#include "platform/db/transaction.h"
#include "registers/codes.h"
#include "registers/frmBlock.h"
#include "registers/frmDistrict.h"
#include "registers/frmNGO.h"
#include "registers/frmVillage.h"

namespace velk::testing {
namespace {

using registers::frmBlock;
using registers::frmDistrict;
using registers::frmGroupDtls;
using registers::frmNGO;
using registers::frmVillage;

// Drives the group, SHPI, village, district and block windows as a user would, then reads the
// database to see which codes were stored. The two-program tests run one save loop in both
// programs against a shared file and compare the stored codes with an unbroken run of serials, so
// a repeated, lost or skipped code shows up. The remaining tests use the fixture's own database
// for serial arithmetic, refusals and the state left after a refusal. kSaves counts the saves of
// one program, so a shared file gains 2 * 150 = 300 rows.
constexpr int kSaves = 150;

class CodesTest : public GroupTest {
protected:
    // A new SHPI of district 01, block 01, every box holding `text`; the confirmation.
    std::string saveNewSHPI(const std::string& text) {
        h.open("frmNGO");
        auto& f = h.window<frmNGO>();
        for (ui::TextBox* box : {&f.txtNGOName, &f.txtAddress, &f.txtPhNo, &f.txtRegnNo,
                                 &f.txtContactPerson, &f.txtEmail})
            box->setText(text);
        // Places are given here as name=code, as in the group and village windows; frmBlock takes
        // a hyphen instead ("Bankura-01").
        f.cmbDistrict.setText("Bankura=01");
        f.cmbBlock.setText("Onda=01");
        // Earlier messages are dropped so that an old confirmation is not mistaken for the one
        // this click gives.
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
        return lastText();
    }

    // Reads the file at `path` over a connection of its own, so it sees what was committed there
    // and not what a window holds. It returns the first column as text, one entry per row with
    // duplicates kept, and an empty list when there are no rows. Callers need the duplicates: they
    // check the size before they turn the list into a set.
    static std::vector<std::string> codes(const std::string& path, const std::string& sql) {
        std::vector<std::string> out;
        auto conn = db::Connection::open(path);
        for (auto rs = conn->openRecordset(sql); !rs->eof(); rs->moveNext())
            out.push_back((*rs)[0].text());
        return out;
    }

    // Serials start at 1 and carry no leading zeros: expected("0101", 3) gives 01011, 01012 and
    // 01013.
    static std::set<std::string> expected(const std::string& prefix, int n) {
        std::set<std::string> out;
        for (int i = 1; i <= n; ++i) out.insert(prefix + std::to_string(i));
        return out;
    }
};

#ifndef _WIN32
// Each program returns its number of failed saves as its status, so {0, 0} means that every save
// of both was confirmed.
TEST_F(CodesTest, TwoProgramsSavingGroupsIntoOneBlockIssueEveryCodeOnce) {
    const std::string shared = sharedCopy(h);
    const auto statuses = inTwoPrograms(h, shared, [&] {
        // The window is opened inside the lambda, so each program works through one it opened
        // itself.
        auto& f = open();
        int failed = 0;
        for (int i = 0; i < kSaves; ++i)
            if (saveNew(f).find("inserted Successfully") == std::string::npos) ++failed;
        return failed;
    });
    EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
    const auto all = codes(shared, "select Group_Code from GroupDtls");
    EXPECT_EQ(all.size(), 2u * kSaves);
    // The size and the set are both needed: 300 rows rule out a lost save, and the set equal to
    // 01011 to 0101300 rules out a repeat or a gap.
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), expected("0101", 2 * kSaves));

    // A duplicate written past the window is refused by the key, and nothing of it stays.
    auto conn = db::Connection::open(shared);
    // Serial 150 lies between 1 and 300, so this code is already stored whichever program wrote
    // it, and the key alone has to refuse the row.
    EXPECT_THROW(conn->execute("insert into GroupDtls (Group_Code, Group_Name) values (?, ?)",
                               {"0101150", "TWICE"}),
                 db::KeyError);
    EXPECT_EQ(codes(shared, "select count(*) from GroupDtls where Group_Name = 'TWICE'"),
              std::vector<std::string>{"0"});
}

// All new rows are named X, which tells them from the fixture's own SHPIs when the codes are read
// back.
TEST_F(CodesTest, TwoProgramsSavingSHPIsIssueEveryCodeOnce) {
    const std::string shared = sharedCopy(h);
    const auto statuses = inTwoPrograms(h, shared, [&] {
        int failed = 0;
        for (int i = 0; i < kSaves; ++i)
            if (saveNewSHPI("X").find("have inserted successfully") == std::string::npos) ++failed;
        return failed;
    });
    EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
    const auto all = codes(shared, "select NGO_Code from NGO where NGO_Name = 'X'");
    EXPECT_EQ(all.size(), 2u * kSaves);
    // The fixture's two SHPIs hold serial 1.
    std::set<std::string> want;
    // With serial 1 taken, the 300 saves must hold 2 to 301.
    for (int i = 2; i <= 2 * kSaves + 1; ++i) want.insert("01SHPI" + std::to_string(i));
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), want);
    auto conn = db::Connection::open(shared);
    EXPECT_THROW(conn->execute("insert into NGO (NGO_Code) values ('01SHPI2')"), db::KeyError);
}

// Village codes have no district or block prefix: they are plain numbers, and both programs draw
// from the same run.
TEST_F(CodesTest, TwoProgramsSavingVillagesIssueEveryCodeOnce) {
    const std::string shared = sharedCopy(h);
    const auto statuses = inTwoPrograms(h, shared, [&] {
        h.open("frmVillage");
        auto& f = h.window<frmVillage>();
        int failed = 0;
        for (int i = 0; i < kSaves; ++i) {
            // Messages are not cleared in this loop, so a failure is seen as growth of the list
            // during one round.
            const auto before = h.messages().size();
            // A successful save empties the name box, so the name must be set again on each round;
            // the check below relies on the same emptying.
            f.txVillName.setText("NEW MOUZA");
            f.cmbDistrict.setText("Bankura=01");
            f.cmbBlock.setText("Onda=01");
            f.cmbGP.setText("Onda GP=1");
            h.robot().click(f.cmdSave);
            // A save says nothing; one that failed shows why, and leaves its name in the box.
            if (h.messages().size() != before || !f.txVillName.text().empty()) ++failed;
        }
        return failed;
    });
    EXPECT_EQ(statuses, (std::vector<int>{0, 0}));
    const auto all =
        codes(shared, "select Village_Code from Village where Village_Name = 'NEW MOUZA'");
    EXPECT_EQ(all.size(), 2u * kSaves);
    std::set<std::string> want;  // the fixture's villages hold 1 and 2
    // The 300 new villages follow the two existing ones, from 3 to 302.
    for (int i = 3; i <= 2 * kSaves + 2; ++i) want.insert(std::to_string(i));
    EXPECT_EQ(std::set<std::string>(all.begin(), all.end()), want);
}

#endif

// Each case leaves one group and one SHPI that hold `largest` and expects the next code to be one
// higher in both windows. The steps from 9 to 10 and from 99 to 100 would go wrong if serials were
// compared as text, where "9" sorts after "10"; the longest case would show rounding or an
// exponent in the code.
TEST_F(CodesTest, SerialsAreWholeNumbersWhateverTheirLength) {
    struct Case { long long largest; std::string group, shpi; };
    // Expected codes are written out instead of computed. The adjacent literals in the last row
    // are joined by the compiler and only keep the prefix apart from the serial.
    const Case cases[] = {
        {1, "01012", "01SHPI2"},
        {9, "010110", "01SHPI10"},
        {10, "010111", "01SHPI11"},
        {99, "0101100", "01SHPI100"},
        {100, "0101101", "01SHPI101"},
        {999999, "01011000000", "01SHPI1000000"},
        {99999999999998, "0101" "99999999999999", "01SHPI" "99999999999999"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.largest);
        // Both tables must be emptied for each case: the case with 9 issues 010110, and the case
        // with 10 inserts that same code itself, which the key would refuse.
        h.exec("delete from GroupDtls");
        h.exec("delete from NGO");
        group("0101" + std::to_string(c.largest), "01", "01");
        h.exec("insert into NGO (NGO_Code, NGO_Name, District_Code, Block_Code) values "
               "(?, 'OLD', '01', '01')", {"01SHPI" + std::to_string(c.largest)});

        auto& f = open();
        h.robot().click(f.optNew);
        EXPECT_EQ(saveNew(f), "The Details of groupID " + c.group + "  inserted Successfully");
        EXPECT_EQ(row(c.group)["Group_Name"], "ASHA");

        EXPECT_EQ(saveNewSHPI("NEW"),
                  "Details of NGO ID " + c.shpi + " have inserted successfully");
    }
}

// The stored serial is already the largest one, so there is no next number to give. The save must
// say so and leave the table as it was.
TEST_F(CodesTest, NoCodeIsGivenPastTheLargestSerialAndNothingIsWritten) {
    group("0101999999999999999", "01", "01");
    auto& f = open();
    EXPECT_EQ(saveNew(f),
              "No new group code can be given: the codes have reached their largest number; "
              "nothing was saved");
    EXPECT_EQ(groups(), 1u);
    // A refused save must also end its transaction, or the connection would carry it into the next
    // save.
    EXPECT_FALSE(h.connect().gConnection->inTransaction());

    // Codes a moved group left behind are stepped over, one free code after them.
    h.exec("delete from GroupDtls");
    group("01011", "01", "01");
    // These codes begin with 0101 but their rows belong to block 02. The largest serial within
    // block 01 is 1, so the first candidate is 2; 2 to 5 are taken, and 6 is the first free one.
    for (int s = 2; s <= 5; ++s) group("0101" + std::to_string(s), "01", "02");
    EXPECT_EQ(saveNew(f), "The Details of groupID 01016  inserted Successfully");
}

// A prefix of another length would be cut in the wrong place: district 001 and block 01 with
// serial 1 make 001011, which reads by position as district 00, block 10. The save therefore
// checks both lengths before it gives a code.
TEST_F(CodesTest, GroupsAreNotGivenCodesFromADistrictOrBlockOfAnotherLength) {
    // Rows an older file may hold: a district and a block of three characters.
    h.exec("insert into District values ('001', 'Old Bankura')");
    h.exec("insert into Block values ('01', 'Old Onda', '001'), ('011', 'Long', '01')");
    h.exec("insert into GP values ('7', 'Old GP', '001', '01'), ('8', 'Long GP', '01', '011')");
    // Each odd code gets a full chain of district, block, GP and village, so that every box can be
    // filled and only the length is left to refuse.
    h.exec("insert into Village (Village_Code, Village_Name, GP_Code, Block_Code, District_Code) "
           "values ('7', 'Old Mouza', '7', '01', '001'), ('8', 'Long Mouza', '8', '011', '01')");
    auto& f = open();
    GroupInput in;
    in.dist = "Old Bankura=001";
    in.block = "Old Onda=01";
    in.gp = "Old GP=7";
    in.vill = "Old Mouza=7";
    EXPECT_EQ(saveNew(f, in),
              "The District Code must have exactly two characters (\"001\" has 3): group and "
              "SHPI codes are cut by position");
    EXPECT_EQ(h.messages().back().title, "Wrong Value");
    // The district is valid now, so the save gets past the first check and reaches the one for the
    // block. All four places change together because each belongs to the one above it.
    in.dist = "Bankura=01";
    in.block = "Long=011";
    in.gp = "Long GP=8";
    in.vill = "Long Mouza=8";
    EXPECT_EQ(saveNew(f, in),
              "The Block Code must have exactly two characters (\"011\" has 3): group and SHPI "
              "codes are cut by position");
    EXPECT_EQ(groups(), 0u);
    EXPECT_FALSE(h.connect().gConnection->inTransaction());
}

TEST_F(CodesTest, DistrictAndBlockSavesTakeCodesOfTwoCharactersOnly) {
    h.connect().strDesignation = "Sadministrator";
    struct Case { std::string code; bool saved; };
    // A blank inside a code counts, so "0 1" has three characters. The last code is two characters
    // but more than two bytes in UTF-8, so a check that counted bytes would refuse it.
    const Case cases[] = {
        {"001", false}, {"1", false}, {"ABC", false}, {"0 1", false},
        {"03", true},   {" 04 ", true},  // blanks around are trimmed first
        {"\u09AC\u09BE", true},  // two characters of another script
    };
    h.open("frmDistrict");
    auto& d = h.window<frmDistrict>();
    h.open("frmBlock");
    auto& b = h.window<frmBlock>();
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        // Rows are looked up by name below, so each case needs a name of its own; a shared one
        // would let an earlier saved row count for a refused case.
        const std::string name = "Name " + std::to_string(++n);
        h.app().clearMessages();
        h.robot().focus(d.txtDistCode);
        d.txtDistCode.setText(c.code);
        d.txtDistName.setText(name);
        h.robot().click(d.cmdSave);
        EXPECT_EQ(*h.query("select count(*) from District where District_Name = ?", {name})[0][0],
                  c.saved ? "1" : "0");

        h.robot().focus(b.txtBlockCode);
        b.txtBlockCode.setText(c.code);
        b.txtBlockName.setText(name);
        b.cmbDistrict.setText("Bankura-01");
        h.robot().click(b.cmdSave);
        EXPECT_EQ(*h.query("select count(*) from Block where Block_Name = ?", {name})[0][0],
                  c.saved ? "1" : "0");

        // Neither window confirms a successful save, so any message here would mean a refusal.
        if (c.saved) {
            EXPECT_TRUE(h.messages().empty());
            continue;
        }
        // One message comes from each window, the district's first. The test stops here on another
        // count, because the lines below index both entries.
        ASSERT_EQ(h.messages().size(), 2u);
        // Among the refused codes only "1" has one character; 001, ABC and "0 1" have three.
        const std::string chars = c.code == "1" ? "1" : "3";
        EXPECT_EQ(h.messages()[0].text, "The District Code must have exactly two characters (\"" +
                                            c.code + "\" has " + chars +
                                            "): group and SHPI codes are cut by position");
        EXPECT_EQ(h.messages()[1].text, "The Block Code must have exactly two characters (\"" +
                                            c.code + "\" has " + chars +
                                            "): group and SHPI codes are cut by position");
        for (const auto& m : h.messages()) {
            EXPECT_EQ(m.title, "Wrong Value");
            EXPECT_EQ(m.icon, vbCritical);
        }
    }
}

// Block 01 is in two districts; moving the first of them to the other's district would make
// two blocks 01 of one district: the key refuses, the user is told, and nothing changes.
TEST_F(CodesTest, ASaveTheKeyRefusesSaysSoAndChangesNothing) {
    h.connect().strDesignation = "Sadministrator";
    h.open("frmBlock");
    auto& b = h.window<frmBlock>();
    // The whole table is kept in rowid order, so the comparison after the save covers every column
    // and does not depend on the order a query happens to return.
    const auto before = h.query("select * from Block order by rowid");
    h.robot().retype(b.txtBlockCode, "01");
    h.robot().retype(b.txtBlockName, "Onda");
    // Code and name match the stored row and only the district differs, which makes the save a
    // move into Purulia.
    b.cmbDistrict.setText("Purulia-02");
    h.app().clearMessages();
    h.robot().click(b.cmdSave);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text,
              "Block already holds a row with this Block_Code and District_Code: the row was "
              "not saved");
    EXPECT_EQ(h.messages()[0].icon, vbCritical);
    EXPECT_EQ(h.query("select * from Block order by rowid"), before);
    EXPECT_FALSE(h.connect().gConnection->inTransaction());
    EXPECT_EQ(b.txtBlockCode.text(), "01") << "the window keeps what was typed";
}

TEST_F(CodesTest, CountsWithAFractionAreRefusedAndNothingIsStored) {
    auto& f = open();
    // Each passes the tests against the total (10), so the count itself is what refuses.
    const std::function<void(GroupInput&)> cases[] = {
        [](GroupInput& in) { in.m = "2.5", in.w = "7.5"; },
        [](GroupInput& in) { in.sc = "1.5"; },
        [](GroupInput& in) { in.bpl = "0.5"; },
        [](GroupInput& in) { in.illt = "1.5"; },
        [](GroupInput& in) { in.dis = "1.0001"; },
    };
    for (const auto& change : cases) {
        // Each case starts from fresh default input, so one change does not carry over into the
        // next.
        GroupInput in;
        change(in);
        EXPECT_EQ(saveNew(f, in), "Enter or Select value Properly");
        EXPECT_EQ(h.messages().back().title, "Error");
        EXPECT_EQ(groups(), 0u);
    }
    // A whole number written with a point is a whole number; savings per member may be a fraction.
    GroupInput in;
    in.st = "2.0";
    in.sav = "12.5";
    EXPECT_EQ(saveNew(f, in), "The Details of groupID 01011  inserted Successfully");
    EXPECT_EQ(row("01011")["STMem"], "2");
    EXPECT_EQ(row("01011")["SavprMem"], "12.5");
    // With the table empty again the serial restarts at 1, which is why the next save is expected
    // to give 01011 once more.
    h.exec("delete from GroupDtls");
    EXPECT_EQ(saveNew(f), "The Details of groupID 01011  inserted Successfully");
    EXPECT_EQ(row("01011")["SavprMem"], "50");
}

// Checks the two helpers without a window: nextNumber turns the value in a column into the next
// serial, or nothing when there is none to give, and freeCode looks for a code that is not taken.
TEST_F(CodesTest, NextNumberAndFreeCodeStayInWholeNumbers) {
    auto conn = db::Connection::open(h.dbPath());
    auto next = [&](const std::string& sql) {
        auto rs = conn->openRecordset(sql);
        return registers::nextNumber(*rs, "n");
    };
    // Null is what a maximum over an empty table gives, so numbering starts at 1.
    EXPECT_EQ(next("select null as n"), 1);
    EXPECT_EQ(next("select 41 as n"), 42);
    // The fraction is dropped: the result is 3, not 3.5.
    EXPECT_EQ(next("select 2.5 as n"), 3);
    // The value is already above the last serial, so no number is returned.
    EXPECT_EQ(next("select val('1.11111111111113E+15') as n"), std::nullopt);
    EXPECT_EQ(next("select 1e308 * 10 as n"), std::nullopt);  // Infinity
    // The limit itself may still be given: one less than kLastSerial leads to kLastSerial, not to
    // a refusal.
    EXPECT_EQ(next("select 999999999999998 as n"), registers::kLastSerial);
    int asked = 0;
    // The callback answers that every code is taken and counts the questions. Starting at serial 1
    // with a limit of 50, the search gives up after 50 answers.
    EXPECT_EQ(registers::freeCode("0101", 1, [&](const std::string&) { return ++asked, true; }, 50),
              std::nullopt);
    EXPECT_EQ(asked, 50) << "the search is bounded";
}

}  // namespace
}  // namespace velk::testing
