/*
 * Lists a group's first-grade gradings, one work row for each matching achievement, under the
 * group's heading columns. A group with none adds no row.
 */
#include "reports/individual/frmrptIndGrad.h"

#include "reports/individual/groupheading.h"

namespace velk::reports {

frmrptIndGrad::frmrptIndGrad(ui::Application& app)
    : ReportWindow(app, {"frmrptIndGrad", "", ui::FormKind::Separate, 4770, "Village", false,
                         "tmpGrade", "comIndGrad_Grouping", "rptIndGrad"}) {}

void frmrptIndGrad::AddGroupRows(db::Recordset& grp, const GroupPlace& place) {
    // Grade-I only, applied or passed alike.
    auto grades = g.gConnection->openRecordset(
        "Select * from Achievements where Group_Code = ? and Gradation = 'Grade-I'",
        {grp["Group_Code"]}, db::Cursor::ForwardOnly);
    for (; !grades->eof(); grades->moveNext()) {
        const db::Value passed = (*grades)["AchDate"];
        WorkRow row = headingColumns(grp, place, "MouzaName", "SamsadNo");
        // A grading whose AchDate holds no date is still listed, with Null in that column rather
        // than the space the activity report writes. ApplyDt is passed on as read.
        row.insert(row.end(), {{"Gradation", (*grades)["Gradation"]},
                               {"AchDate", holdsDate(passed) ? passed : db::Value()},
                               {"ApplyDt", (*grades)["ApplyDt"]}});
        AddRow(row);
    }
    grades->close();
}

}  // namespace velk::reports
