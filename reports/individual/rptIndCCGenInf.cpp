// The CC general information report: per group a ruled heading with its place and name over the
// column headings, then one ruled row per CC account: number, opening date, bank, branch.
#include "reports/individual/groupheading.h"
#include "reports/layouts.h"

namespace velk::reports {

// Heading fields are bound to the grouping command and detail fields to its child comIndCCGenInf,
// each as it is added, so the order in which sections are filled does not affect the binding.
report::Layout rptIndCCGenInf() {
    using namespace report;
    Layout l("rptIndCCGenInf", "DataReport1", "comIndCCGenInf_Grouping", 10224, 500, 500, 1440,
             1440);
    const Font& caption = kCaptionFont;
    const Font& light = kFieldFont;
    l.add("Section4", ReportHeader);
    l.add("Section2", PageHeader, 225);

    auto& head = l.add("Section6", GroupHeader, 1875);
    // Rows at 288, 576 and 1008, with the sansad read from Samsad. Passing `light` gives the place
    // fields the same font as the group's name.
    addHeading(head, {288, 576, 1008, 0, 2301, 1581, 2304, 3312, 1440, "MouzaName", "Samsad", light},
               l.dataMember);
    head.label("Label4", "Account No", 0, 1584, 1584, 240, caption).centred();
    head.label("Label6", "Opening Date", 1584, 1584, 1872, 240, caption).centred();
    head.label("Label8", "Bank Name", 3456, 1584, 2595, 240, caption).centred();
    head.label("Label9", "Branch name", 6048, 1584, 3171, 240, caption).centred();
    // The header uses up Line1 to Line9, so the detail's first rule is Line10; a rule added to the
    // header shifts the names after it.
    Rules line;
    for (int top : {288, 864, 1440, 1872}) line(head, 0, top, 10080, 0);
    // The sides start at the top rule, 288, and are 1584 high, so they end on the last rule at
    // 1872.
    line(head, 10080, 288, 0, 1584);
    line(head, 0, 288, 0, 1584);
    line(head, 0, 1440, 0, 432);
    for (int left : {1584, 3456}) line(head, left, 1440, 0, 435).style(3);

    auto& detail = l.add("Section1", Detail, 291, /*keepTogether=*/true);
    detail.field("txtSavAcNo", "SavAcNo", 0, 0, 1584, 240, light).member("comIndCCGenInf").centred();
    detail.field("txtDate", "Date", 1584, 0, 1872, 240, light).member("comIndCCGenInf").centred();
    detail.field("txtBank_Name", "Bank_Name", 3456, 0, 2592, 240, light).member("comIndCCGenInf")
        .centred();
    detail.field("txtBranch", "Branch", 6048, 0, 3165, 240, light).member("comIndCCGenInf").centred();
    // A row draws its lower rule but no upper one: the first row hangs from the header's rule at
    // 1872 and each later row from the rule of the row before.
    line(detail, 0, 288, 10080, 0);
    for (int left : {1728, 3456, 6048}) line(detail, left, 0, 0, 291).style(3);
    line(detail, 10080, 0, 0, 285);
    line(detail, 0, 0, 0, 285);

    l.add("Section7", GroupFooter, 504);
    l.add("Section3", PageFooter, 45);
    l.add("Section5", ReportFooter, 90);
    return l;
}

}  // namespace velk::reports
