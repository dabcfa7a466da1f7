// The CC limit report: under each group's heading (place, CC account and its opening date) one
// line per release in the period: date, DRDC share, bank loan, total.
#include <utility>

#include "reports/individual/grouped.h"
#include "reports/layouts.h"

namespace velk::reports {

// Fields are added here without a data member, and the closing call to bindGroupFields binds them
// by section.
report::Layout rptIndCCLimit() {
    using namespace report;
    Layout l("rptIndCCLimit", "CC Limit", "comIndCCEnhance_Grouping", 10224, 500, 500, 1440, 1440);
    const Font caption{"Bookman Old Style", 9, 600};
    const Font light{"Bookman Old Style", 9, 300};
    const Font antiqua{"Book Antiqua", 9, 400};
    l.add("Section4", ReportHeader, 45);
    // The label starts empty because a layout is built without knowing the picked days; its name
    // is the handle by which the caption is set later.
    l.add("Section2", PageHeader, 570)
        .label("lblDate", "", 144, 144, 7632, 420, Font{"Bookman Old Style", 9.75, 600})
        .centred();

    auto& head = l.add("Section6", GroupHeader, 2307);
    // Starting at 144 puts the group's name at 864, so the account row at 1296 follows at the same
    // step of 432.
    groupHeading(head, 144, caption, light);
    head.label("Label10", "CCAcNo", 0, 1296, 1305, 240, caption);
    head.field("txtCCAcNo", "CCAcNo", 2016, 1296, 1728, 240, light);
    head.label("Label11", "CC Acc Open Date", 4176, 1296, 1305, 240, caption);
    head.field("txtCCOpenDate", "CCOpenDate", 5904, 1296, 2016, 240, light);
    // The column heads of the release lines.
    head.label("Label8", "Date:", 0, 2016, 1584, 240, caption).centred();
    head.label("Label4", "DRDC Sh", 1584, 2016, 1590, 240, caption).centred();
    head.label("Label6", "Bank Loan", 3168, 2016, 1875, 240, caption).centred();
    head.label("Label9", "Total", 5040, 2016, 1875, 240, caption).centred();
    // The first entry names std::pair and so gives the list its type; the bare braces after it
    // depend on that. Rule names are written by hand here, and header and detail together use
    // Line1 to Line17 once each, so a new rule needs a name outside that range.
    for (const auto& [name, top] :
         {std::pair{"Line13", 144}, {"Line2", 720}, {"Line17", 1152}, {"Line3", 1872}, {"Line4", 2304}})
        head.line(name, 0, top, 10080, 0);
    // Both sides run from 144 for 2160, down to the last rule at 2304.
    head.line("Line6", 0, 144, 0, 2160);
    head.line("Line5", 10080, 144, 0, 2160);
    head.line("Line7", 0, 1296, 0, 432);
    head.line("Line8", 1584, 1872, 0, 435).style(3);
    head.line("Line9", 3168, 1872, 0, 435).style(3);
    head.line("Line16", 5040, 1872, 0, 435).style(3);

    auto& detail = l.add("Section1", Detail, 300);
    // The fields start at the same 0, 1584, 3168 and 5040 as the column heads above, and the inner
    // rules stand at the last three of these.
    detail.field("txtDate", "Date", 0, 0, 1584, 240, light).centred();
    detail.field("txtDRDCSh", "DRDCSh", 1584, 0, 1584, 240, antiqua);  // not centred
    detail.field("txtBankLoan", "BankLoan", 3168, 0, 1872, 240, antiqua).centred();
    detail.field("txtTotal", "Total", 5040, 0, 1872, 240, antiqua).centred();
    detail.line("Line1", 0, 288, 10080, 0);
    detail.line("Line12", 0, 0, 0, 300);
    detail.line("Line14", 10080, 0, 0, 300);
    for (const auto& [name, left] : {std::pair{"Line10", 1584}, {"Line11", 3168}, {"Line15", 5040}})
        detail.line(name, left, 0, 0, 291).style(3);

    l.add("Section7", GroupFooter, 360);
    l.add("Section3", PageFooter, 84);
    l.add("Section5", ReportFooter, 165);
    // Has to follow the last field: a text box added after it would stay unbound. Header fields
    // get comIndCCEnhance_Grouping, detail fields comIndCCEnhance.
    bindGroupFields(l, "comIndCCEnhance");
    return l;
}

}  // namespace velk::reports
