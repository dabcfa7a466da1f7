/*
 * Adds and changes the training rows of a group. Each change of the group code refills the grid
 * and drops the clicked row; in Edit mode a click loads a row into the boxes and keeps its code
 * and date as the key for the save. Training codes are text, so they are held in trnCodes, side by
 * side with the items of cmbTrn: position i in one belongs to position i in the other. Form_Load
 * builds both before a click or a save can use them.
 */
#include "accounts/progress/frmTraining.h"

#include "registers/vbtext.h"

namespace velk::accounts {

namespace {

using registers::Trim;

// The group's trainings with their area from the master; rows of a code the master lacks are
// left out by the join.
const char* const kGridSql =
    "Select TrnMaster.Trn_Area, TrnDetails.Trn_Name, TrnDetails.Date, TrnDetails.MemRecTrn, "
    "TrnDetails.MemNeedTrn, TrnDetails.MemYetTrn, TrnDetails.Trn_Code from TrnDetails inner "
    "join TrnMaster on TrnDetails.Trn_Code = TrnMaster.Trn_Code where TrnDetails.Group_Code=? "
    "order by TrnDetails.Date";

// Zero-based positions in the select list of kGridSql: Trn_Area is 0, Date 2 and Trn_Code 6. The
// click handler reads the other columns by number, so query, constants and handler must change
// together.
constexpr int kGridCols = 7, kCodeCol = 6, kDateCol = 2;

}  // namespace

frmTraining::frmTraining(ui::Application& app) : Window(app, "frmTraining") {
    caption = "Training Details";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = false;
    maxButton = false;
    left = 2340;
    top = 1935;
    width = 6240;
    height = 6705;

    Frame5.at(120, 60, 6000, 3735);
    optNew.in(Frame5).at(1980, 240, 1095, 255);
    optExt.in(Frame5).at(3420, 240, 1095, 255);
    Label1.in(Frame5).at(120, 660, 1815, 255);
    txtGrpCode.in(Frame5).at(1980, 600, 1455, 315);
    lblGrpName.in(Frame5).at(3540, 645, 2340, 255);
    Label2.in(Frame5).at(120, 1080, 1815, 255);
    cmbTrn.in(Frame5).at(1980, 1020, 3900, 315);
    Label5.in(Frame5).at(120, 1500, 1815, 255);
    dtpActDt.in(Frame5).at(1980, 1440, 1575, 315);
    Label3.in(Frame5).at(120, 1920, 1815, 255);
    txtTrnName.in(Frame5).at(1980, 1860, 3900, 555);
    Frame1.in(Frame5).at(120, 2520, 4680, 1095);
    Label6.in(Frame1).at(120, 300, 1395, 255);
    txtMemRecTrn.in(Frame1).at(120, 600, 1395, 315);
    Label7.in(Frame1).at(1640, 300, 1395, 255);
    txtMemNeedTrn.in(Frame1).at(1640, 600, 1395, 315);
    Label8.in(Frame1).at(3160, 300, 1395, 255);
    txtYetTrn.in(Frame1).at(3160, 600, 1395, 315);
    cmdSave.in(Frame5).at(4920, 2700, 960, 735);
    Frame3.at(120, 3840, 6000, 2280);
    grdActDtls.in(Frame3).at(120, 240, 5760, 1920);

    txtGrpCode.locked = true;
    txtTrnName.multiLine = true;
    for (ui::Label* l : {&Label6, &Label7, &Label8}) l->alignment = vbCenter;
    for (ui::TextBox* t : {&txtMemRecTrn, &txtMemNeedTrn, &txtYetTrn}) t->alignment = vbCenter;
    cmdSave.picture = "Save";

    progress::setTabOrder(*this, {&optNew, &optExt, &txtGrpCode, &cmbTrn, &dtpActDt,
                                  &txtTrnName, &txtMemRecTrn, &txtMemNeedTrn, &txtYetTrn,
                                  &cmdSave, &grdActDtls});

    bind(Load, &frmTraining::Form_Load);
    bind(optNew.Click, &frmTraining::optNew_Click);
    bind(optExt.Click, &frmTraining::optExt_Click);
    bind(txtGrpCode.KeyDown, &frmTraining::txtGrpCode_KeyDown);
    bind(txtGrpCode.Change, &frmTraining::txtGrpCode_Change);
    bind(txtGrpCode.LostFocus, &frmTraining::txtGrpCode_LostFocus);
    bind(grdActDtls.Click, &frmTraining::grdActDtls_Click);
    bind(cmdSave.Click, &frmTraining::cmdSave_Click);
}

void frmTraining::Form_Load() {
    // FillTrainingCombo reads through this connection, so it has to be opened first.
    g.OpenConnection();
    FillTrainingCombo();
    dtpActDt.setValue(app().now().dateOnly());
    grdActDtls.enabled = false;
}

// In the text order of the codes ("10" before "2"), each code kept as the text it is.
void frmTraining::FillTrainingCombo() {
    g.gRs1 = g.gConnection->openRecordset("Select * from TrnMaster order by Trn_Code", {},
                                          db::Cursor::ForwardOnly);
    for (; !g.gRs1->eof(); g.gRs1->moveNext()) {
        cmbTrn.addItem((*g.gRs1)["Trn_Area"].text());
        // Added in the same pass as the list item, which keeps both at the same index. Sorting the
        // list, or adding to or removing from only one of the two, would pair areas with the wrong
        // codes.
        trnCodes.push_back((*g.gRs1)["Trn_Code"].text());
    }
    g.gRs1->close();
}

// Switching modes only turns the grid on or off; the group code and the rows listed stay.
void frmTraining::optNew_Click() { grdActDtls.enabled = false; }

void frmTraining::optExt_Click() { grdActDtls.enabled = true; }

void frmTraining::txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
    pickGroupOnS(*this, KeyCode, txtGrpCode, &lblGrpName);
}

