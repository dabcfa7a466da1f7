// The group status synopsis: under the heading naming the area, one ruled row of thirteen
// figures with their column headings; the columns are parted by dotted rules.
#include "reports/layouts.h"

namespace velk::reports {

report::Layout rptGrpStat() {
    using namespace report;
    Layout l("rptGrpStat", "Details of Group Status", "comGrpStat", 12615, 200, 200, 1440, 1440);
    struct Col {
        int left;
        const char *label, *caption;
        int labelWidth;
        const char *box, *field;
        int boxWidth;
    };
    static const Col cols[] = {
        {0, "Label1", "Tot Grp", 1002, "txttotgrp", "totgrp", 1008},
        {1008, "Label2", "Tot Mem", 1002, "txttotmem", "totmem", 1008},
        {2016, "Label3", "Male mem", 1152, "txttotmmem", "totmmem", 1152},
        {3168, "Label4", "Fem Mem", 1008, "txttotfmmem", "totfmmem", 1008},
        {4176, "Label5", "SC Mem", 864, "txttotscmem", "totscmem", 864},
        {5040, "Label6", "ST Mem", 870, "txttotstmem", "totstmem", 864},
        {5904, "Label7", "OBC Mem", 1005, "txttotobcmem", "totobcmem", 1008},
        {6912, "Label8", "BPL Mem", 1014, "txttotbplmem", "totbplmem", 1008},
        {7920, "Label9", "PH Mem", 999, "txttotphmem", "totphmem", 1008},
        {8928, "Label10", "FM Grp", 858, "txttotfmgrp", "totfmgrp", 864},
        {9792, "Label11", "M Grp", 714, "txttotmgrp", "totmgrp", 720},
        {10512, "Label12", "MX Grp", 1002, "txttotmxgrp", "totmxgrp", 1008},
        {11520, "Label13", "New Grp", 1002, "Text1", "totnew", 1008},
    };
    const Font heading{"Bookman Old Style", 9, 600};
    const Font value{"Book Antiqua", 9, 400};
    l.add("Section4", ReportHeader, 60);
    auto& head = l.add("Section2", PageHeader, 1008);
    head.label("lblDtls", "", 1008, 0, 10224, 435, Font{"Bookman Old Style", 11.25, 600}).centred();
    auto& detail = l.add("Section1", Detail, 288);
    // Each band is a ruled row: rules above and below, solid ends, a dotted rule before every
    // column but the first.
    int n = 0;
    auto rules = [&n](Section& s, int top) {
        s.line("Line" + std::to_string(++n), 0, top, 12528, 0);
        s.line("Line" + std::to_string(++n), 0, top + 288, 12528, 0);
        s.line("Line" + std::to_string(++n), 0, top, 0, 288);
        s.line("Line" + std::to_string(++n), 12528, top, 0, 288);
        for (const Col& c : cols)
            if (c.left) s.line("Line" + std::to_string(++n), c.left, top, 0, 288).style(3);
    };
    for (const Col& c : cols) {
        head.label(c.label, c.caption, c.left, 720, c.labelWidth, 240, heading).centred();
        detail.field(c.box, c.field, c.left, 0, c.boxWidth, 240, value).centred();
    }
    rules(head, 720);
    rules(detail, 0);
    l.add("Section3", PageFooter);
    l.add("Section5", ReportFooter, 69);
    return l;
}

}  // namespace velk::reports
