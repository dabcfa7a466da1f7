// The training report: per group a ruled box with its place and name, the column headings, and
// one ruled row per training (received, yet to be trained, needs; "Remarks" stays empty).
#include "reports/individual/groupheading.h"
#include "reports/layouts.h"

namespace velk::reports {

// Two data members meet here: the layout and its heading use comIndTrn_Grouping, while each detail
// field names comIndTrn for itself through member(). A field added to the detail needs the same
// call to read from the same place as the others.
report::Layout rptIndTrn() {
    using namespace report;
    Layout l("rptIndTrn", "Training Details", "comIndTrn_Grouping", 10710, 500, 500, 1440, 1440);
    const Font& caption = kCaptionFont;
    const Font& light = kFieldFont;
    const Font antiqua{"Book Antiqua", 9, 400};
    l.add("Section4", ReportHeader);
    l.add("Section2", PageHeader, 105);

    auto& head = l.add("Section6", GroupHeader, 2175);
    addHeading(head, {0, 288, 1152, 144, 2445, 2445, 2592, 3024, 1440, "Mouza_Name", "samsadNo",
                      std::nullopt},
               l.dataMember);
    head.label("Label4", "Name of the Training", 0, 1584, 2880, 390, caption).centred();
    head.label("Label8", "No of Member Received Training", 3024, 1584, 1860, 435, caption)
        .centred();
    head.label("Label9", "Member Yet to be Trained", 5040, 1584, 1875, 435, caption).centred();
    head.label("Label10", "Member Training Needs", 6912, 1584, 1725, 435, caption).centred();
    head.label("Label11", "Remarks", 8784, 1584, 1740, 420, caption).centred();
    // Three horizontal rules make two bands: place and name between 0 and 1584, column captions
    // between 1584 and 2160. The section's 2175 leaves 15 below the last rule.
    head.line("Line13", 0, 0, 10515, 0);
    head.line("Line4", 0, 1584, 10515, 0);
    head.line("Line2", 0, 2160, 10515, 0);
    // The left edge is drawn in two pieces: Line11 covers the upper band down to 1590, and Line19
    // goes on from 1584 to 2169, so they overlap and no gap shows.
    head.line("Line11", 0, 0, 0, 1590);
    head.line("Line3", 10512, 0, 0, 1584);
    head.line("Line19", 0, 1584, 0, 585);
    const std::pair<const char*, int> headingRules[] = {
        {"Line14", 2880}, {"Line15", 5040}, {"Line16", 6912}, {"Line17", 8640}, {"Line18", 10512}};
    for (const auto& [name, left] : headingRules) head.line(name, left, 1584, 0, 570);

    // Printed received | yet | needs, another order than the work table's.
    auto& detail = l.add("Section1", Detail, 720, /*keepTogether=*/true);
    detail.field("txtTrn_Area", "Trn_Area", 80, 0, 2680, 570, light).member("comIndTrn");
    detail.field("txtMemRecTrn", "MemRecTrn", 3312, 0, 1440, 240, antiqua).member("comIndTrn")
        .centred();
    detail.field("txtMemYetTrn", "MemYetTrn", 5184, 0, 1440, 240, antiqua).member("comIndTrn")
        .centred();
    detail.field("txtMemNeedTrn", "MemNeedTrn", 7056, 0, 1440, 240, antiqua).member("comIndTrn")
        .centred();
    // The same positions as headingRules, plus 0 for the left edge, which the heading draws with
    // Line19. Moving a column means changing both tables and the captions and fields between them.
    const std::pair<const char*, int> rowRules[] = {{"Line6", 0},    {"Line9", 2880},
                                                    {"Line8", 5040}, {"Line7", 6912},
                                                    {"Line10", 8640}, {"Line5", 10512}};
    // Each rule is as long as the section is high (720), so the rules of successive rows join into
    // unbroken columns.
    for (const auto& [name, left] : rowRules) detail.line(name, left, 0, 0, 720);
    // Only a foot rule is needed: the top of a row is the foot of the row before, or Line2 of the
    // heading for the first.
    detail.line("Line1", 0, 720, 10512, 0);

    l.add("Section7", GroupFooter, 375);
    l.add("Section3", PageFooter);
    l.add("Section5", ReportFooter, 135);
    return l;
}

}  // namespace velk::reports
