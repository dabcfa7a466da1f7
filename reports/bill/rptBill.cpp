// The payment bill: the SHPI's name and the memo number in a ruled box on every page, one
// ruled row per payment (date and amount), and the total of all payments after the last row.
#include "reports/layouts.h"

namespace velk::reports {

report::Layout rptBill() {
    using namespace report;
    Layout l("rptBill", "Bill", "comBill", 6825, 1440, 1440, 1440, 1440);
    const Font head{"Bookman Old Style", 9.75, 600};
    const Font value{"Bookman Old Style", 9, 300};
    l.add("Section4", ReportHeader);
    auto& s2 = l.add("Section2", PageHeader, 1440);
    s2.label("Label3", "NGO Name", 0, 432, 1290, 285, head);
    s2.label("lblNGOName", "", 1296, 432, 5178, 285, head);
    s2.label("Label4", "Memo No", 0, 720, 1290, 285, head);
    s2.label("lblMemoNo", "", 1296, 720, 5190, 285, head);
    s2.label("Label1", "Date:", 0, 1152, 1440, 240, head).centred();
    s2.label("Label2", "Amount:", 1440, 1152, 1305, 240, head).centred();
    s2.line("Line1", 0, 432, 6768, 0);
    s2.line("Line2", 0, 720, 6768, 0);
    s2.line("Line3", 0, 1008, 6768, 0);
    s2.line("Line4", 0, 1440, 6768, 0);
    s2.line("Line8", 0, 432, 0, 1008);
    s2.line("Line6", 6768, 432, 0, 1008);
    auto& s1 = l.add("Section1", Detail, 291);
    s1.field("txtDate", "Date", 0, 0, 1440, 240, value).centred();
    s1.field("txtAmount", "Amount", 1440, 0, 1440, 240, value).centred();
    s1.line("Line5", 0, 288, 6768, 0);
    s1.line("Line9", 0, 0, 0, 288);
    s1.line("Line7", 6768, 0, 0, 288);
    l.add("Section3", PageFooter);
    auto& s5 = l.add("Section5", ReportFooter, 435);
    s5.label("Label5", "Total", 144, 0, 1290, 285, Font{"Bookman Old Style", 12, 600});
    s5.sum("Function1", "Amount", 1440, 0, 1440, 432, Font{"Book Antiqua", 11.25, 700}).centred();
    return l;
}

}  // namespace velk::reports
