/*
 * Adds and changes the activity rows of a group. The grid is filled when the group box is left; in
 * Edit mode a click on a row copies it into the entry boxes and keeps its code and date in
 * intSelCode. The save passes that pair on as the key of the old row, together with a function
 * that writes the new values, and progress::saveRow gets both option buttons with them. Changing
 * the group code or saving clears intSelCode, so a key does not outlive the group or the save it
 * belongs to.
 */
#include "accounts/progress/frmActivity.h"

#include <string>

#include "accounts/checks.h"
#include "registers/vbtext.h"

namespace velk::accounts {

namespace {

using registers::Trim;

// The group's activities with their area from the master; rows of a code the master lacks are
// left out by the join.
const char* const kGridSql =
    "Select ActivityMaster.Act_Area, ActivityDetails.Act_Name, ActivityDetails.Sector, "
    "ActivityDetails.Date, ActivityDetails.MemRecTrn, ActivityDetails.MemEngAct, "
    "ActivityDetails.MemYetTrn, ActivityDetails.Act_Code from ActivityDetails inner join "
    "ActivityMaster on ActivityDetails.Act_Code = ActivityMaster.Act_Code where "
    "ActivityDetails.Group_Code=? order by ActivityDetails.Date";

// Zero-based positions in the select list of kGridSql: Act_Area is 0, Date 3 and Act_Code 7. The
// click handler also reads columns by number, so a change to the query's column order has to be
// made here and there as well.
constexpr int kGridCols = 8, kCodeCol = 7, kDateCol = 3;

// An activity code as the grid shows it: a whole number, as a count is.
std::optional<long long> activityCode(const std::string& text) { return countOf(text); }

}  // namespace

frmActivity::frmActivity(ui::Application& app) : Window(app, "frmActivity") {
    caption = "Activity Details";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = false;
    maxButton = false;
    left = 2340;
    top = 1935;
    width = 7215;
    height = 7155;

    // The area and the sector are tall enough for a line without a scroll bar.
    Frame5.at(120, 60, 6975, 4095);
    optNew.in(Frame5).at(1980, 240, 1095, 255);
    optExt.in(Frame5).at(3420, 240, 1095, 255);
    Label1.in(Frame5).at(120, 660, 1815, 255);
    txtGrpCode.in(Frame5).at(1980, 600, 1455, 315);
    lblGrpName.in(Frame5).at(3540, 645, 3300, 255);
    Label2.in(Frame5).at(120, 1080, 1815, 255);
    cmbActivity.in(Frame5).at(1980, 1020, 4860, 315);
    Label3.in(Frame5).at(120, 1500, 1815, 255);
    txtArea.in(Frame5).at(1980, 1440, 4860, 435);
    Label4.in(Frame5).at(120, 2040, 1815, 255);
    txtSector.in(Frame5).at(1980, 1980, 4860, 435);
    Label5.in(Frame5).at(120, 2580, 1815, 255);
    dtpActDt.in(Frame5).at(1980, 2520, 1575, 315);
    Frame1.in(Frame5).at(120, 2940, 5535, 1035);
    Label6.in(Frame1).at(120, 300, 1695, 255);
    txtMemRecTrn.in(Frame1).at(120, 600, 1695, 315);
    Label7.in(Frame1).at(1920, 300, 1695, 255);
    txtMemEngAct.in(Frame1).at(1920, 600, 1695, 315);
    Label8.in(Frame1).at(3720, 300, 1695, 255);
    txtYetTrn.in(Frame1).at(3720, 600, 1695, 315);
    cmdSave.in(Frame5).at(5880, 3120, 975, 735);
    Frame3.at(120, 4200, 6975, 2400);
    grdActDtls.in(Frame3).at(120, 240, 6735, 2040);

    txtGrpCode.locked = true;
    txtArea.locked = true;
    txtArea.multiLine = true;
    txtSector.locked = true;
    txtSector.multiLine = true;
    for (ui::Label* l : {&Label6, &Label7, &Label8}) l->alignment = vbCenter;
    for (ui::TextBox* t : {&txtMemRecTrn, &txtMemEngAct, &txtYetTrn}) t->alignment = vbCenter;
    cmdSave.picture = "Save";

    // Tabbing goes to the sector before the area, although the area stands above it.
    progress::setTabOrder(*this, {&optNew, &optExt, &txtGrpCode, &cmbActivity, &txtSector,
                                  &txtArea, &dtpActDt, &txtMemRecTrn, &txtMemEngAct,
                                  &txtYetTrn, &cmdSave, &grdActDtls});

    bind(Load, &frmActivity::Form_Load);
    bind(optNew.Click, &frmActivity::optNew_Click);
    bind(optExt.Click, &frmActivity::optExt_Click);
    bind(txtGrpCode.KeyDown, &frmActivity::txtGrpCode_KeyDown);
    bind(txtGrpCode.Change, &frmActivity::txtGrpCode_Change);
    bind(txtGrpCode.LostFocus, &frmActivity::txtGrpCode_LostFocus);
    bind(cmbActivity.LostFocus, &frmActivity::cmbActivity_LostFocus);
    bind(grdActDtls.Click, &frmActivity::grdActDtls_Click);
    bind(cmdSave.Click, &frmActivity::cmdSave_Click);
}

// The connection has to be open before the list is filled from it. The grid stays disabled until
// Edit is chosen.
void frmActivity::Form_Load() {
    g.OpenConnection();
    FillActivityCombo();
    dtpActDt.setValue(app().now().dateOnly());
    grdActDtls.enabled = false;
}

void frmActivity::FillActivityCombo() {
    g.gRs1 = g.gConnection->openRecordset("Select * from ActivityMaster order by Act_Code", {},
                                          db::Cursor::ForwardOnly);
    for (; !g.gRs1->eof(); g.gRs1->moveNext()) {
        cmbActivity.addItem((*g.gRs1)["Act_Name"].text());
        // newIndex is the position of the item just added, so the code is tied to its own name
        // wherever the list puts it.
        cmbActivity.setItemData(cmbActivity.newIndex(),
                                static_cast<long>((*g.gRs1)["Act_Code"].toInt()));
    }
    g.gRs1->close();
}

void frmActivity::optNew_Click() {
    grdActDtls.enabled = false;
    // Emptying the box also sets off txtGrpCode_Change, which forgets a row clicked earlier.
    txtGrpCode.setText("");
}

void frmActivity::optExt_Click() {
    grdActDtls.enabled = true;
    txtGrpCode.setText("");
}

void frmActivity::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode, &lblGrpName);
}

