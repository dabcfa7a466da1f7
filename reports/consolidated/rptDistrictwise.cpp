// The consolidated savings report: under the heading naming the working district, one ruled box
// per block (its name above its summed savings balance), then "Total" with the sum of every
// account's balance.
#include "reports/layouts.h"

namespace velk::reports {

report::Layout rptDistrictwise() {
    using namespace report;
    Layout l("rptDistrictwise", "District Wise", "comDistrict_Grouping", 6210, 1440, 1440, 1440,
             1440);
    const Font caption{"Bookman Old Style", 9, 600};
    l.add("Section4", ReportHeader, 30);
    l.add("Section2", PageHeader, 576)
        .label("lbldtls", "", 1008, 144, 4896, 432, Font{"Bookman Old Style", 11.25, 600});
    auto& box = l.add("Section6", GroupHeader, 720);
    box.label("Label1", "Block Name:", 0, 144, 1305, 240, caption).centred();
    box.field("txtBlock_Name", "Block_Name", 2304, 144, 3885, 240, Font{"Bookman Old Style", 9, 300})
        .member("comDistrict_Grouping");
    box.label("Label2", "Savings Balance (Rs.)", 0, 432, 2160, 240, caption).centred();
    box.field("txtsumACBal", "sumACBall", 2304, 432, 1440, 240, Font{"Book Antiqua", 9, 400})
        .member("comDistrict_Grouping")
        .centred();
    box.line("Line1", 0, 0, 6048, 0);
    box.line("Line2", 0, 432, 6048, 0);
    box.line("Line3", 0, 720, 6048, 0);
    box.line("Line4", 6048, 0, 0, 720);
    box.line("Line5", 0, 0, 0, 720);
    l.add("Section1", Detail, 24, /*keepTogether=*/true);  // each account adds an empty band
    l.add("Section7", GroupFooter, 6);
    l.add("Section3", PageFooter);
    auto& foot = l.add("Section5", ReportFooter, 435);
    foot.label("Label3", "Total", 144, 0, 855, 300, caption);
    foot.sum("Function1", "SavBal", 1728, 0, 3024, 432, Font{"Book Antiqua", 9.75, 700})
        .member("comDistrict");
    return l;
}

}  // namespace velk::reports
