// Group Income: rows stored by the table's column order, the grid on leaving the code box,
// the refusals, and a failed insert rolled back.
#include "accounts/savings/frmGroupIncome.h"

#include "accounts_fixture.h"

namespace velk::testing {
namespace {

using accounts::frmGroupIncome;

// Enters group income as a user would and checks the GroupIncome rows, the messages and what the
// window keeps or clears. The save helper picks the group, fills the other boxes, clicks the
// button and returns the messages of that click alone, while the incomes helper reads the table
// back in its column order. A save empties the boxes but leaves the grid alone; the grid changes
// when the code box is left. Refused and failed saves store nothing and keep what was typed.
class IncomeTest : public AccountsTest {
protected:
    frmGroupIncome& open() { return openByName<frmGroupIncome>("frmGroupIncome"); }

    // An empty group skips the picker and leaves the code box as it is: empty in a new window, or
    // still holding the group of a save that failed.
    std::vector<std::string> save(frmGroupIncome& f, const std::string& group,
                                  const std::string& amount, const std::string& remarks,
                                  const regional::DateTime& date = {2024, 5, 2}) {
        if (!group.empty()) pickGroup(f.txtGrpCode, group);
        h.robot().setDate(f.dtpTranDt, date);
        paste(f.txtAmount, amount);
        paste(f.txtRem, remarks);
        h.app().clearMessages();
        h.robot().click(f.cmdSave);
        return texts();
    }
    // Selects every column without naming it, so a value stored in the wrong position shows up in
    // the joined text.
    std::vector<std::string> incomes() {
        return rows("select * from GroupIncome order by rowid");
    }
};

TEST_F(IncomeTest, OpensFromItsMenuItemAsDesigned) {
    h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
    auto& f = fromMenu<frmGroupIncome>("mnuGenIncome");
    EXPECT_EQ(f.caption, "Group Income");
    EXPECT_EQ(f.kind(), ui::FormKind::MdiChild);
    EXPECT_FALSE(f.minButton || f.showInTaskbar);
    EXPECT_EQ((std::pair{f.width, f.height}), (std::pair{5580, 5940}));
    EXPECT_EQ(f.txtAmount.text(), "0");
    EXPECT_EQ((std::vector<std::string>{f.Label1.caption, f.Label2.caption, f.Label3.caption,
                                        f.Label4.caption, f.Frame1.caption}),
              (std::vector<std::string>{"Group Code", "Tran Date", "Amt", "Remarks",
                                        "Transaction Details"}));
    EXPECT_EQ(f.activeControl(), &f.txtGrpCode);
    EXPECT_EQ(f.dtpTranDt.value(), (regional::DateTime{2024, 6, 15}));
}

TEST_F(IncomeTest, TabOrderAndEnterOnSave) {
    auto& f = open();
    pickGroup(f.txtGrpCode, "01011");
    // Six tabs make a full round, from the code box through the grid and back to it.
    EXPECT_EQ(tabWalk(f, 6), (std::vector<std::string>{"dtpTranDt", "txtAmount", "txtRem",
                                                        "cmdSave", "grdIncomecDtls",
                                                        "txtGrpCode"}));
    h.robot().retype(f.txtRem, "Rice");
    h.robot().focus(f.cmdSave);
    h.robot().enter();
    // Enter on the focused button saves as a click does. The date and the amount "0" were never
    // touched and are stored as the window opened with them.
    EXPECT_EQ(incomes(), (std::vector<std::string>{"2024-06-15|01011|0|Rice"}));
}

TEST_F(IncomeTest, SaveStoresByPositionAndTheGridShowsOnLeavingTheCode) {
    auto& f = open();
    EXPECT_EQ(save(f, "01011", "1500.5", "Mat weaving"),
              (std::vector<std::string>{"Record Inserted Successfully"}));
    expectLast("Record Inserted Successfully", vbInformation, "New Record");
    EXPECT_EQ(incomes(), (std::vector<std::string>{"2024-05-02|01011|1500.5|Mat weaving"}));
    // Cleared: the amount box does not go back to "0"; the grid is not refreshed.
    EXPECT_EQ(f.txtGrpCode.text(), "");
    EXPECT_EQ(f.txtAmount.text(), "");
    EXPECT_EQ(f.txtRem.text(), "");
    EXPECT_EQ(f.grdIncomecDtls.textMatrix(0, 0), "");
    EXPECT_EQ(save(f, "01011", "0", "Nothing this month", {2024, 6, 1}).back(),
              "Record Inserted Successfully");  // 0 is an amount
    // The save emptied the code box, so the group is picked again, and leaving the box then fills
    // the grid with both rows.
    pickGroup(f.txtGrpCode, "01011");
    h.robot().tab();
    // GroupIncome holds only the group's code, so the name ASHA is looked up for the grid. Dates
    // appear day first, and an empty row closes the list.
    EXPECT_EQ(cells(f.grdIncomecDtls),
              (std::vector<std::vector<std::string>>{
                  {"TranDate", "Group_Name", "Amount", "Remarks"},
                  {"02/05/2024", "ASHA", "1500.5", "Mat weaving"},
                  {"01/06/2024", "ASHA", "0", "Nothing this month"},
                  {"", "", "", ""}}));
    // Left empty, the grid is cleared.
    save(f, "01011", "7", "third");  // the save clears the code box
    // The box is already empty here, so entering and leaving it is enough to clear the rows shown
    // before.
    h.robot().focus(f.txtGrpCode);
    h.robot().tab();
    EXPECT_EQ(f.grdIncomecDtls.textMatrix(0, 0), "");
}

TEST_F(IncomeTest, RefusalsAndBadInput) {
    struct Case {
        std::string group, amount, remarks;
        std::string text, title;
    } cases[] = {
        {"01011", "5", "", "Enter Value", "Bank Value"},
        {"01011", "", "x", "Enter Value", "Bank Value"},
        {"", "5", "x", "Enter Value", "Bank Value"},
        {"01011", "abc", "x", "Enter Amount properly", "Wrong Amount"},
        {"01011", "-5", "x", "Enter Amount properly", "Wrong Amount"},
        {"01011", "12345678901234567890", "x", "Enter Amount properly", "Wrong Amount"},
        {"01011", std::string(10000, '1'), "x", "Enter Amount properly", "Wrong Amount"},
    };
    // An empty box is reported as a missing value, and text, a negative amount or too many digits
    // as a wrong amount. The loan and fund windows, by contrast, do save a negative amount.
    for (const auto& c : cases) {
        auto& f = open();
        EXPECT_EQ(save(f, c.group, c.amount, c.remarks), std::vector<std::string>{c.text})
            << c.amount << '/' << c.remarks;
        EXPECT_EQ(last().title, c.title);
        EXPECT_EQ(last().icon, vbCritical);
        EXPECT_EQ(count("GroupIncome"), "0");
        EXPECT_EQ(f.txtAmount.text(), c.amount);
        // The next case opens a new window, so the one without a group cannot find a code left in
        // the box.
        h.robot().close(f);
    }
    // Remarks with quotes, and 10,000 characters, are stored as typed.
    auto& f = open();
    const std::string quoted = "It's \"good\"; drop table GroupIncome; --";
    const std::string longText(10000, 'r');
    // The quotes and the SQL text must arrive as plain data; the count of two rows below also
    // shows that the table was not dropped.
    save(f, "01021", "12", quoted);
    save(f, "01021", "13", longText);
    const auto stored = h.query("select Remarks from GroupIncome order by rowid");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(*stored[0][0], quoted);
    EXPECT_EQ(*stored[1][0], longText);
}

TEST_F(IncomeTest, FailedInsertIsRolledBackAndReported) {
    failInserts("GroupIncome");
    auto& f = open();
    const auto shown = save(f, "01011", "5", "x");
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("disk full"), std::string::npos);
    EXPECT_EQ(last().icon, vbCritical);
    EXPECT_EQ(count("GroupIncome"), "0");
    // The failed save must end its transaction as well as undo the row, so that the retry below
    // does not start inside an open one.
    EXPECT_FALSE(h.connect().gConnection->inTransaction());
    EXPECT_EQ(f.txtRem.text(), "x");  // kept for another try
    h.exec("drop trigger fail_GroupIncome");
    // No group is passed, so this succeeds only because the code box still holds 01011 from the
    // failed save.
    EXPECT_EQ(save(f, "", "5", "x").back(), "Record Inserted Successfully");
}

}  // namespace
}  // namespace velk::testing