// A row clicked for another group is not the one to change.
void frmActivity::txtGrpCode_Change() { intSelCode.reset(); }

void frmActivity::txtGrpCode_LostFocus() {
    // Trimmed the same way as in cmdSave_Click, so the rows listed and the row saved belong to the
    // same group code.
    progress::refillGrid(g, grdActDtls, kGridSql, Trim(txtGrpCode.text()));
}

void frmActivity::cmbActivity_LostFocus() {
    const int i = cmbActivity.listIndex();
    // With nothing chosen there is no code to look up, and sector and area keep their text. The
    // same happens when the master has no row for the code.
    if (i < 0) return;
    g.gRs1 = g.gConnection->openRecordset("Select * from ActivityMaster where Act_Code=?",
                                          {cmbActivity.itemData(i)}, db::Cursor::ForwardOnly);
    if (!g.gRs1->eof()) {
        txtSector.setText((*g.gRs1)["Sector"].text());
        txtArea.setText((*g.gRs1)["Act_Area"].text());
    }
    g.gRs1->close();
}

void frmActivity::grdActDtls_Click() {
    // The heading, the empty last row and a row whose activity the list no longer names load
    // nothing.
    const auto row = progress::clickedRow(grdActDtls, kGridCols, kCodeCol, kDateCol);
    // A code that is not a whole number is turned away here because cmdSave_Click later converts
    // the stored code without testing the result.
    if (!row || !activityCode(row->code)) return;
    const int r = grdActDtls.row();
    // Item data is a number and the grid's code is text, so the function hands the item's code
    // over as text too.
    const int item = progress::itemOf(cmbActivity, grdActDtls.textMatrix(r, 1), row->code,
                                      [this](int i) {
                                          return std::to_string(cmbActivity.itemData(i));
                                      });
    if (item < 0) return;
    // Set only once the row has passed every test, so a click that loads nothing leaves the
    // earlier selection as it was.
    intSelCode = row;
    cmbActivity.setListIndex(item);
    // Area and sector come from the clicked row. Leaving the activity list afterwards replaces
    // them with the master's values.
    txtArea.setText(grdActDtls.textMatrix(r, 0));
    txtSector.setText(grdActDtls.textMatrix(r, 2));
    dtpActDt.setValue(row->date);
    txtMemRecTrn.setText(grdActDtls.textMatrix(r, 4));
    txtMemEngAct.setText(grdActDtls.textMatrix(r, 5));
    txtYetTrn.setText(grdActDtls.textMatrix(r, 6));
}

void frmActivity::cmdSave_Click() {
    if (g.CheckBlank(*this) == -1) return;
    const std::string group = Trim(txtGrpCode.text());
    // The counts come back in the order of the boxes listed here, and the writes below pick them
    // by that position: 0 is txtMemRecTrn, 2 is txtYetTrn.
    const auto counts =
        progress::checkSave(*this, group, dtpActDt.date(),
                            "Activity Date cannot be greater then Formation Date",
                            {&txtMemRecTrn, &txtMemEngAct, &txtYetTrn});
    if (!counts) return;
    const int item = cmbActivity.listIndex();
    if (item < 0) return;  // the blank check has seen the list's text, which is an item's

    progress::RowWrite row{"ActivityDetails", group, nullptr, {}, {},
                           "Records Updated Successfully"};
    // Edit looks for the row clicked: its code and its date.
    if (intSelCode) {
        row.editSql = "Select * from ActivityDetails where Group_Code=? and Act_Code=? and Date=?";
        // These are the values the row had when clicked, not those now in the boxes. If a row
        // dated 1 March is moved to 5 March, the query looks for 1 March and the write below sets
        // 5 March.
        row.editParams = {group, *activityCode(intSelCode->code), intSelCode->date};
    }
    // Captures counts and item by reference, so it may only run while this function is active, as
    // it does within the saveRow call.
    row.write = [&](db::Recordset& rs) {
        rs.set("Act_Code", static_cast<long long>(cmbActivity.itemData(item)));
        rs.set("Act_Name", Trim(cmbActivity.text()));
        rs.set("Sector", Trim(txtSector.text()));
        rs.set("Date", dtpActDt.date());
        rs.set("MemRecTrn", (*counts)[0]);
        rs.set("MemEngAct", (*counts)[1]);
        rs.set("MemYetTrn", (*counts)[2]);
    };
    progress::saveRow(*this, optNew, optExt, row);
    // Code and date may just have been changed by the save, so the old pair would no longer be a
    // reliable key.
    intSelCode.reset();
}

}  // namespace velk::accounts
