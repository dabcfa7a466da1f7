#include "registers/frmDistrict.h"

#include "registers/codes.h"
#include "registers/vbtext.h"

namespace velk::registers {

frmDistrict::frmDistrict(ui::Application& app) : Window(app, "frmDistrict") {
    caption = "District Master";
    borderStyle = ui::BorderStyle::FixedDialog;
    minButton = maxButton = false;
    width = 5445;
    height = 5460;

    Label1.at(240, 360, 1215, 255);
    txtDistCode.at(1560, 300, 1575, 315).tabIndex = 0;
    Label2.at(240, 840, 1215, 255);
    txtDistName.at(1560, 780, 3495, 315).tabIndex = 1;
    cmdSave.at(2295, 1320, 855, 615).tabIndex = 2;
    cmdSave.picture = "save";
    cmdSave.toolTip = "Save";
    grdDistMast.at(120, 2160, 5085, 2760).tabIndex = 3;

    bind(Load, &frmDistrict::Form_Load);
    bind(cmdSave.Click, &frmDistrict::cmdSave_Click);
    bind(grdDistMast.Click, &frmDistrict::grdDistMast_Click);
}

void frmDistrict::Form_Load() {
    if (g.strDesignation != "Sadministrator") cmdSave.enabled = false;
    g.OpenConnection();
    Display();
}

void frmDistrict::Display() {
    g.gRs1 = g.gConnection->openRecordset("Select * from District order by District_Code");
    g.FillFlexGrid(*g.gRs1, grdDistMast);
    g.gRs1->close();
}

void frmDistrict::cmdSave_Click() {
    const std::string code = Trim(txtDistCode.text());
    // A district is found by its code, so a save without one would make a row nobody can
    // find again.
    if (code.empty()) {
        msgBox("Enter District Code", vbCritical, "Blank Value");
        return;
    }
    // The district lists join name and code with "-" (block register) or "=" (every other
    // window) and take the code after the separator: one inside the name or the code would
    // put part of it in the code's place.
    if (code.find_first_of("-=") != std::string::npos ||
        txtDistName.text().find_first_of("-=") != std::string::npos) {
        msgBox("A district code or name may not contain \"-\" or \"=\"", vbCritical,
               "Wrong Value");
        return;
    }

    if (const auto refusal = twoCharacterRefusal("District Code", code)) {
        msgBox(*refusal, vbCritical, "Wrong Value");
        return;
    }

    // Found and written under one write lock: another program saving the same code in
    // between would otherwise add a second row, which the key refuses.
    db::Transaction save(*g.gConnection);
    g.gRs2 = g.gConnection->openRecordset("Select * from District where District_Code = ?",
                                          {code}, db::Cursor::Static, db::Lock::Optimistic);
    if (g.gRs2->eof()) {
        g.gRs2->addNew();
        g.gRs2->set("District_Code", code);
    }
    g.gRs2->set("District_Name", txtDistName.text());
    g.gRs2->update();
    g.gRs2->close();
    save.commit();
    Display();
    g.ClearForm(*this);
}

void frmDistrict::grdDistMast_Click() {
    txtDistCode.setText(grdDistMast.textMatrix(grdDistMast.row(), 0));
    txtDistName.setText(grdDistMast.textMatrix(grdDistMast.row(), 1));
}

}  // namespace velk::registers
