#include "reports/individual/frmrptIndAct.h"

#include "reports/individual/groupheading.h"

namespace velk::reports {

frmrptIndAct::frmrptIndAct(ui::Application& app)
    : ReportWindow(app, {"frmrptIndAct", "", ui::FormKind::Separate, 4830, "Village", false,
                         "tmpActDtls", "comIndAct_Grouping", "rptIndActDtls"}) {}

void frmrptIndAct::AddGroupRows(db::Recordset& grp, const GroupPlace& place) {
    auto activities = g.gConnection->openRecordset(
        "Select * from ActivityDetails where Group_Code = ?", {grp["Group_Code"]},
        db::Cursor::ForwardOnly);
    auto blankIfNull = [](const db::Value& v) { return v.isNull() ? db::Value(" ") : v; };
    for (; !activities->eof(); activities->moveNext()) {
        const db::Recordset& act = *activities;
        // The register's current names, not the copies the activity row keeps; an activity the
        // register lacks gets them empty.
        db::Value area(""), name(""), sector("");
        auto master = g.gConnection->openRecordset(
            "Select Act_Area, Act_Name, Sector from ActivityMaster where Act_Code = ?",
            {act["Act_Code"]}, db::Cursor::ForwardOnly);
        if (!master->eof()) {
            area = blankIfNull((*master)["Act_Area"]);
            name = blankIfNull((*master)["Act_Name"]);
            sector = blankIfNull((*master)["Sector"]);
        }
        master->close();
        const db::Value date = act["Date"];
        WorkRow row = headingColumns(grp, place, "MouzaName", "SamsadNo");
        row.insert(row.end(), {{"Act_Area", area},
                               {"Act_Name", name},
                               {"Sector", sector},
                               {"Date", holdsDate(date) ? date : db::Value(" ")},
                               {"MemRecTrn", act["MemRecTrn"]},
                               {"MemEngAct", act["MemEngAct"]},
                               {"MemYetTrn", act["MemYetTrn"]},
                               {"TotMem", grp["TotMem"]}});
        AddRow(row);
    }
    activities->close();
}

}  // namespace velk::reports
