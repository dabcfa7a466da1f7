// The activity report: per group and sector a ruled heading with the group's place, name and
// sector over the column headings, then one ruled row per activity with its member counts.
#include "reports/individual/groupheading.h"
#include "reports/layouts.h"

namespace velk::reports {

// The column edges 2880, 5760, 7056 and 8496 appear in the header captions, the detail fields and
// the vertical rules of both sections, so a column that moves has to move in each of them.
report::Layout rptIndActDtls() {
    using namespace report;
    Layout l("rptIndActDtls", "DataReport1", "comIndAct_Grouping", 10374, 1440, 1440, 1440, 1440);
    const Font& caption = kCaptionFont;
    const Font& light = kFieldFont;
    l.add("Section4", ReportHeader, 30);
    l.add("Section2", PageHeader, 30);

    auto& head = l.add("Section6", GroupHeader, 2025);
    // With no place font given, the GP, block, village and sansad print in the report's own font,
    // while the group's name still gets kFieldFont.
    addHeading(head, {144, 432, 864, 0, 2445, 1725, 2448, 3015, 1584, "MouzaName", "SamsadNo",
                      std::nullopt},
               l.dataMember);
    head.label("Label4", "Sector:", 0, 1296, 1305, 240, caption).centred();
    head.field("txtSector", "Sector", 1440, 1296, 3600, 240, light).member(l.dataMember);
    head.label("Label8", "Act_Area:", 0, 1728, 2880, 240, caption);
    head.label("Label6", "Act_Name:", 2880, 1728, 2880, 240, caption);
    head.label("Label9", "MemRecTrn:", 5760, 1728, 1305, 240, caption).centred();
    head.label("Label10", "MemEngAct:", 7056, 1728, 1455, 240, caption).centred();
    head.label("Label11", "MemYetTrn:", 8496, 1728, 1305, 240, caption).centred();
    // One counter serves both sections, which keeps the line names unique: the header draws Line1
    // to Line13 and the detail goes on from Line14.
    Rules line;
    line(head, 0, 144, 10224, 0);
    // Each of these rules lies 48 below a 240-high text row: the village row at 432 ends at 672
    // and is ruled at 720.
    for (int top : {720, 1152, 1584, 2016}) line(head, 0, top, 10230, 0);
    for (int left : {0, 10224}) {
        // The sides are drawn in two pieces that meet at 1584, where the column headings begin.
        line(head, left, 144, 0, 1584 - 144);
        line(head, left, 1584, 0, 2016 - 1584);
    }
    for (int left : {2880, 5760, 7056, 8496}) line(head, left, 1584, 0, 435).style(3);

    auto& detail = l.add("Section1", Detail, 582);
    // Area and name get boxes more than twice as high as the counts, which leaves room for long
    // texts and sets the row's height and its closing rule at 576.
    detail.field("txtAct_Area", "Act_Area", 0, 0, 2880, 570, light).member("comIndAct");
    detail.field("txtAct_Name", "Act_Name", 2880, 0, 2880, 576, light).member("comIndAct");
    detail.field("txtMemRecTrn", "MemRecTrn", 5760, 0, 1296, 240, light).member("comIndAct")
        .centred();
    detail.field("txtMemEngAct", "MemEngAct", 7056, 0, 1440, 240, light).member("comIndAct")
        .centred();
    detail.field("txtMemYetTrn", "MemYetTrn", 8496, 0, 1440, 240, light).member("comIndAct")
        .centred();
    line(detail, 0, 576, 10230, 0);
    for (int left : {0, 10224}) line(detail, left, 0, 0, 570);
    for (int left : {2880, 5760, 7056, 8496}) line(detail, left, 0, 0, 579).style(3);

    l.add("Section7", GroupFooter, 33);
    l.add("Section3", PageFooter, 360);
    l.add("Section5", ReportFooter, 360);
    return l;
}

}  // namespace velk::reports
