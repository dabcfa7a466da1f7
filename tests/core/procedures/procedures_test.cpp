/*
 * Exercises the procedures reached through Connect that fill grids, write workbooks, look for
 * blank fields, clear forms and report errors. The fixture opens the connection and creates an
 * empty Probe table, and a test adds rows or opens the probe window as it needs them. Records then
 * travel from the table through a recordset into the grid, or through a query into a saved
 * workbook that is read back. Tests that go through several cases build a new Harness for each, so
 * neither tables nor messages carry over. The last test follows a database error out of a button's
 * handler to the message and the rollback.
 */
#include <gtest/gtest.h>

#include "support/harness.h"

namespace velk::testing {
namespace {

// A window with one control of each kind the procedures look at, in a chosen order.
class frmProbe : public Window {
public:
    // The first insert succeeds and the second raises an error, so commitTrans is not reached. The
    // handler catches nothing: the report and the rollback have to come from whoever runs it.
    explicit frmProbe(ui::Application& app) : Window(app, "frmProbe") {
        cmdSave.Click = [this] {
            g.OpenConnection();
            g.gConnection->beginTrans();
            g.gConnection->execute("insert into Probe (Code) values ('09')");
            g.gConnection->execute("insert into NoSuchTable values (1)");
            g.gConnection->commitTrans();
        };
    }
    // The order of these members is the order in which CheckBlank looks at the controls: txtCode,
    // cmbDist, txtName, cmbList. Moving one changes which blank field is reported first.
    ui::Label lblName{this, "lblName", "Name"};
    ui::TextBox txtCode{this, "txtCode"};
    ui::ComboBox cmbDist{this, "cmbDist"};
    ui::TextBox txtName{this, "txtName"};
    ui::ComboBox cmbList{this, "cmbList", ui::ComboStyle::DropdownList};
    ui::CheckBox chkAll{this, "chkAll"};
    ui::Grid grdResult{this, "grdResult"};
    ui::CommandButton cmdSave{this, "cmdSave"};
};

class ProceduresTest : public ::testing::Test {
protected:
    ProceduresTest() {
        h.app().registerWindow<frmProbe>("frmProbe");
        h.exec("create table Probe (Code text, Name text, Amt number, D date, PAmt number, "
               "pamt2 number, PAC text)");
        g.OpenConnection();
    }
    // Takes n from 0 to 3, the number of rows in the data; a larger n would read past its end.
    void rows(int n) {
        const char* data[][4] = {{"01", "Bankura", "12.5", "2007-12-14"},
                                 {"02", nullptr, "3", "2008-01-02"},
                                 {"03", "Purulia", "0.1", nullptr}};
        for (int i = 0; i < n; ++i) {
            db::Params p;
            // A null pointer becomes a database null and not an empty text, which gives the grids
            // a missing name in row 2 and a missing date in row 3.
            for (const char* v : data[i]) p.push_back(v ? db::Value(v) : db::Value());
            h.exec("insert into Probe (Code, Name, Amt, D) values (?, ?, ?, ?)", p);
        }
    }
    frmProbe& probe() { return static_cast<frmProbe&>(h.open("frmProbe")); }
    // Reads as many cells as the grid has columns, so comparing a row also checks the column
    // count.
    std::vector<std::string> gridRow(ui::Grid& grid, int r) {
        std::vector<std::string> out;
        for (int c = 0; c < grid.cols(); ++c) out.push_back(grid.textMatrix(r, c));
        return out;
    }

