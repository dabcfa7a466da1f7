/*
 * Lists the group types in a grid and adds one new type at a time. Loading opens the connection
 * first, because both the grid and the save read through it. A save passes the blank check, takes
 * a code and writes the row in one transaction; the grid is refilled and the form cleared only
 * after the commit. The recordsets are held in g, and each is closed once its step is done.
 */
#include "registers/frmStatus.h"

#include "registers/codes.h"
#include "registers/vbtext.h"

namespace velk::registers {

namespace {
// The code is kept as a 16-bit integer.
constexpr long long kLastStatCode = 32767;
}  // namespace

frmStatus::frmStatus(ui::Application& app) : Window(app, "frmStatus") {
    caption = "Status Master";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = false;
    maxButton = false;
    showInTaskbar = false;
    width = 5505;
    height = 5265;

    Label1.at(240, 300, 1215, 255);
    lblStatCode.at(1560, 300, 1215, 255);
    Label2.at(240, 720, 1215, 255);
    txtType.at(1560, 660, 3495, 315);
    cmdSave.at(3960, 1080, 1095, 375);
    cmdSave.picture = "save";
    grdStatDtls.at(120, 1560, 5115, 3135);

    bind(Load, &frmStatus::Form_Load);
    bind(cmdSave.Click, &frmStatus::cmdSave_Click);
}

void frmStatus::Form_Load() {
    g.OpenConnection();
    FillGrid();
}

void frmStatus::FillGrid() {
    g.gRs1 = g.gConnection->openRecordset("Select * from Status order by Stat_Code");
    g.FillFlexGrid(*g.gRs1, grdStatDtls);
    g.gRs1->close();
}

void frmStatus::cmdSave_Click() {
    if (g.CheckBlank(*this) == -1) return;

    // The next code is read and the row written under one write lock, so that no other
    // program gives a type the same code in between.
    db::Transaction save(*g.gConnection);
    g.gRs3 = g.gConnection->openRecordset("Select max(Stat_Code) as MCode from Status");
    const auto next = nextNumber(*g.gRs3, "MCode");
    g.gRs3->close();
    // Checked before any row is made: a next code of 32767 is still saved, 32768 is refused.
    if (!next || *next > kLastStatCode) {
        // Rolled back before the message opens, so the write lock is not held while the user reads
        // it.
        save.rollback();
        msgBox("No new type can be added: the type codes have reached 32767", vbCritical,
               "Status Code");
        return;
    }
    const long long code = *next;
    lblStatCode.caption = std::to_string(code);

    g.gRs2 = g.gConnection->openRecordset("Select * from Status where Stat_Code=?", {code},
                                          db::Cursor::Static, db::Lock::Optimistic);
    if (g.gRs2->eof()) {
        g.gRs2->addNew();
        g.gRs2->set("Stat_Code", code);
    }
    g.gRs2->set("Description", Trim(txtType.text()));
    g.gRs2->update();
    g.gRs2->close();
    save.commit();

    FillGrid();
    g.ClearForm(*this);
}

}  // namespace velk::registers
