#include "reports/individual/frmrptIndTrn.h"

#include "reports/individual/groupheading.h"

namespace velk::reports {

frmrptIndTrn::frmrptIndTrn(ui::Application& app)
    : ReportWindow(app, {"frmrptIndTrn", "Training Details", ui::FormKind::MdiChild, 4845,
                         "Village", false, "tmpTrnDtls", "comIndTrn_Grouping", "rptIndTrn"}) {}

void frmrptIndTrn::AddGroupRows(db::Recordset& grp, const GroupPlace& place) {
    auto trainings = g.gConnection->openRecordset("Select * from TrnDetails where Group_Code = ?",
                                                  {grp["Group_Code"]}, db::Cursor::ForwardOnly);
    for (; !trainings->eof(); trainings->moveNext()) {
        // The training's name is its area in the master; a code the master lacks reads as a
        // Null area.
        auto master = g.gConnection->openRecordset(
            "Select Trn_Area from TrnMaster where Trn_Code = ?", {(*trainings)["Trn_Code"]},
            db::Cursor::ForwardOnly);
        const db::Value area = master->eof() ? db::Value() : (*master)["Trn_Area"];
        master->close();
        WorkRow row = headingColumns(grp, place, "Mouza_Name", "SamsadNo");
        row.insert(row.end(), {{"Trn_Area", area.isNull() ? db::Value(" ") : area},
                               {"MemRecTrn", (*trainings)["MemRecTrn"]},
                               {"MemNeedTrn", (*trainings)["MemNeedTrn"]},
                               {"MemYetTrn", (*trainings)["MemYetTrn"]},
                               {"TotMem", grp["TotMem"]}});
        AddRow(row);
    }
    trainings->close();
}

}  // namespace velk::reports
