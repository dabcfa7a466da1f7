/*
 * Drives the search window through the robot and checks which SavApp rows reach the result grid. A
 * test types up to two criteria as field, operator and value, and Search turns them into one query
 * with a parameter for each value. That query stays in strLastSearchSQL, and its rows show in
 * frmSearchResult, which can then arrange them, export them or hand the focus back. Every test
 * starts from the same five accounts with the search window already open, so expected sets can be
 * worked out from the rows in SetUp.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "reports/search/frmReportSearch.h"
#include "reports/search/frmSearchResult.h"
#include "support/harness.h"

namespace velk::testing {
namespace {

using reports::frmReportSearch;
using reports::frmSearchResult;

class SearchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The rows are chosen so that each criterion splits them differently. S5 has neither date
        // nor balance: a comparison with Null is never true in SQL, so no test on Date or AcBal
        // finds it, not even "<>".
        h.exec("insert into SavApp (Group_Code, SavAcNo, Date, AcBal, Bank_Code, Branch, Type) "
               "values ('0101001', 'S1', '2008-03-05', 1500, '01001', 'Onda', 'SAV'), "
               "('0101002', 'S2', '2008-04-01', 999, '01001', 'Onda', 'SAV'), "
               "('0101003', 'C1', '2008-03-05', 1000, '01002', 'Hura', 'CC'), "
               "('0101004', 'P1', '2009-01-10', 250.5, '01002', 'Hura', 'PF'), "
               "('0101005', 'S5', NULL, NULL, '01003', 'Saltora', 'SAV')");
        h.open("frmReportSearch");
    }
    // Both windows are looked up at each call, so a test that closes and reopens one gets the new
    // window. A reference kept across a close would still mean the old one.
    frmReportSearch& s() { return h.window<frmReportSearch>(); }
    frmSearchResult& r() { return h.window<frmSearchResult>(); }

    // One criterion as a user gives it: the field and operator typed into their lists (after the
    // focus has filled them), the value typed.
    void criterion(int row, std::string_view field, std::string_view op, std::string_view value) {
        // The field goes in first and is not entered again afterwards, because focusing a field
        // box a second time empties its choice.
        h.robot().type(s().cmbFld[row], field);
        h.robot().type(s().cmbOptr[row], op);
        h.robot().type(s().txtVal[row], value);
    }
    void connector(int index, std::string_view c) { h.robot().type(s().cmbCls[index], c); }

    // Row 0 is the heading and column 1 is SavAcNo. Empty rows are passed over, such as the one
    // Arrange leaves at the end. A set hides order and repeats, so tests that care about those
    // read lblRec or the grid itself.
    std::set<std::string> found() {
        std::set<std::string> accounts;
        auto& grid = r().grdSearch;
        for (int row = 1; row < grid.rows(); ++row)
            if (!grid.textMatrix(row, 1).empty()) accounts.insert(grid.textMatrix(row, 1));
        return accounts;
    }
    int savAppRows() { return static_cast<int>(h.query("select * from SavApp").size()); }

    Harness h;
};

TEST_F(SearchTest, TheListsFillAsTheyGetTheFocus) {
    EXPECT_EQ(s().caption, "Search Engine");
    EXPECT_EQ(s().cmbTable.items(), std::vector<std::string>{"SavApp"});
    // The indexed name used for lookup must lead to the very same control as the array element.
    EXPECT_EQ(&s().control("cmbFld(2)"), &s().cmbFld[2]);
    h.robot().pick(s().cmbTable, "SavApp");
    h.robot().focus(s().cmbFld[0]);
    const std::vector<std::string> columns{"Group_Code", "SavAcNo", "Date", "AcBal",
                                           "Bank_Code", "Branch", "Type"};
    EXPECT_EQ(s().cmbFld[0].items(), columns);
    h.robot().pick(s().cmbFld[0], "AcBal");
    // Going back and forth refills both lists on each focus. The exact lists expected below would
    // fail if a refill added to the old items instead of replacing them.
    for (int i = 0; i < 3; ++i) {
        h.robot().focus(s().cmbOptr[0]);
        h.robot().focus(s().cmbCls[0]);
    }
    EXPECT_EQ(s().cmbOptr[0].items(), frmReportSearch::operators());
    EXPECT_EQ(s().cmbCls[0].items(), (std::vector<std::string>{"and", "or"}));
    h.robot().focus(s().cmbFld[0]);
    EXPECT_EQ(s().cmbFld[0].text(), "") << "entering a field box again empties its choice";
    EXPECT_EQ(s().cmbFld[0].items(), columns);
    // Of the seven columns only AcBal is offered here, so this list follows a narrower rule than
    // the field boxes.
    h.robot().focus(s().cmbAgFld);
    EXPECT_EQ(s().cmbAgFld.items(), std::vector<std::string>{"AcBal"});
}

TEST_F(SearchTest, LeavingTheEmptyTableBoxSaysWrongInputAndBeeps) {
    // Leaving the box with a table named must be silent; this shows that the message below comes
    // from the empty text and not from leaving as such.
    h.robot().type(s().cmbTable, "SavApp");
    h.robot().tab();
    EXPECT_TRUE(h.messages().empty());
    h.robot().retype(s().cmbTable, "");
    h.robot().tab();
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Wrong Input");
    EXPECT_EQ(h.messages()[0].icon, vbCritical);
    EXPECT_EQ(h.messages()[0].title, h.app().title);
    EXPECT_EQ(h.app().beeps(), std::vector<size_t>{1}) << "one beep, after the message";
    EXPECT_EQ(s().activeControl(), &s().cmbFld[0]) << "the focus goes on";
}

TEST_F(SearchTest, CriteriaOperatorsAndConnectors) {
    // An empty joinAfter types no connector. Connector i stands between criterion i and criterion
    // i + 1.
    struct Row {
        const char *field, *op, *value, *joinAfter;
    };
    // Dates are read day first, so 1/4/2008 is 1 April and ">=" finds S2, dated that very day, and
    // P1. Equality ignores case for both names and values: "sav" finds SAV. In "_nda" the
    // underscore stands for one character, so Onda is left out and Hura and Saltora remain.
    struct Case {
        std::vector<Row> rows;
        std::set<std::string> accounts;
    } cases[] = {
        {{{"AcBal", ">=", "1000", ""}}, {"S1", "C1"}},
        {{{"AcBal", "<=", "999", ""}}, {"S2", "P1"}},
        {{{"AcBal", "=", "250.5", ""}}, {"P1"}},
        {{{"AcBal", "<>", "1000", ""}}, {"S1", "S2", "P1"}},
        {{{"Type", "=", "SAV", "or"}, {"Type", "=", "CC", ""}}, {"S1", "S2", "S5", "C1"}},
        {{{"Type", "=", "sav", "and"}, {"AcBal", ">=", "1000", ""}}, {"S1"}},
        {{{"Branch", "Like", "H%", ""}}, {"C1", "P1"}},
        {{{"Branch", "Not Like", "_nda", ""}}, {"C1", "P1", "S5"}},
        {{{"Date", "=", "05/03/2008", ""}}, {"S1", "C1"}},
        {{{"Date", ">=", "1/4/2008", ""}}, {"S2", "P1"}},
        {{{"Date", "<>", "05/03/2008", ""}}, {"S2", "P1"}},
        {{{"ACBAL", "like", "1%", "AND"}, {"type", "=", "SAV", ""}}, {"S1"}},
        {{}, {"S1", "S2", "C1", "P1", "S5"}},              // no criterion: every row
        {{{"Type", "=", "SAV", "or"}}, {"S1", "S2", "S5"}},  // a connector that joins nothing
    };
    for (const Case& c : cases) {
        std::string name;
        h.robot().pick(s().cmbTable, "SavApp");
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const Row& row = c.rows[i];
            criterion(static_cast<int>(i), row.field, row.op, row.value);
            // In the last case this types an "or" with no second criterion after it; the first
            // criterion must then work alone.
            if (*row.joinAfter) connector(static_cast<int>(i), row.joinAfter);
            name += std::string(row.field) + " " + row.op + " " + row.value + " " + row.joinAfter + " ";
        }
        h.robot().click(s().cmdSearch);
        EXPECT_TRUE(h.messages().empty()) << name;
        ASSERT_TRUE(h.isOpen("frmSearchResult")) << name;
        EXPECT_EQ(found(), c.accounts) << name;
        EXPECT_EQ(r().lblRec.caption, std::to_string(c.accounts.size())) << name;
        EXPECT_EQ(h.connect().strSearchSQL, "") << name;
        // One parameter for each criterion, and none when there is no criterion, shows that the
        // typed values are kept apart from the query text.
        EXPECT_EQ(h.connect().strLastSearchSQL.params.size(), c.rows.size()) << name;
        EXPECT_EQ(h.app().activeForm(), &s()) << name << ": the search comes back in front";
        EXPECT_EQ(s().activeControl(), &s().cmbTable) << name;
        // Both windows are closed so that the criteria of a longer case cannot join those of a
        // shorter one that follows. Messages are cleared last, so nothing said during the closing
        // and opening counts against the next case.
        h.robot().close(r());
        h.robot().close(s());
        h.open("frmReportSearch");
        h.app().clearMessages();
    }
}

// Only names the lists offer reach the query text; typed values are parameters. Whatever the
// boxes hold, the query keeps its shape: it finds nothing, or it is refused.
TEST_F(SearchTest, WhatTheListsDoNotOfferIsRefusedAndValuesNeverChangeTheQuery) {
    // A case with a join also gets a second criterion, Type = CC, so that the connector has
    // something on both sides. When refused is false the odd text is in the value: the search runs
    // and finds nothing. When it is true, a name, operator, connector or value is not acceptable
    // and the search must not run.
    struct Case {
        const char *table, *field, *op, *value, *join;
        bool refused;
    } cases[] = {
        {"SavApp", "Type", "=", "SAV' or '1'='1", "", false},
        {"SavApp", "Type", "=", "x; delete from SavApp; --", "", false},
        {"SavApp", "Branch", "Like", "' or 1=1 --", "", false},
        {"SavApp", "Type = Type or Type", "=", "SAV", "", true},
        {"SavApp", "Type;", "=", "SAV", "", true},
        {"SavApp", "Type", "= 'SAV' or 1 =", "1", "", true},
        {"SavApp", "Type", "<", "SAV", "", true},
        {"SavApp", "Type", "=", "SAV", "or 1=1 --", true},
        {"SavApp where 1=1 --", "Type", "=", "SAV", "", true},
        {"SavApp", "GroupDtls.Group_Code", "=", "1", "", true},
        {"SavApp", "AcBal", ">=", "ten", "", true},      // not a number
        {"SavApp", "AcBal", ">=", "1e3", "", true},
        {"SavApp", "Date", "=", "2008-03-05", "", true},  // not dd/mm/yyyy
        {"SavApp", "Date", "=", "31/02/2008", "", true},
        {"SavApp", "Type", "=", "", "", true},             // a field without a value
        {"SavApp", "", "=", "SAV", "", true},              // a value without a field
        {"SavApp", "Type", "", "SAV", "", true},
    };
    // A first search whose result stays in place after every refusal.
    h.robot().pick(s().cmbTable, "SavApp");
    criterion(0, "Type", "=", "CC");
    h.robot().click(s().cmdSearch);
    // The query, the recordset and the shown accounts form the baseline that a refusal must leave
    // untouched.
    SearchQuery before = h.connect().strLastSearchSQL;
    auto rsBefore = h.connect().gRs3;
    std::set<std::string> shown{"C1"};
    for (const Case& c : cases) {
        const std::string name = std::string(c.table) + "|" + c.field + "|" + c.op + "|" + c.value;
        h.robot().retype(s().cmbTable, c.table);
        h.robot().retype(s().cmbFld[0], c.field);
        h.robot().retype(s().cmbOptr[0], c.op);
        h.robot().retype(s().txtVal[0], c.value);
        if (*c.join) {
            h.robot().retype(s().cmbCls[0], c.join);
            criterion(1, "Type", "=", "CC");
        }
        // Typing moves the focus and may bring messages of its own; only those of the Search click
        // are to be counted.
        h.app().clearMessages();
        h.robot().click(s().cmdSearch);
        if (c.refused) {
            ASSERT_EQ(h.messages().size(), 1u) << name;
            EXPECT_EQ(h.messages()[0].text, "Wrong Input") << name;
            EXPECT_EQ(h.messages()[0].icon, vbCritical) << name;
            EXPECT_EQ(h.messages()[0].title, h.app().title) << name;
            EXPECT_EQ(h.connect().strLastSearchSQL.text, before.text) << name;
            // Comparing the recordset itself, not just its rows, shows that no new search replaced
            // it.
            EXPECT_EQ(h.connect().gRs3, rsBefore) << name;
            EXPECT_TRUE(h.isOpen("frmSearchResult")) << name;
            EXPECT_EQ(found(), shown) << name;
        } else {
            EXPECT_TRUE(h.messages().empty()) << name;
            EXPECT_TRUE(found().empty()) << name;
            // The whole typed text, quotes and semicolons included, must arrive as a single
            // parameter.
            EXPECT_EQ(h.connect().strLastSearchSQL.params, db::Params{c.value}) << name;
            // An accepted search becomes the new baseline. After the first case the grid is empty,
            // so later refusals must leave it empty rather than showing C1.
            before = h.connect().strLastSearchSQL;
            rsBefore = h.connect().gRs3;
            shown.clear();
        }
        // The second criterion is taken out again, or it would still be there for the following
        // cases, which expect to use only the first row of boxes.
        if (*c.join) {
            h.robot().retype(s().cmbCls[0], "");
            h.robot().retype(s().cmbFld[1], "");
            h.robot().retype(s().cmbOptr[1], "");
            h.robot().retype(s().txtVal[1], "");
        }
    }
    // One of the values spelled out a delete; all five accounts must still be there.
    EXPECT_EQ(savAppRows(), 5);
}

TEST_F(SearchTest, TheResultShowsItsCountHeadsAndDatesAndArrangesByTheChosenColumns) {
    // S0 has the same balance as S1 but a lower group code, and it is inserted after S1. Only
    // sorting by the second column can put it first.
    h.exec("insert into SavApp values ('0101000', 'S0', '2008-03-06', 1500, '01001', 'Onda', 'SAV')");
    h.robot().pick(s().cmbTable, "SavApp");
    criterion(0, "AcBal", ">=", "999");
    h.robot().click(s().cmdSearch);
    auto& w = r();
    EXPECT_EQ(w.caption, "Search Result");
    EXPECT_EQ(w.windowState, ui::WindowState::Maximized);
    EXPECT_EQ(w.lblRec.caption, "4");
    EXPECT_EQ(w.lstDump.items(), (std::vector<std::string>{"Group_Code", "SavAcNo", "Date", "AcBal",
                                                            "Bank_Code", "Branch", "Type"}));
    EXPECT_EQ(w.grdSearch.rows(), 5) << "heading and the four rows, nothing after";
    EXPECT_EQ(w.grdSearch.textMatrix(1, 1), "S1");
    EXPECT_EQ(w.grdSearch.textMatrix(1, 2), "05/Mar/2008");

    // The order of transfer is the order of sorting: AcBal decides first, and Group_Code only
    // between equal balances.
    h.robot().pick(w.lstDump, "AcBal");
    h.robot().click(w.cmdTransfer);
    h.robot().pick(w.lstDump, "Group_Code");
    h.robot().click(w.cmdTransfer);
    EXPECT_EQ(w.lstHeads.items(), (std::vector<std::string>{"AcBal", "Group_Code"}));
    h.robot().click(w.cmdArrange);
    // The grid is read row by row because found() would lose the order. The balances run 999,
    // 1000, 1500, 1500, and 0101000 comes before 0101001 in the tie. With text sorting 1000 would
    // come before 999.
    std::vector<std::string> order;
    for (int row = 1; row < w.grdSearch.rows(); ++row) order.push_back(w.grdSearch.textMatrix(row, 1));
    EXPECT_EQ(order, (std::vector<std::string>{"S2", "C1", "S0", "S1", ""}))
        << "by balance, then group code; an empty row ends the grid";
    EXPECT_EQ(w.grdSearch.textMatrix(1, 2), "01/04/2008") << "the plain date after Arrange";
    EXPECT_EQ(w.lblRec.caption, "4");

    h.robot().click(w.cmdArrange);  // a second Arrange starts again from the search
    // Still four records: the second run did not add its rows to those of the first.
    EXPECT_EQ(h.connect().gRs1->recordCount(), 4);
    h.robot().click(w.cmdRefresh);
    EXPECT_TRUE(w.lstHeads.items().empty());
    EXPECT_EQ(w.grdSearch.textMatrix(1, 1), "S2") << "Refresh leaves the grid";

    // Heads that name no column, and empty items, are passed over; with none left, nothing.
    w.lstDump.setListIndex(-1);
    // No item is chosen in the list, so Transfer adds an empty head, which Arrange must then
    // ignore.
    h.robot().click(w.cmdTransfer);
    EXPECT_EQ(w.lstHeads.items(), std::vector<std::string>{""});
    h.robot().click(w.cmdArrange);
    EXPECT_TRUE(h.messages().empty());
    EXPECT_EQ(w.grdSearch.textMatrix(1, 1), "S2");
}

TEST_F(SearchTest, PrintExportsTheRowsTheGridShows) {
    h.robot().pick(s().cmbTable, "SavApp");
    // Finds C1 and P1, which the first export lists in the order they were inserted.
    criterion(0, "Bank_Code", "=", "01002");
    h.robot().click(s().cmdSearch);
    auto& w = r();
    h.robot().click(w.cmdPrint);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Completed");
    EXPECT_EQ(h.messages()[0].icon, vbInformation);
    EXPECT_EQ(h.messages()[0].title, "List");
    sheet::Workbook wb = h.lastWorkbook();
    EXPECT_EQ(wb.title, "List");
    // Headings in row 2 from column B; a column takes one more for every full nine characters.
    EXPECT_EQ(wb.text("B2"), "Group_Code");  // 10 characters: two columns
    EXPECT_EQ(wb.text("D2"), "SavAcNo");
    EXPECT_EQ(wb.text("E2"), "Date");
    // The rows begin in row 4, leaving row 3 between them and the headings.
    EXPECT_EQ(wb.text("B4"), "0101003");
    EXPECT_EQ(wb.text("B5"), "0101004");
    // AcBal lands in G because Group_Code takes B and C, SavAcNo takes D, and Date takes E and F
    // although its heading has only four characters.
    EXPECT_EQ(wb.text("G4"), "1000") << "numbers as text";
    EXPECT_EQ(wb.text("G5"), "250.5");

    h.robot().pick(w.lstDump, "AcBal");
    h.robot().click(w.cmdTransfer);
    h.robot().click(w.cmdArrange);
    h.robot().click(w.cmdPrint);
    // The workbook is fetched again because wb still holds the one from the first Print.
    wb = h.lastWorkbook();
    // 250.5 comes before 1000, so the balances are sorted as numbers although the sheet holds them
    // as text.
    EXPECT_EQ(wb.text("B4"), "0101004") << "after Arrange, in the arranged order";
    EXPECT_EQ(wb.text("B5"), "0101003");
}

// A workbook that cannot be written is a failure shown as such, never "Completed".
TEST_F(SearchTest, AFailedExportShowsItsFailureAndNoCompleted) {
    h.robot().pick(s().cmbTable, "SavApp");
    h.robot().click(s().cmdSearch);
    namespace fs = std::filesystem;
    // The link sits where the export writes Book1.xlsx and points into folders that do not exist,
    // so opening the file for writing fails. It must be in place before Print is clicked.
    fs::create_symlink(fs::path(h.tempDir()) / "gone" / "away" / "Book1.xlsx",
                       fs::path(h.tempDir()) / "Book1.xlsx");
    h.robot().click(r().cmdPrint);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(h.messages()[0].text, "Completed");
    // The failure comes in a plain box without an icon, unlike the information icon of a finished
    // export.
    EXPECT_EQ(h.messages()[0].icon, 0);
}

TEST_F(SearchTest, ReturnClosesTheResultAndBringsTheSearchBack) {
    h.robot().pick(s().cmbTable, "SavApp");
    criterion(0, "Type", "=", "PF");
    h.robot().click(s().cmdSearch);
    h.robot().click(r().Command1);
    EXPECT_FALSE(h.isOpen("frmSearchResult"));
    EXPECT_EQ(h.app().activeForm(), &s());
    EXPECT_EQ(s().txtVal[0].text(), "PF") << "the boxes as the user left them";

    // A second search while the result is open shows the new result there.
    h.robot().click(s().cmdSearch);
    h.robot().retype(s().txtVal[0], "CC");
    h.robot().click(s().cmdSearch);
    EXPECT_EQ(found(), std::set<std::string>{"C1"});

    // RETURN after the search window was closed loads it anew.
    h.robot().close(s());
    h.robot().click(r().Command1);
    ASSERT_TRUE(h.isOpen("frmReportSearch"));
    // An empty table box shows that this is a fresh window and not the closed one brought back
    // with its old choices.
    EXPECT_EQ(s().cmbTable.text(), "");
    EXPECT_EQ(s().cmbTable.items(), std::vector<std::string>{"SavApp"});
}

TEST_F(SearchTest, AltSPressesSearch) {
    h.robot().pick(s().cmbTable, "SavApp");
    // The key is pressed while the focus is in the table box, so the shortcut must work from
    // another control than the button. With no criterion typed, all five accounts are found.
    h.robot().press(vbKeyS, vbAltMask);
    EXPECT_TRUE(h.isOpen("frmSearchResult"));
    EXPECT_EQ(found().size(), 5u);
}

}  // namespace
}  // namespace velk::testing
