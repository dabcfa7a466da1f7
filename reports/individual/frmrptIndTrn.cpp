#include "reports/individual/frmrptIndTrn.h"

#include "reports/individual/groupheading.h"

namespace velk::reports {

frmrptIndTrn::frmrptIndTrn(ui::Application& app)
    : ReportWindow(app, {"frmrptIndTrn", "Training Details", ui::FormKind::MdiChild, 4845,
                         "Village", false, "tmpTrnDtls", "comIndTrn_Grouping", "rptIndTrn"}) {}

// The master is read once a Print: a look-up per training would read it as often as there
// are trainings.
void frmrptIndTrn::BeginFill() { areas_ = lookUp("Select Trn_Code, Trn_Area from TrnMaster", 1); }

void frmrptIndTrn::AddGroupRows(db::Recordset& grp, const GroupPlace& place) {
    auto trainings = g.gConnection->openRecordset("Select * from TrnDetails where Group_Code = ?",
                                                  {grp["Group_Code"]}, db::Cursor::ForwardOnly);
    for (; !trainings->eof(); trainings->moveNext()) {
        // The training's name is its area in the master; a code the master lacks reads as a
        // Null area.
        const db::Value code = (*trainings)["Trn_Code"];
        const db::Value area = lookUpRow(areas_, &code, 1).value_or(db::Value());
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
