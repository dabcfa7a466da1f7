// The CC utilisation report: under each group's heading (place, CC account and its opening
// date) one line with the total drawn and the total repaid in the period.
#include <utility>

#include "reports/individual/grouped.h"
#include "reports/layouts.h"

namespace velk::reports {

// The heading and the totals line belong to different commands, the grouping one and its child,
// and are joined to them in one pass at the end.
report::Layout rptIndCCUtil() {
    using namespace report;
    Layout l("rptIndCCUtil", "CC Utilization", "comIndCCUtil_Grouping", 10224, 1440, 1440, 1440,
             1440);
    const Font caption{"Bookman Old Style", 9, 600};
    const Font light{"Bookman Old Style", 9, 300};
    const Font antiqua{"Book Antiqua", 9, 400};
    l.add("Section4", ReportHeader, 60);
    // Left empty for the period's text, which depends on the days picked for the Print.
    l.add("Section2", PageHeader, 735)
        .label("lblDate", "", 0, 144, 7632, 420, Font{"Bookman Old Style", 9.75, 600})
        .centred();

    auto& head = l.add("Section6", GroupHeader, 2025);
    // With `top` at 0 the three rows fall at 0, 288 and 720, and the account row at 1152 keeps the
    // step of 432.
    groupHeading(head, 0, caption, light);
    head.label("Label8", "CC AcNo", 0, 1152, 1305, 240, caption);
    head.field("txtCCAcNo", "CCAcNo", 1440, 1152, 1728, 240, light);
    head.label("Label9", "Opening Date", 3456, 1152, 1440, 240, caption);
    head.field("txtOpeningDate", "OpeningDate", 5184, 1152, 1872, 240, light);
    head.label("Label4", "Total Drawn", 0, 1728, 1584, 240, caption).centred();
    head.label("Label6", "Total Repay", 1584, 1728, 1872, 240, caption).centred();
    // The names are fixed by hand and shared out between header and detail, Line1 to Line14
    // without a repeat; take care to keep them distinct when adding a rule.
    for (const auto& [name, top] :
         {std::pair{"Line13", 0}, {"Line2", 576}, {"Line14", 1008}, {"Line3", 1584}, {"Line4", 2016}})
        head.line(name, 0, top, 10080, 0);
    head.line("Line5", 10080, 0, 0, 2016);
    head.line("Line6", 0, 0, 0, 2022);
    head.line("Line7", 0, 1152, 0, 432);
    head.line("Line8", 1584, 1584, 0, 435).style(3);
    head.line("Line9", 3456, 1584, 0, 435).style(3);

    auto& detail = l.add("Section1", Detail, 291);
    // The box begins 144 in from the frame but still ends at 1584, where the column rule stands
    // and the repaid total begins.
    detail.field("txtTotalDrawn", "TotalDrawn", 144, 0, 1440, 240, antiqua).centred();
    detail.field("txtTotalRepay", "TotalRepay", 1584, 0, 1440, 240, antiqua).centred();
    detail.line("Line1", 0, 288, 10080, 0);
    detail.line("Line10", 1584, 0, 0, 291).style(3);
    detail.line("Line11", 0, 0, 0, 291);
    detail.line("Line12", 10080, 0, 0, 291);

    l.add("Section7", GroupFooter, 429);
    l.add("Section3", PageFooter, 360);
    l.add("Section5", ReportFooter, 360);
    // Called once the text boxes of both sections exist, since it binds what it finds;
    // comIndCCUtil is the child that holds the totals.
    bindGroupFields(l, "comIndCCUtil");
    return l;
}

}  // namespace velk::reports