    Harness h;
    // Refers into h and must stay declared after it, since members are initialised in the order of
    // declaration.
    Connect& g = h.connect();
};

TEST_F(ProceduresTest, FillFlexGridGivesHeadingsRowsAndOneEmptyRow) {
    rows(3);
    auto& f = probe();
    // The grid starts larger than the result and holds an old text in row 8, so the filling has to
    // cut it down and not only write over it.
    f.grdResult.setRows(9);
    f.grdResult.setTextMatrix(8, 1, "stale");
    g.gRs1 = g.gConnection->openRecordset("select Code, Name, Amt, D from Probe order by Code");
    g.FillFlexGrid(*g.gRs1, f.grdResult);
    // One heading row, three records and one empty row make 5.
    ASSERT_EQ(f.grdResult.rows(), 5);
    EXPECT_EQ(f.grdResult.cols(), 4);
    EXPECT_EQ(f.grdResult.fixedRows(), 1);
    EXPECT_EQ(f.grdResult.fixedCols(), 0);
    EXPECT_EQ(gridRow(f.grdResult, 0), (std::vector<std::string>{"Code", "Name", "Amt", "D"}));
    EXPECT_EQ(gridRow(f.grdResult, 1), (std::vector<std::string>{"01", "Bankura", "12.5", "14/12/2007"}));
    EXPECT_EQ(gridRow(f.grdResult, 2), (std::vector<std::string>{"02", "", "3", "02/01/2008"}));
    EXPECT_EQ(gridRow(f.grdResult, 3), (std::vector<std::string>{"03", "Purulia", "0.1", ""}));
    EXPECT_EQ(gridRow(f.grdResult, 4), (std::vector<std::string>{"", "", "", ""}));
    // The filling reads the recordset to its end, so a caller who wants the records again has to
    // move back first.
    EXPECT_TRUE(g.gRs1->eof());
}

TEST_F(ProceduresTest, FillFlexGridWithoutRowsLeavesTwoEmptyRowsWithoutHeadings) {
    auto& f = probe();
    f.grdResult.setTextMatrix(0, 0, "old heading");
    g.gRs1 = g.gConnection->openRecordset("select Code, Name from Probe");
    g.FillFlexGrid(*g.gRs1, f.grdResult);
    // With no records the headings are not written either, and the old one is wiped.
    EXPECT_EQ(f.grdResult.rows(), 2);
    EXPECT_EQ(f.grdResult.cols(), 2);
    for (int r = 0; r < 2; ++r) EXPECT_EQ(gridRow(f.grdResult, r), (std::vector<std::string>{"", ""}));
}

TEST_F(ProceduresTest, FillResultGridHeadsAmountsAndWritesDatesWithMonthNames) {
    rows(2);
    // Copies existing values into the specially named columns. The second row has no Name, so its
    // PAC is null and shows as an empty cell.
    h.exec("update Probe set PAmt = Amt, pamt2 = Amt, PAC = Name");
    auto& f = probe();
    // The alias tests the heading rule: PAmt becomes "Amount", but the lower-case "pamt" stays as
    // it is, so the comparison minds case.
    auto rs = g.gConnection->openRecordset(
        "select PAC, PAmt, pamt2 as pamt, D, Code from Probe order by Code");
    g.FillResultGrid(*rs, f.grdResult, 1);
    // One heading and two records make 3: unlike FillFlexGrid, this adds no empty row at the end.
    ASSERT_EQ(f.grdResult.rows(), 3);
    EXPECT_EQ(gridRow(f.grdResult, 0),
              (std::vector<std::string>{"Account Name", "Amount", "pamt", "D", "Code"}));
    EXPECT_EQ(gridRow(f.grdResult, 1), (std::vector<std::string>{"Bankura", "12.5", "12.5", "14/Dec/2007", "01"}));
    EXPECT_EQ(gridRow(f.grdResult, 2), (std::vector<std::string>{"", "3", "3", "02/Jan/2008", "02"}));
    EXPECT_EQ(f.grdResult.colAlignment(3), ui::flexAlignLeftCenter);

    auto back = g.gConnection->openRecordset("select Code from Probe order by Code");
    // The last argument sets the direction. With 1 the records keep their order; with 2 they are
    // written from the bottom up, so 01, 02 becomes 02, 01.
    g.FillResultGrid(*back, f.grdResult, 2);
    EXPECT_EQ(f.grdResult.textMatrix(1, 0), "02");
    EXPECT_EQ(f.grdResult.textMatrix(2, 0), "01");
}

TEST_F(ProceduresTest, ExportToExcelPlacesHeadingsValuesAndWideColumns) {
    struct Case {
        const char* name;
        const char* firstValue;
        const char* secondHeadingAt;
    };
    // A column takes one extra column for every 9 full characters of its text. The first begins at
    // B, so the second begins at C for 7 characters (7 / 9 = 0), at D for 9 and at E for 20.
    const Case cases[] = {
        {"short texts", "Bankura", "C2"},
        {"a text of 20 characters", "Bankura Sadar Blocks", "E2"},  // 20 / 9 = 2 columns more
        {"exactly 9 characters", "Bankura 1", "D2"},
    };
    for (const Case& c : cases) {
        // Each case creates a Probe table with other columns than the fixture's, so it needs a
        // database of its own.
        Harness x;
        x.exec("create table Probe (Name text, Code text)");
        x.exec("insert into Probe values (?, '01')", {c.firstValue});
        x.exec("insert into Probe values ('  Onda ', '02')");
        EXPECT_TRUE(x.connect().ExportToExcel(2, x.dbPath(), "select Name, Code from Probe order by Code", "List"));
        EXPECT_TRUE(x.messages().empty()) << c.name;
        const sheet::Workbook wb = x.lastWorkbook();
        EXPECT_EQ(wb.title, "List");
        EXPECT_EQ(wb.text("B2"), "Name") << c.name;
        // Headings stand in row 2 and values begin in row 4; row 3 stays empty.
        EXPECT_FALSE(wb.cell("B3")) << c.name;
        EXPECT_EQ(wb.text("B4"), c.firstValue) << c.name;
        EXPECT_EQ(wb.text("B5"), "Onda") << c.name << ": spaces around a value go";
        EXPECT_EQ(wb.text(c.secondHeadingAt), "Code") << c.name;
        // Only the column is used: the value must stand under its heading, wherever the width has
        // moved it.
        const auto [row, col] = sheet::parseCellName(c.secondHeadingAt);
        EXPECT_EQ(wb.text(4, col), "01") << c.name << ": leading zeros stay, as text";
        // Two headings and four values make 6, so the columns skipped for width hold no cells at
        // all.
        EXPECT_EQ(wb.cells().size(), 6u) << c.name;
    }
}

TEST_F(ProceduresTest, ExportToExcelOfNoRowsOpensAnEmptyWorkbookSilently) {
    EXPECT_TRUE(g.ExportToExcel(2, h.dbPath(), "select * from Probe", "List"));
    EXPECT_TRUE(h.messages().empty());
    // An empty result counts as success: the workbook is still written and opened, without even
    // the headings.
    EXPECT_TRUE(h.lastWorkbook().empty());
}

TEST_F(ProceduresTest, ExportToExcelOfARefusedQueryShowsTheDatabasesDescription) {
    h.app().title = "Tarvelon";
    EXPECT_FALSE(g.ExportToExcel(2, h.dbPath(), "select * from NoSuchTable", "List"));
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(h.messages()[0].text.find("NoSuchTable"), std::string::npos) << h.messages()[0].text;
    EXPECT_EQ(h.messages()[0].title, "Tarvelon");
    EXPECT_EQ(h.messages()[0].buttons, ui::vbOKOnly);
    EXPECT_EQ(h.messages()[0].icon, 0);
}

TEST_F(ProceduresTest, ExportToExcelWithNoProgramToOpenTheWorkbookSaysWhereItIs) {
    // The workbook is written first and opened afterwards. When opening fails, the result is
    // false, but the file remains and the message gives its path.
    h.app().headless()->documentsOpen = false;
    EXPECT_FALSE(g.ExportToExcel(2, h.dbPath(), "select * from Probe", "List"));
    ASSERT_EQ(h.messages().size(), 1u);
    const std::string saved = h.app().headless()->documents.back();
    EXPECT_EQ(h.messages()[0].text, "No program to open the workbook was found. It is saved as\n" + saved);
    EXPECT_EQ(h.messages()[0].icon, 0);
    EXPECT_TRUE(h.lastWorkbook().empty());  // the file is there and whole
}

TEST_F(ProceduresTest, CheckBlankReportsTheFirstEmptyFieldInDefinitionOrder) {
    struct Case {
        const char* name;
        std::function<void(frmProbe&)> fill;
        // -1 when a blank field was found and reported, 0 when none was.
        int result;
        const char* text;
        const char* title;
    };
    const Case cases[] = {
        {"the first box is empty, and the first list", [](frmProbe&) {}, -1, "Enter Value", "Bank Value"},
        {"the first list comes before the second box",
         [](frmProbe& f) { f.txtCode.setText("01"); }, -1, "Select Value", "Blank VAlue"},
        {"a hidden, disabled box counts",
         [](frmProbe& f) {
             f.txtCode.setText("01");
             f.cmbDist.setText("Bankura=01");
             f.txtName.visible = false;
             f.txtName.enabled = false;
         }, -1, "Enter Value", "Bank Value"},
        {"spaces are not empty",
         [](frmProbe& f) {
             f.txtCode.setText(" ");
             f.cmbDist.setText(" ");
             f.txtName.setText("x");
             f.cmbList.addItem("Y");
             f.cmbList.setListIndex(0);
         }, 0, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        Harness x;
        x.app().registerWindow<frmProbe>("frmProbe");
        auto& f = static_cast<frmProbe&>(x.open("frmProbe"));
        c.fill(f);
        EXPECT_EQ(x.connect().CheckBlank(f), c.result) << c.name;
        // A null text marks the case that expects no message, so the checks on the first message
        // must be skipped.
        if (!c.text) {
            EXPECT_TRUE(x.messages().empty()) << c.name;
            continue;
        }
        // Exactly one message, although several fields may be blank: the check stops at the first.
        ASSERT_EQ(x.messages().size(), 1u) << c.name;
        EXPECT_EQ(x.messages()[0].text, c.text) << c.name;
        EXPECT_EQ(x.messages()[0].title, c.title) << c.name;
        EXPECT_EQ(x.messages()[0].icon, ui::vbCritical) << c.name;
    }
}

TEST_F(ProceduresTest, ClearFormEmptiesBoxesAndListTextsButKeepsItems) {
    auto& f = probe();
    f.txtCode.setText("01");
    f.txtCode.locked = true;
    f.txtName.setText("Onda");
    // Neither the locked box nor the disabled one is spared by the clearing.
    f.txtName.enabled = false;
    f.cmbDist.addItem("Bankura=01");
    f.cmbDist.setListIndex(0);
    f.cmbList.addItem("Y");
    f.cmbList.setListIndex(0);
    f.chkAll.setValue(ui::vbChecked);
    f.grdResult.setTextMatrix(1, 1, "kept");
    int changes = 0;
    // Set after the box was filled, so it counts only the change made by ClearForm.
    f.txtName.Change = [&] { ++changes; };
    g.ClearForm(f);
    EXPECT_EQ(f.txtCode.text(), "");
    EXPECT_EQ(f.txtName.text(), "");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(f.cmbDist.text(), "");
    // The list loses its chosen text but keeps its entries, so the user can choose again without a
    // reload.
    EXPECT_EQ(f.cmbDist.items(), std::vector<std::string>{"Bankura=01"});
    EXPECT_EQ(f.cmbList.text(), "");
    EXPECT_EQ(f.cmbList.listCount(), 1);
    EXPECT_EQ(f.lblName.caption, "Name");
    EXPECT_EQ(f.chkAll.value(), ui::vbChecked);
    EXPECT_EQ(f.grdResult.textMatrix(1, 1), "kept");
}

TEST_F(ProceduresTest, ShowSelectValueSpeaksOnlyForAListTextWithoutItsCode) {
    // Called with no exception at all, or with a database error, the procedure must stay silent.
    g.ShowSelectValue(nullptr);
    g.ShowSelectValue(std::make_exception_ptr(db::Error("no such column")));
    EXPECT_TRUE(h.messages().empty());
    std::exception_ptr caught;
    try {
        // "Bankura" has no "=" and code after it, so asking for part 1 throws. The exception is
        // kept as a pointer and handed over just as a handler would do it.
        listPart("Bankura", 1);
    } catch (...) {
        caught = std::current_exception();
    }
    g.ShowSelectValue(caught);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Select Value");
    EXPECT_EQ(h.messages()[0].title, "");
    EXPECT_EQ(h.messages()[0].icon, ui::vbCritical);
}

TEST_F(ProceduresTest, AFailingSaveIsReportedRolledBackAndTheWindowStaysUsable) {
    auto& f = probe();
    h.robot().click(f.cmdSave);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_NE(h.messages()[0].text.find("NoSuchTable"), std::string::npos);
    EXPECT_EQ(h.messages()[0].title, h.app().title);
    EXPECT_EQ(h.messages()[0].icon, ui::vbCritical);
    // The row with code 09 had gone in before the second insert failed, so its absence proves the
    // rollback.
    EXPECT_TRUE(h.query("select * from Probe where Code = '09'").empty()) << "rolled back";
    // A transaction left open would take in the next save as well.
    EXPECT_FALSE(g.gConnection->inTransaction());
    h.robot().type(f.txtCode, "01");
    EXPECT_EQ(f.txtCode.text(), "01");
    EXPECT_TRUE(h.isOpen("frmProbe"));
}

}  // namespace
}  // namespace velk::testing
