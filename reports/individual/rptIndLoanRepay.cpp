// The loan repayment report: under each group's heading the amount it has repaid. Its controls
// have no font of their own and print in the report's font.
#include <utility>

#include "reports/individual/grouped.h"
#include "reports/layouts.h"

namespace velk::reports {

report::Layout rptIndLoanRepay() {
    using namespace report;
    Layout l("rptIndLoanRepay", "DataReport1", "comIndLoanRepay_Grouping", 10224, 1440, 1440,
             1440, 1440);
    l.add("Section4", ReportHeader, 360);
    l.add("Section2", PageHeader, 360);

    auto& head = l.add("Section6", GroupHeader, 1728);
    groupHeading(head, 144, std::nullopt, std::nullopt);
    head.label("Label6", "Total Repay", 0, 1440, 1860, 240).centred();
    for (const auto& [name, top] :
         {std::pair{"Line13", 144}, {"Line2", 720}, {"Line3", 1296}, {"Line4", 1728}})
        head.line(name, 0, top, 10080, 0);
    head.line("Line6", 0, 144, 0, 1584);
    head.line("Line5", 10080, 144, 0, 1584);

    auto& detail = l.add("Section1", Detail, 288);
    detail.field("txtPaid", "Paid", 0, 0, 1440, 240).centred();
    detail.line("Line1", 0, 288, 10080, 0);

    l.add("Section7", GroupFooter, 144);
    l.add("Section3", PageFooter, 105);
    l.add("Section5", ReportFooter, 105);
    bindGroupFields(l, "comIndLoanRepay");
    return l;
}

}  // namespace velk::reports
