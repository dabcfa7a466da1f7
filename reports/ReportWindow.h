// The window of every individual report: four cascading lists (district, block, GP, village),
// Print, the progress bar and its timer; the report's own rows, command, step and layout come
// from the window built on it.
//
// How to build a report window on the pattern
// -------------------------------------------
// 1. Derive from ReportWindow and pass a ReportWindowDesign: the window's name, caption ("" for an
//    empty title bar), kind (MdiChild or Separate), width, Label4's caption, whether it has the
//    two date pickers, its work table, command and layout:
//
//        class frmrptIndTrn : public ReportWindow {
//        public:
//            explicit frmrptIndTrn(ui::Application& app);
//        private:
//            void AddGroupRows(db::Recordset& grp, const GroupPlace& place) override;
//        };
//        frmrptIndTrn::frmrptIndTrn(ui::Application& app)
//            : ReportWindow(app, {"frmrptIndTrn", "Training Details", ui::FormKind::MdiChild,
//                                 4845, "Village", false, "tmpTrnDtls", "comIndTrn_Grouping",
//                                 "rptIndTrn"}) {}
//
// 2. BeginFill (optional): read a keyed table of the report once for the Print (lookUp).
//    AddGroupRows: called once per group of the group query (grp's current row is the group's
//    GroupDtls row; place holds the names its block, GP and village look-ups found). Read the
//    report's own data (g.gConnection; user values as parameters) and append the rows with
//    AddRow, which writes them into the work table in one statement prepared once per Print.
//    Everything runs inside the Print's transaction: a failure rolls the whole fill back.
// 3. OwnStep (optional): the report's step after its command has run and before the timer
//    starts (a page-header caption: LayoutOf(app(), layout).setCaption("lblDate", ...)).
// 4. Write the layout (a function returning report::Layout, declared in reports/layouts.h and
//    listed in the table of reports/layouts.cpp), and register the window in
//    reports/windows.cpp. Tests: tests/reports/report_fixture.h gives a logged-in district with
//    groups for every look-up case, and choose/printAndWait; h.report(layout) reads the pages.
// The date pickers, when asked for, are dtpFrom and dtpTo (14/12/2007 on opening).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/window.h"
#include "platform/db/db.h"

namespace velk::reports {

struct ReportWindowDesign {
    const char* name;       // "frmrptIndGrpDtls"
    const char* caption;    // "" : an empty title bar
    ui::FormKind kind;      // MdiChild or Separate
    int width;              // twips
    const char* label4;     // "Village", "Mouza" or "Viilage"
    bool datePickers;       // dtpFrom and dtpTo
    const char* workTable;  // "tmpGroupDtls"
    const char* command;    // "comIndGrp"
    const char* layout;     // "rptIndGrpDtls"
};

class ReportWindow : public Window {
public:
    ReportWindow(ui::Application& app, const ReportWindowDesign& design);

    ui::Frame Frame1{this, "Frame1"};
    ui::Frame frOthers{this, "frOthers"};
    ui::Label Label1{this, "Label1", "District"};
    ui::ComboBox cmbDistrict{this, "cmbDistrict"};
    ui::Label Label2{this, "Label2", "Block"};
    ui::ComboBox cmbBlock{this, "cmbBlock"};
    ui::Label Label3{this, "Label3", "GP"};
    ui::ComboBox cmbGP{this, "cmbGP"};
    ui::Label Label4{this, "Label4"};
    ui::ComboBox cmbVill{this, "cmbVill"};
    ui::CommandButton cmdPrint{this, "cmdPrint"};
    std::unique_ptr<ui::DatePicker> dtpFrom, dtpTo;  // only in the windows that ask for them
    ui::ProgressBar ProgressBar1{this, "ProgressBar1"};
    ui::Timer Timer1{this, "Timer1", 50};

    const ReportWindowDesign& design() const { return design_; }
    // The choices stored when the lists were last left: the text split at "=".
    std::vector<std::string> strDist, strBlock, strGP;

    static constexpr int kIdleHeight = 3570, kPreparingHeight = 4095;

protected:
    // The names the look-ups found for the current group: nullopt when no row was found; a
    // found row's name may still be Null.
    struct GroupPlace {
        std::optional<db::Value> block, gp, village;
    };
    // The report's part of Print for one group (see above).
    virtual void AddGroupRows(db::Recordset& grp, const GroupPlace& place) = 0;
    // Before the first group, inside the Print's transaction: where a report reads a keyed table
    // once for the whole Print (see LookUp) instead of once a group.
    virtual void BeginFill() {}
    virtual void OwnStep() {}
    // A table read once and found by key: the rows of `sql` by their first `keyColumns`
    // columns (texts compared without regard to letter case, as the database compares them; a
    // row with a Null key column is left out; the first row of a key is kept), each with the
    // value of the next column. LookUpRow finds the row of `n` codes (nullopt when none).
    using LookUp = std::unordered_map<std::string, db::Value>;
    LookUp lookUp(const char* sql, int keyColumns, const db::Params& params = {});
    static std::optional<db::Value> lookUpRow(const LookUp& table, const db::Value* codes, int n);
    // Appends one row to the work table: every column named, in the order given (the same
    // columns in the same order for every row of a Print).
    void AddRow(const std::vector<std::pair<const char*, db::Value>>& columns);
    // A found name, or `missing` when the look-up found no row or a Null name.
    static db::Value nameOr(const std::optional<db::Value>& name, const char* missing);

private:
    void Form_Load();
    void cmbDistrict_LostFocus();
    void cmbBlock_LostFocus();
    void cmbGP_LostFocus();
    void cmdPrint_Click();
    void Timer1_Timer();
    void FillWorkTable(const std::string& where, const db::Params& codes);
    // Appends v's text, letters folded, and a separator.
    static void appendKey(std::string& key, const db::Value& v);

    ReportWindowDesign design_;
    std::string insertSql_;  // the work table's insert of the running Print
    db::Params rowValues_;   // the row AddRow writes
};

}  // namespace velk::reports
