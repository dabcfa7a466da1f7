/*
 * Runs the window that lists activities in a grid and adds or changes them. Form_Load fills the
 * area list and the grid; with optExt chosen, a click on a grid row copies it into the entry
 * fields; cmdSave_Click writes a new row or the chosen one, refills the grid and clears the code,
 * area and name. The hidden txtActCode links these steps: it holds the chosen row's code, and "0"
 * stands for no choice.
 */
#include "registers/frmActivityMaster.h"

#include "registers/codes.h"
#include "registers/vbtext.h"

namespace velk::registers {

namespace {
// grdActDtls_Click reads the grid by position: Sector 0, Act_Area 1, Act_Name 2, Act_Code 3. A new
// column order here needs new numbers there.
const char* const kGridSql =
    "Select Sector,Act_Area,Act_Name,Act_Code from ActivityMaster order by "
    "Sector,Act_Area,Act_Name";
}  // namespace

frmActivityMaster::frmActivityMaster(ui::Application& app)
    : Window(app, "frmActivityMaster", ui::FormKind::Separate) {
    caption = "Activity Master";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = false;
    maxButton = false;
    showInTaskbar = false;
    width = 6225;
    height = 6675;

    Frame1.at(120, 60, 5895, 2415);
    optNew.at(1800, 300, 1095, 255).in(Frame1);
    optExt.at(3120, 300, 1095, 255).in(Frame1);
    Label1.at(120, 720, 1575, 255).in(Frame1);
    cmbSector.at(1800, 660, 3855, 315).in(Frame1);
    Label2.at(120, 1140, 1575, 255).in(Frame1);
    cmbActivity.at(1800, 1080, 3855, 315).in(Frame1);
    Label3.at(120, 1560, 1575, 255).in(Frame1);
    txtActivityName.at(1800, 1500, 3855, 315).in(Frame1);
    Label4.at(120, 1980, 1575, 255).in(Frame1);
    Label4.visible = false;
    txtActCode.at(1800, 1920, 1215, 315).in(Frame1);
    // Not for typing: grdActDtls_Click sets it and cmdSave_Click reads it.
    txtActCode.locked = true;
    txtActCode.visible = false;
    cmdSave.at(4560, 1920, 1095, 375).in(Frame1);
    cmdSave.picture = "save";
    Frame2.at(120, 2520, 5895, 3615);
    grdActDtls.at(120, 240, 5655, 3255).in(Frame2);

    for (const char* s : {"Primary Sector", "Secondary Sector", "Tertiary Sector"})
        cmbSector.addItem(s);

    // The entry lists come first, so that opening the window selects neither option.
    int tab = 0;
    for (ui::Control* c : std::initializer_list<ui::Control*>{
             &cmbSector, &cmbActivity, &txtActivityName, &cmdSave, &optNew, &optExt,
             &txtActCode, &grdActDtls})
        c->tabIndex = tab++;

    bind(Load, &frmActivityMaster::Form_Load);
    bind(grdActDtls.Click, &frmActivityMaster::grdActDtls_Click);
    bind(cmdSave.Click, &frmActivityMaster::cmdSave_Click);
}

void frmActivityMaster::Form_Load() {
    // The window works on the connection the main window's run already holds; opened on its
    // own (no connection yet) it opens one rather than fail.
    if (!g.gConnection) g.OpenConnection();
    g.gRs1 = g.gConnection->openRecordset(
        "Select distinct Act_Area from ActivityMaster order by Act_Area");
    // Has to reach the end before FillGrid, which puts another recordset into gRs1.
    for (; !g.gRs1->eof(); g.gRs1->moveNext()) cmbActivity.addItem((*g.gRs1)["Act_Area"].text());
    FillGrid();
    grdActDtls.setColWidth(0, 1800);
    grdActDtls.setColWidth(1, 1900);
    grdActDtls.setColWidth(2, 2000);
    // Marks that no row is chosen yet; cmdSave_Click tests for exactly this text.
    txtActCode.setText("0");
    g.gRs1->close();
}

void frmActivityMaster::FillGrid() {
    // Left open on return: both callers close gRs1 after the call.
    g.gRs1 = g.gConnection->openRecordset(kGridSql);
    g.FillFlexGrid(*g.gRs1, grdActDtls);
}

void frmActivityMaster::grdActDtls_Click() {
    // Unless Edit is chosen, a click on the grid leaves the entry fields alone, so it cannot
    // overwrite a new activity being typed.
    if (!optExt.value()) return;
    const int r = grdActDtls.row();
    txtActCode.setText(grdActDtls.textMatrix(r, 3));
    // A row without a code is no activity: the message appears and the other fields keep their
    // contents.
    if (!txtActCode.text().empty()) {
        cmbActivity.setText(grdActDtls.textMatrix(r, 1));
        txtActivityName.setText(grdActDtls.textMatrix(r, 2));
        cmbSector.setText(grdActDtls.textMatrix(r, 0));
    } else {
        msgBox("Wrong Selection", vbCritical);
    }
}

void frmActivityMaster::cmdSave_Click() {
    // Comes before any recordset or transaction is opened, so leaving here needs no cleanup.
    if (g.CheckBlank(*this) == -1) return;

    if (optNew.value()) {
        // The next code is read and the row written under one write lock, so that no other
        // program gives an activity the same code in between.
        db::Transaction save(*g.gConnection);
        g.gRs3 = g.gConnection->openRecordset("Select max(Act_Code)as MCode from ActivityMaster");
        const auto next = nextNumber(*g.gRs3, "MCode");
        g.gRs3->close();
        if (!next) {
            // Ends the transaction before the message box, so that the write lock is not held
            // while the user reads it.
            save.rollback();
            return refuseNoFreeCode(*this, "activity");
        }
        g.gRs2 = g.gConnection->openRecordset("Select * from ActivityMaster", {},
                                              db::Cursor::Static, db::Lock::Optimistic);
        g.gRs2->addNew();
        // The value is one above the largest code, or 1 in an empty table; codes freed below the
        // largest are not used again.
        g.gRs2->set("Act_Code", *next);
        g.gRs2->set("Act_Area", cmbActivity.text());
        g.gRs2->set("Act_Name", Trim(txtActivityName.text()));
        g.gRs2->set("Sector", cmbSector.text());
        g.gRs2->update();
        g.gRs2->close();
        save.commit();
    }
    if (optExt.value()) {
        if (txtActCode.text() == "0") {
            msgBox("Select activity details by double click on the grid", vbExclamation,
                   "Selection");
            return;
        }
        // A text that is no number, such as a column heading, becomes Null. In SQL a comparison
        // with Null matches no row, so it ends in the eof branch below.
        const auto code = regional::parseNumber(txtActCode.text());
        g.gRs2 = g.gConnection->openRecordset("Select * from ActivityMaster where Act_Code=?",
                                              {code ? db::Value(*code) : db::Value()},
                                              db::Cursor::Static, db::Lock::Optimistic);
        if (g.gRs2->eof()) {
            // Not a code of the grid (a heading picked): nothing to change.
            g.gRs2->close();
            msgBox("Select activity details by double click on the grid", vbExclamation,
                   "Selection");
            return;
        }
        // Writes the row's own code back, so an edit changes area, name and sector but never the
        // code.
        g.gRs2->set("Act_Code", (*g.gRs2)["Act_Code"]);
        g.gRs2->set("Act_Area", cmbActivity.text());
        g.gRs2->set("Act_Name", Trim(txtActivityName.text()));
        g.gRs2->set("Sector", cmbSector.text());
        g.gRs2->update();
        g.gRs2->close();
    }

    // Runs after the write, so that the grid shows the saved row.
    FillGrid();
    g.gRs1->close();
    // Back to no choice: another Save in Edit mode asks for a row first instead of writing to the
    // last one again. cmbSector keeps its value.
    txtActCode.setText("0");
    cmbActivity.setText("");
    txtActivityName.setText("");
}

}  // namespace velk::registers
