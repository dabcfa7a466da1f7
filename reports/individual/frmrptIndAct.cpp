/*
 * Lists a group's activities, taking area, name and sector from the activity register and the
 * counts from the activity row. BeginFill must load the three register look-ups before
 * AddGroupRows uses them; each activity then becomes one row passed to AddRow.
 */
#include "reports/individual/frmrptIndAct.h"

#include "reports/individual/groupheading.h"

namespace velk::reports {

frmrptIndAct::frmrptIndAct(ui::Application& app)
    : ReportWindow(app, {"frmrptIndAct", "", ui::FormKind::Separate, 4830, "Village", false,
                         "tmpActDtls", "comIndAct_Grouping", "rptIndActDtls"}) {}

// The register is read once a Print: a look-up per activity would read it as often as there
// are activities.
void frmrptIndAct::BeginFill() {
    // The 1 is the number of key columns, here Act_Code, and has to agree with the count given to
    // lookUpRow below.
    areas_ = lookUp("Select Act_Code, Act_Area from ActivityMaster", 1);
    names_ = lookUp("Select Act_Code, Act_Name from ActivityMaster", 1);
    sectors_ = lookUp("Select Act_Code, Sector from ActivityMaster", 1);
}

void frmrptIndAct::AddGroupRows(db::Recordset& grp, const GroupPlace& place) {
    auto activities = g.gConnection->openRecordset(
        "Select * from ActivityDetails where Group_Code = ?", {grp["Group_Code"]},
        db::Cursor::ForwardOnly);
    // Null becomes one space, which keeps a registered activity with a blank text distinct from an
    // unregistered one, whose texts stay empty.
    auto blankIfNull = [](const db::Value& v) { return v.isNull() ? db::Value(" ") : v; };
    for (; !activities->eof(); activities->moveNext()) {
        const db::Recordset& act = *activities;
        // The register's current names, not the copies the activity row keeps; an activity the
        // register lacks gets them empty.
        db::Value area(""), name(""), sector("");
        const db::Value code = act["Act_Code"];
        // The area look-up alone decides whether the code is registered. The other two fall back
        // to Null, and so to a space, if they lack the code.
        if (const auto found = lookUpRow(areas_, &code, 1)) {
            area = blankIfNull(*found);
            name = blankIfNull(lookUpRow(names_, &code, 1).value_or(db::Value()));
            sector = blankIfNull(lookUpRow(sectors_, &code, 1).value_or(db::Value()));
        }
        const db::Value date = act["Date"];
        // These two column names must match the ones comIndAct_Grouping groups by; other reports
        // use other spellings, such as Samsad.
        WorkRow row = headingColumns(grp, place, "MouzaName", "SamsadNo");
        // Sector is also a grouping column, so one group's activities in two sectors fall under
        // two headings. TotMem comes from the group's row, not the activity's.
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