// A pick shows the group's rows at once; a row clicked for another group is not the one to
// change.
void frmTraining::txtGrpCode_Change() {
    intSelCode.reset();
    RefillGrid();
}

void frmTraining::txtGrpCode_LostFocus() { RefillGrid(); }

// Serves both the change and the leaving of the group box, with the code trimmed as the save trims
// it.
void frmTraining::RefillGrid() {
    progress::refillGrid(g, grdActDtls, kGridSql, Trim(txtGrpCode.text()));
}

void frmTraining::grdActDtls_Click() {
    // The heading, the empty last row and a row whose area the list does not hold load
    // nothing.
    const auto row = progress::clickedRow(grdActDtls, kGridCols, kCodeCol, kDateCol);
    if (!row) return;
    const int r = grdActDtls.row();
    // The list shows areas, so it is column 0 that is passed for the item's text, with the code
    // from trnCodes beside it.
    const int item = progress::itemOf(cmbTrn, grdActDtls.textMatrix(r, 0), row->code,
                                      [this](int i) { return trnCodes[static_cast<size_t>(i)]; });
    if (item < 0) return;
    txtTrnName.setText(grdActDtls.textMatrix(r, 1));
    cmbTrn.setListIndex(item);
    dtpActDt.setValue(row->date);
    txtMemRecTrn.setText(grdActDtls.textMatrix(r, 3));
    txtMemNeedTrn.setText(grdActDtls.textMatrix(r, 4));
    txtYetTrn.setText(grdActDtls.textMatrix(r, 5));
    // Kept as clicked, apart from the boxes, so the user can choose another training or date and
    // the save still knows which row was meant. Returning early above leaves the previous
    // selection standing.
    intSelCode = row;
}

void frmTraining::cmdSave_Click() {
    if (g.CheckBlank(*this) == -1) return;
    const std::string group = Trim(txtGrpCode.text());
    // The order of the boxes fixes the order of the counts: entry 1 is txtMemNeedTrn, and it goes
    // to MemNeedTrn below.
    const auto counts = progress::checkSave(*this, group, dtpActDt.date(),
                                            "Activity cannot br before Formation date",
                                            {&txtMemRecTrn, &txtMemNeedTrn, &txtYetTrn});
    if (!counts) return;
    const int item = cmbTrn.listIndex();
    if (item < 0) return;  // the blank check has seen the list's text, which is an item's

    progress::RowWrite row{"TrnDetails", group, nullptr, {}, {}, "Record Updated Successfully"};
    // Edit looks for the row clicked: its code as the row holds it, and its date.
    if (intSelCode) {
        row.editSql = "Select * from TrnDetails where Group_Code=? and Trn_Code=? and Date=?";
        // The code is passed as text, without a conversion to a number, so a code such as "07" is
        // looked up with its zero.
        row.editParams = {group, intSelCode->code, intSelCode->date};
    }
    row.write = [&](db::Recordset& rs) {
        // The code follows the area chosen in the list, while the name is what the user typed. The
        // area itself is not written, since the grid query fetches it from TrnMaster by this code.
        rs.set("Trn_Code", trnCodes[static_cast<size_t>(item)]);
        rs.set("Trn_Name", Trim(txtTrnName.text()));
        rs.set("Date", dtpActDt.date());
        rs.set("MemRecTrn", (*counts)[0]);
        rs.set("MemNeedTrn", (*counts)[1]);
        rs.set("MemYetTrn", (*counts)[2]);
    };
    // The write function refers to counts and item in this function, so it has to be used during
    // this call and not kept for later.
    progress::saveRow(*this, optNew, optExt, row);
    // Cleared because the saved row may now have another code or date than the ones remembered.
    intSelCode.reset();
}

}  // namespace velk::accounts
