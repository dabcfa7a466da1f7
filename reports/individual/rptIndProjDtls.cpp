// The project loan details report: under each group's heading one block per project started in
// the period: start date, name (two lines), subsidy, bank loan, total.
#include <utility>

#include "reports/individual/grouped.h"
#include "reports/layouts.h"

namespace velk::reports {

// Builds the layout from scratch on each call: sections first, then the binding of the group
// fields. Positions inside a section count from that section's own top, so rules that should meet
// across two sections depend on both heights.
report::Layout rptIndProjDtls() {
    using namespace report;
    Layout l("rptIndProjDtls", "", "comIndProj_Grouping", 10224, 500, 500, 1440, 1440);
    const Font caption{"Bookman Old Style", 9, 600};
    const Font light{"Bookman Old Style", 9, 300};
    const Font antiqua{"Book Antiqua", 9, 400};
    l.add("Section4", ReportHeader, 150);
    l.add("Section2", PageHeader, 570)
        .label("lblDate", "", 144, 144, 9072, 420, Font{"Bookman Old Style", 9.75, 600})
        .centred();

    // No rule along its foot: the first project's block draws it.
    auto& head = l.add("Section6", GroupHeader, 1875);
    // The 288 passed here equals the top of Line13 below, so heading and rules have to move
    // together. The rules at 288, 864 and 1440 lie 576 apart.
    groupHeading(head, 288, caption, light);
    head.label("Label8", "Date:", 0, 1584, 1584, 240, caption).centred();
    head.label("Label10", "Details:", 1584, 1584, 1290, 240, caption);
    head.label("Label4", "Subsidy", 4608, 1584, 1590, 240, caption).centred();
    head.label("Label6", "Bank Loan", 6192, 1584, 1875, 240, caption).centred();
    head.label("Label9", "Total", 8064, 1584, 1875, 240, caption).centred();
    for (const auto& [name, top] : {std::pair{"Line13", 288}, {"Line2", 864}, {"Line3", 1440}})
        head.line(name, 0, top, 10080, 0);
    head.line("Line6", 0, 288, 0, 1584);
    head.line("Line5", 10080, 288, 0, 1584);
    head.line("Line7", 0, 1440, 0, 432);
    // These column rules end exactly at the section's height (1440 + 435 = 1875) and so meet the
    // first detail block, where 4608, 6192 and 8064 are used again.
    for (const auto& [name, left] :
         {std::pair{"Line8", 1584}, {"Line10", 4608}, {"Line9", 6192}, {"Line16", 8064}})
        head.line(name, left, 1440, 0, 435).style(3);

    auto& detail = l.add("Section1", Detail, 585);
    detail.field("txtDate", "Date", 0, 0, 1440, 240, light).centred();
    // At 528 high, against 240 for its neighbours, this field has room for the second line, and it
    // still ends above the rule at 576. Its right edge, 1440 + 3168 = 4608, is the next column's
    // rule.
    detail.field("txtDetails", "Details", 1440, 0, 3168, 528, light).centred();
    detail.field("txtSubsidy", "Subsidy", 4608, 0, 1584, 240, antiqua).centred();
    detail.field("txtBankLoan", "BankLoan", 6192, 0, 1872, 240, antiqua).centred();
    detail.field("txtTotal", "Total", 8064, 0, 1728, 240, antiqua);  // not centred
    detail.line("Line1", 0, 0, 10080, 0);
    detail.line("Line4", 0, 576, 10080, 0);
    // The upright rules run 3 past the foot rule (579 against 576), so the corners close, and stay
    // inside the section's 585.
    detail.line("Line15", 0, 0, 0, 579);
    detail.line("Line17", 10080, 0, 0, 579);
    for (const auto& [name, left] :
         {std::pair{"Line14", 1440}, {"Line12", 4608}, {"Line11", 6192}, {"Line18", 8064}})
        detail.line(name, left, 0, 0, 579).style(3);

    l.add("Section7", GroupFooter);  // no height stored
    l.add("Section3", PageFooter, 24);
    l.add("Section5", ReportFooter, 360);
    bindGroupFields(l, "comIndProj");
    return l;
}

}  // namespace velk::reports
