// The gradation report: per group a ruled heading with its place and name over the column
// headings, then one ruled row per Grade-I application: gradation, applied, passed.
#include "reports/individual/groupheading.h"
#include "reports/layouts.h"

namespace velk::reports {

// Binding is done field by field here: the heading takes l.dataMember, the grouping command, and
// the application rows take its child comIndGrad.
report::Layout rptIndGrad() {
    using namespace report;
    Layout l("rptIndGrad", "DataReport1", "comIndGrad_Grouping", 10515, 1440, 1440, 1440, 1440);
    const Font& caption = kCaptionFont;
    const Font& light = kFieldFont;
    l.add("Section4", ReportHeader, 75);
    l.add("Section2", PageHeader, 60);

    auto& head = l.add("Section6", GroupHeader, 1731);
    // The rows lie at 144, 432 and 864, and the sansad column is SamsadNo, which has to match the
    // name in the work table.
    addHeading(head, {144, 432, 864, 0, 2301, 1581, 2304, 3312, 1440, "MouzaName", "SamsadNo", light},
               l.dataMember);
    head.label("Label4", "Gradation:", 0, 1440, 1584, 240, caption).centred();
    head.label("Label6", "ApplyDt:", 1584, 1440, 1872, 240, caption).centred();
    head.label("Label8", "AchDate:", 3456, 1440, 1722, 240, caption).centred();
    // Numbering runs on across sections: nine rules in the header, so the detail starts with
    // Line10.
    Rules line;
    for (int top : {144, 720, 1296, 1728}) line(head, 0, top, 10080, 0);
    // From 144 for 1584, so the sides close on the rule at 1728.
    for (int left : {0, 10080}) line(head, left, 144, 0, 1584);
    line(head, 0, 1296, 0, 432);
    for (int left : {1584, 3456}) line(head, left, 1296, 0, 435).style(3);

    auto& detail = l.add("Section1", Detail, 294);
    detail.field("txtGradation", "Gradation", 0, 0, 1584, 240, light).member("comIndGrad").centred();
    detail.field("txtApplyDt", "ApplyDt", 1584, 0, 1872, 240, light).member("comIndGrad").centred();
    detail.field("txtAchDate", "AchDate", 3456, 0, 1728, 240, light).member("comIndGrad").centred();
    // The columns end at 5184, but the row is ruled to 10080 so that it keeps the width of the
    // heading's frame.
    line(detail, 0, 288, 10080, 0);
    for (int left : {0, 10080}) line(detail, left, 0, 0, 291);
    for (int left : {1584, 3456}) line(detail, left, 0, 0, 291).style(3);

    l.add("Section7", GroupFooter, 195);
    l.add("Section3", PageFooter, 210);
    l.add("Section5", ReportFooter, 210);
    return l;
}

}  // namespace velk::reports
