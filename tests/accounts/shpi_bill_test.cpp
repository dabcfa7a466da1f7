// Claim Bill: memo numbers per bill date, the lines grid's Add and D rules and its total, New
// and Existing modes, Find through the memo picker, the save's checks and its one transaction,
// and two programs saving bills on one date.
#ifndef _WIN32  // two programs on one file: the second is forked
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <filesystem>
#include <set>

#include "shpi_fixture.h"

namespace velk::testing {
namespace {

using accounts::frmClaimBill1;

constexpr int kKeyD = 'D';

class ClaimBillTest : public ShpiTest {
protected:
    std::vector<std::string> memos() { return rows("select MemoNo from Bill order by rowid"); }
    Grid emptyGrid() const { return {{"Group_Code", "Amount"}, {"", ""}}; }
};

TEST_F(ClaimBillTest, OpensInNewModeAsDesigned) {
    auto& f = openBill();
    EXPECT_EQ(f.caption, "Claim Bill");
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_FALSE(f.minButton || f.maxButton || f.showInTaskbar);
    EXPECT_EQ((std::pair{f.width, f.height}), (std::pair{9750, 6780}));
    EXPECT_EQ((std::vector<std::string>{f.optNew.caption, f.optExt.caption, f.Label1.caption,
                                        f.Label2.caption, f.Label3.caption, f.Label4.caption,
                                        f.Label5.caption, f.Label6.caption}),
              (std::vector<std::string>{"New Bill", "Exising Bill", " Date", "Memo No", "SHPI",
                                        "Group Code", "Amount", "TOTAL"}));
    EXPECT_TRUE(f.optNew.value());
    EXPECT_TRUE(f.cmdSave.enabled);
    EXPECT_FALSE(f.cmdFind.enabled);
    EXPECT_TRUE(f.txtMemoNo.locked && f.txtGrpCode.locked && f.txttot.locked);
    EXPECT_EQ(f.cmbNGO.items(), (std::vector<std::string>{"Seva=01SHPI1", "Sahay Sangha=01SHPI2"}));
    EXPECT_EQ(cells(f.grdBillDtls), emptyGrid());
    EXPECT_EQ(f.txttot.text(), "");
    EXPECT_EQ(f.txtMemoNo.text(), "");
    EXPECT_EQ(f.dtpBillDt.value(), (regional::DateTime{2024, 6, 15}));
}

// The first bill of a date ends in 1, serials read as numbers (10 after 9), another date
// counts from 1; the bill holds the total as claim and due, one line per grid line.
TEST_F(ClaimBillTest, MemoNumbersCountTheBillsOfEachDate) {
    auto& f = openBill();
    EXPECT_EQ(saveBill(f, {2024, 6, 15}, "Seva=01SHPI1", {{"01011", "100"}, {"01012", "250.5"}}),
              (std::vector<std::string>{"New Memo No 202406151 have inserted successfully"}));
    expectLast("New Memo No 202406151 have inserted successfully", vbInformation, "New Bill");
    EXPECT_EQ(f.strMemoNo, "202406151");
    EXPECT_EQ(rows("select * from Bill"),
              (std::vector<std::string>{"202406151|2024-06-15|01SHPI1|350.5|350.5"}));
    EXPECT_EQ(rows("select * from BillDetails order by rowid"),
              (std::vector<std::string>{"202406151|01011|100", "202406151|01012|250.5"}));
    // Bills 2 to 10 of that date already stored by others: the next is the eleventh.
    for (int i = 2; i <= 10; ++i) bill("20240615" + std::to_string(i), "2024-06-15", "01SHPI2", 1, 1);
    saveBill(f, {2024, 6, 15}, "Sahay Sangha=01SHPI2", {{"01021", "40"}});
    saveBill(f, {2024, 6, 15}, "Seva=01SHPI1", {{"01011", "5"}});
    saveBill(f, {2024, 7, 1}, "Seva=01SHPI1", {{"01012", "7"}});
    saveBill(f, {2024, 7, 1}, "Seva=01SHPI1", {{"01012", "8"}});
    saveBill(f, {2025, 1, 2}, "Seva=01SHPI1", {{"01012", "9"}});
    const auto all = memos();
    EXPECT_EQ(std::vector<std::string>(all.end() - 5, all.end()),
              (std::vector<std::string>{"2024061511", "2024061512", "202407011", "202407012",
                                        "202501021"}));
    EXPECT_EQ(rows("select Date, NGO_Code, ClaimAmount, DueAmount from Bill where MemoNo='2024061511'"),
              (std::vector<std::string>{"2024-06-15|01SHPI2|40|40"}));
}

// The reset after a save: empty boxes and grid, the SHPI list's text gone, yet the next line's
// picker still lists the groups of the SHPI last chosen.
TEST_F(ClaimBillTest, TheSaveResetsTheWindowAndKeepsTheBillModeFilter) {
    auto& f = openBill();
    saveBill(f, {2024, 6, 15}, "Sahay Sangha=01SHPI2", {{"01021", "40"}});
    EXPECT_EQ(cells(f.grdBillDtls), emptyGrid());
    EXPECT_EQ(f.txttot.text(), "");
    EXPECT_EQ(f.txtMemoNo.text(), "");
    EXPECT_EQ(f.cmbNGO.text(), "");
    EXPECT_TRUE(f.optNew.value());
    EXPECT_EQ(f.strNGOCd(), (std::vector<std::string>{"Sahay Sangha", "01SHPI2"}));
    EXPECT_EQ(pickGroup(f, "01021"), (std::vector<std::string>{"01021"}));
    EXPECT_EQ(f.txtGrpCode.text(), "01021");
    h.robot().click(f.cmdAdd);
    EXPECT_EQ(cells(f.grdBillDtls), (Grid{{"Group_Code", "Amount"}, {"01021", ""}}));
}

// Add appends while the current row holds a line, fills the one empty line, and otherwise adds
// nothing but still empties the boxes; the total reads each amount's leading number; D
// removes the last line whichever is selected, and never the one remaining line.
TEST_F(ClaimBillTest, AddDAndTheTotal) {
    auto& f = openBill();
    chooseShpi(f, "Seva=01SHPI1");
    addLine(f, "01011", " 12abc ");
    EXPECT_EQ(f.txttot.text(), "12");
    EXPECT_EQ(f.txtGrpCode.text(), "");
    EXPECT_EQ(f.txtAmount.text(), "");
    addLine(f, "01012", "");
    addLine(f, "01011", "30.25");  // a group twice is added unchanged
    EXPECT_EQ(cells(f.grdBillDtls), (Grid{{"Group_Code", "Amount"},
                                          {"01011", "12abc"},
                                          {"01012", ""},
                                          {"01011", "30.25"}}));
    EXPECT_EQ(f.txttot.text(), "42.25");
    h.robot().clickCell(f.grdBillDtls, 1, 0);
    h.robot().press(kKeyD);
    EXPECT_EQ(f.grdBillDtls.rows(), 3);
    EXPECT_EQ(f.grdBillDtls.textMatrix(1, 0), "01011");
    EXPECT_EQ(f.txttot.text(), "12");
    h.robot().press(kKeyD, vbShiftMask);
    EXPECT_EQ(f.grdBillDtls.rows(), 2);
    h.robot().press(kKeyD);  // the one remaining line stays
    EXPECT_EQ(cells(f.grdBillDtls), (Grid{{"Group_Code", "Amount"}, {"01011", "12abc"}}));
    // After D the next line goes below the remaining one.
    addLine(f, "01012", "3");
    EXPECT_EQ(cells(f.grdBillDtls).back(), (std::vector<std::string>{"01012", "3"}));
    EXPECT_EQ(f.txttot.text(), "15");

    // More than two rows with the current row's first cell empty: nothing is added.
    bill("202406011", "2024-06-01", "01SHPI1", 30, 30);
    h.exec("insert into BillDetails values ('202406011','01011',10), ('202406011','01012',20)");
    h.robot().click(f.optExt);
    pickMemo(f.txtMemoNo, "202406011");
    h.robot().click(f.cmdFind);
    h.robot().clickCell(f.grdBillDtls, 3, 0);  // the empty row after the found lines
    addLine(f, "01011", "99");
    EXPECT_EQ(cells(f.grdBillDtls), (Grid{{"Group_Code", "Amount"}, {"01011", "10"},
                                          {"01012", "20"}, {"", ""}}));
    EXPECT_EQ(f.txtGrpCode.text(), "");
    EXPECT_EQ(f.txtAmount.text(), "");
    EXPECT_EQ(f.txttot.text(), "30");
}

// A Find does not move the line counter: three lines added, then a bill of one line found,
// the next Add goes into the new last row (the counter would point past the grid's end);
// any key in the grid brings the counter back to the last row.
TEST_F(ClaimBillTest, ALineCounterLeftBehindByAFindAddsAtTheEnd) {
    bill("202406011", "2024-06-01", "01SHPI1", 10, 10);
    h.exec("insert into BillDetails values ('202406011','01011',10)");
    auto& f = openBill();
    chooseShpi(f, "Seva=01SHPI1");
    for (const char* a : {"1", "2", "3"}) addLine(f, "01012", a);
    h.robot().click(f.optExt);
    pickMemo(f.txtMemoNo, "202406011");
    h.robot().click(f.cmdFind);
    h.robot().clickCell(f.grdBillDtls, 1, 0);
    addLine(f, "01012", "4");
    EXPECT_EQ(cells(f.grdBillDtls), (Grid{{"Group_Code", "Amount"}, {"01011", "10"},
                                          {"", ""}, {"01012", "4"}}));
    EXPECT_EQ(f.txttot.text(), "14");
    h.robot().focus(f.grdBillDtls);
    h.robot().press(vbKeyDown);
    h.robot().clickCell(f.grdBillDtls, 1, 0);
    addLine(f, "01011", "5");
    EXPECT_EQ(cells(f.grdBillDtls).back(), (std::vector<std::string>{"01011", "5"}));
    EXPECT_EQ(f.grdBillDtls.rows(), 5);
}

// Existing mode: S in the memo box opens the picker of the bills with something due; an empty
// row says so and keeps it open; the pick goes into the memo box and Find shows its lines.
TEST_F(ClaimBillTest, ExistingModeFindsABillPickedByItsMemoNumber) {
    bill("202406021", "2024-06-02", "01SHPI1", 300, 300);
    bill("202405301", "2024-05-30", "01SHPI2", 50, 20);
    bill("202405011", "2024-05-01", "01SHPI1", 80, 0);  // paid: not offered
    h.exec("insert into BillDetails values ('202406021','01011',100), ('202406021','01012',200), "
           "('202405301','01021',50)");
    auto& f = openBill();
    // In New mode S does nothing.
    h.robot().focus(f.txtMemoNo);
    h.robot().press(vbKeyS);
    EXPECT_FALSE(h.isOpen("frmMemo"));

    h.robot().click(f.optExt);
    EXPECT_FALSE(f.cmdSave.enabled);
    EXPECT_TRUE(f.cmdFind.enabled);
    Grid listed;
    h.robot().onModal("frmMemo", [&] {
        auto& m = h.window<accounts::frmMemo>();
        EXPECT_EQ(m.caption, "Memo");
        EXPECT_TRUE(m.modal());
        EXPECT_EQ((std::pair{m.width, m.height}), (std::pair{5445, 5055}));
        listed = cells(m.GrdMemo);
        h.app().clearMessages();
        h.robot().clickCell(m.GrdMemo, 3, 0);  // the empty last row
        expectLast("Select Memo No properly", vbCritical, "Select Memo No");
        EXPECT_TRUE(h.isOpen("frmMemo"));
        EXPECT_EQ(h.connect().strSelMemoNo, "");
        h.robot().clickCell(m.GrdMemo, 2, 1);
    });
    h.robot().focus(f.txtMemoNo);
    h.robot().press(vbKeyS, vbShiftMask);
    EXPECT_EQ(listed, (Grid{{"MemoNo", "Date", "ClaimAmount", "DueAmount"},
                            {"202405301", "30/05/2024", "50", "20"},
                            {"202406021", "02/06/2024", "300", "300"},
                            {"", "", "", ""}}));
    EXPECT_FALSE(h.isOpen("frmMemo"));
    EXPECT_EQ(f.txtMemoNo.text(), "202406021");
    EXPECT_EQ(h.connect().dblSelMemoAmt, 300);
    h.robot().click(f.cmdFind);
    EXPECT_EQ(cells(f.grdBillDtls), (Grid{{"Group_Code", "Amount"}, {"01011", "100"},
                                          {"01012", "200"}, {"", ""}}));
    EXPECT_EQ(f.txttot.text(), "300");
    // The close box hands over the last pick.
    pickMemo(f.txtMemoNo, "");
    EXPECT_EQ(f.txtMemoNo.text(), "202406021");
    // New mode empties the memo box.
    h.robot().click(f.optNew);
    EXPECT_EQ(f.txtMemoNo.text(), "");
    EXPECT_TRUE(f.cmdSave.enabled);
}

// A grid left by a Find makes a bill of its lines: the empty row it ends with is no line.
TEST_F(ClaimBillTest, ABillMadeFromAFoundGridSkipsItsEmptyRow) {
    bill("202406021", "2024-06-02", "01SHPI1", 300, 300);
    h.exec("insert into BillDetails values ('202406021','01011',100), ('202406021','01012',200)");
    auto& f = openBill();
    h.robot().click(f.optExt);
    pickMemo(f.txtMemoNo, "202406021");
    h.robot().click(f.cmdFind);
    h.robot().click(f.optNew);
    EXPECT_EQ(saveBill(f, {2024, 6, 15}, "Seva=01SHPI1", {}).back(),
              "New Memo No 202406151 have inserted successfully");
    EXPECT_EQ(rows("select * from BillDetails where MemoNo='202406151' order by rowid"),
              (std::vector<std::string>{"202406151|01011|100", "202406151|01012|200"}));
    EXPECT_EQ(rows("select ClaimAmount, DueAmount from Bill where MemoNo='202406151'"),
              (std::vector<std::string>{"300|300"}));
}

// Each refusal writes nothing and leaves the window as it was.
TEST_F(ClaimBillTest, SaveRefusals) {
    struct Case {
        const char* what;
        std::string shpi;      // chosen or typed before the lines
        std::string retyped;   // typed over it after the lines ("-": left alone)
        std::vector<Line> lines;
        std::string text, title;
    } cases[] = {
        {"no line", "Seva=01SHPI1", "-", {}, "Enter Value", "Bank Value"},
        {"empty SHPI text", "Seva=01SHPI1", "", {{"01011", "5"}}, "Select Value", "Blank VAlue"},
        {"typed SHPI without =", "Seva=01SHPI1", "Seva", {{"01011", "5"}}, "Select Value", ""},
        {"amount not a number", "Seva=01SHPI1", "-", {{"01011", "5"}, {"01012", "abc"}},
         "Enter Amount properly", "Wrong Amount"},
        {"empty amount", "Seva=01SHPI1", "-", {{"01011", ""}}, "Enter Amount properly",
         "Wrong Amount"},
        {"negative amount", "Seva=01SHPI1", "-", {{"01011", "-5"}}, "Enter Amount properly",
         "Wrong Amount"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto& f = openBill();
        chooseShpi(f, c.shpi);
        for (const auto& l : c.lines) addLine(f, l.group, l.amount);
        if (c.retyped != "-") h.robot().retype(f.cmbNGO, c.retyped);
        const Grid before = cells(f.grdBillDtls);
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
        EXPECT_EQ(texts(), std::vector<std::string>{c.text});
        expectLast(c.text, vbCritical, c.title);
        EXPECT_EQ(h.query("select * from Bill").size(), 0u);
        EXPECT_EQ(h.query("select * from BillDetails").size(), 0u);
        EXPECT_EQ(cells(f.grdBillDtls), before);
        EXPECT_EQ(f.txtMemoNo.text(), "");
        h.robot().close(f);
    }
}

// The picker by the keyboard: Tab from the name filter into the SHPI's list, then Enter picks
// its first group, Down and Enter the second.
TEST_F(ClaimBillTest, TheKeyboardPicksFromTheBillsListStartingAtItsFirstGroup) {
    struct Case {
        std::vector<int> keys;
        std::string picked;
    };
    for (const Case& c : {Case{{vbKeyReturn}, "01011"}, Case{{vbKeyDown, vbKeyReturn}, "01012"}}) {
        SCOPED_TRACE(c.picked);
        auto& f = openBill();
        chooseShpi(f, "Seva=01SHPI1");
        h.robot().onModal("frmGroupPop", [&] {
            auto& pop = h.window<registers::frmGroupPop>();
            h.robot().tab();
            ASSERT_EQ(pop.activeControl(), &pop.GrdGroup);
            for (int k : c.keys) h.robot().press(k);
        });
        h.robot().focus(f.txtGrpCode);
        h.robot().press(vbKeyS);
        EXPECT_FALSE(h.isOpen("frmGroupPop"));
        EXPECT_EQ(f.txtGrpCode.text(), c.picked);
        h.robot().close(f);
    }
}

// S in the group-code box without an SHPI code opens no picker.
TEST_F(ClaimBillTest, SInTheGroupBoxWithoutAnSHPICodeOpensNoPicker) {
    for (const char* shpi : {"", "Seva", "Seva="}) {
        SCOPED_TRACE(shpi);
        auto& f = openBill();
        if (*shpi) chooseShpi(f, shpi);
        h.app().clearMessages();
        h.robot().focus(f.txtGrpCode);
        h.robot().press(vbKeyS);  // a picker would need a script: the robot would refuse
        EXPECT_FALSE(h.isOpen("frmGroupPop"));
        expectLast("Select Value", vbCritical, "");
        EXPECT_EQ(h.messages().size(), 1u);
        h.robot().press(vbKeyA);  // other keys do nothing
        EXPECT_EQ(h.messages().size(), 1u);
        h.robot().close(f);
    }
}

// A failure on the way stores neither the bill nor any line; a memo number taken by another
// bill is refused by the key, with nothing half-written.
TEST_F(ClaimBillTest, ABillAndItsLinesStandOrFallTogether) {
    auto& f = openBill();
    failOn("insert", "Bill");
    saveBill(f, {2024, 6, 15}, "Seva=01SHPI1", {{"01011", "100"}, {"01012", "5"}});
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(last().text.rfind("Nothing was saved: ", 0), 0u) << last().text;
    EXPECT_EQ(h.query("select * from BillDetails").size(), 0u);
    EXPECT_EQ(f.txtMemoNo.text(), "");
    EXPECT_EQ(f.grdBillDtls.rows(), 3);  // the lines stay for another try
    h.exec("drop trigger fail_Bill");
    h.robot().click(f.cmdSave);
    expectLast("New Memo No 202406151 have inserted successfully", vbInformation, "New Bill");
    EXPECT_EQ(h.query("select * from BillDetails").size(), 2u);

    // The unique key the schema keeps on Bill.MemoNo: a memo number already taken (a bill of
    // another date under it) is refused, and no line of the refused bill stays.
    h.exec("create unique index if not exists Bill_MemoNo on Bill (MemoNo)");
    bill("202406161", "2024-06-01", "01SHPI1", 1, 1);
    h.app().clearMessages();
    saveBill(f, {2024, 6, 16}, "Seva=01SHPI1", {{"01011", "7"}});
    EXPECT_EQ(last().text.rfind("Nothing was saved: ", 0), 0u) << last().text;
    EXPECT_EQ(rows("select count(*) from BillDetails where MemoNo='202406161'"),
              std::vector<std::string>{"0"});
}

// Two programs on one file saving bills of one date at the same time: every memo number once.
#ifndef _WIN32
TEST_F(ClaimBillTest, TwoProgramsSavingBillsOnOneDateIssueDistinctMemoNumbers) {
    constexpr int kEach = 12;
    const auto dir = std::filesystem::path(h.tempDir()) / "shared";
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "VELK.db").string();
    std::filesystem::copy_file(h.dbPath(), path);

    // One program's share: its own run, window and connection on the shared file.
    auto program = [&](const std::string& amount) {
        Harness p;
        p.setClock(today);
        p.connect().dbPath = path;
        p.open("frmClaimBill1");
        auto& f = p.window<frmClaimBill1>();
        for (int i = 0; i < kEach; ++i) {
            p.robot().focus(f.cmbNGO);
            p.robot().pick(f.cmbNGO, "Seva=01SHPI1");
            p.robot().retype(f.txtAmount, amount);
            p.robot().click(f.cmdAdd);
            p.app().clearMessages();
            p.robot().click(f.cmdSave);
            if (p.messages().size() != 1 || p.messages()[0].title != "New Bill") return 1;
        }
        return 0;
    };
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) _exit(program("2"));
    const int mine = program("1");
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(mine, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    auto conn = db::Connection::open(path);
    auto rs = conn->openRecordset("select MemoNo, ClaimAmount from Bill");
    std::set<std::string> issued;
    int bills = 0;
    for (; !rs->eof(); rs->moveNext(), ++bills) issued.insert(rs->field(0).text());
    EXPECT_EQ(bills, 2 * kEach);
    std::set<std::string> want;
    for (int i = 1; i <= 2 * kEach; ++i) want.insert("20240615" + std::to_string(i));
    EXPECT_EQ(issued, want);
    // Each bill's one line carries its own program's amount.
    auto mixed = conn->openRecordset(
        "select count(*) from Bill join BillDetails on Bill.MemoNo = BillDetails.MemoNo "
        "where Bill.ClaimAmount = BillDetails.Amount");
    EXPECT_EQ(mixed->field(0).text(), std::to_string(2 * kEach));
}
#endif

}  // namespace
}  // namespace velk::testing
