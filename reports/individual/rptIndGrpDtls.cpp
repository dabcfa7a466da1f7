// The group details report: per group a section with its location, formation data, savings
// account, cluster, and a ruled table of its membership.
#include "reports/layouts.h"

namespace velk::reports {

// Each group is one Detail section with no group header, so the fields need no split between a
// grouping command and a child, and none is given a member of its own. The positions come from two
// tables, one for the caption and value pairs and one for the member columns; the rules are drawn
// separately, so a change to a table's edges must be repeated in them.
report::Layout rptIndGrpDtls() {
    using namespace report;
    Layout l("rptIndGrpDtls", "DataReport1", "comIndGrp", 11952, 800, 800, 1440, 1440);
    const Font caption{"Bookman Old Style", 9, 600};
    const Font light{"Bookman Old Style", 9, 300};
    const Font antiqua{"Book Antiqua", 9, 400};
    l.add("Section4", ReportHeader, 75);
    l.add("Section2", PageHeader, 75);
    // The frame closes at 3168, and the rest of the 3510 is the gap before the next group. Keeping
    // the section together stops a page break from cutting through the frame.
    auto& s = l.add("Section1", Detail, 3510, /*keepTogether=*/true);

    // Caption and value, two columns of six rows. The right captions are given no width of their
    // own; they take the room up to their values.
    struct Row {
        int top;
        const char *lName, *lCaption, *lBox, *lField;
        const char *rName, *rCaption, *rBox, *rField;
        int rWidth;
    };
    const Row rows[] = {
        {0, "Label1", "Gram Panchayat Name:", "txtGP_Name", "GP_Name", "Label2", "Block_Name:",
         "txtBlock_Name", "Block_Name", 3168},
        {288, "Label3", "Name of Village", "txtVillage_NAme", "Village_NAme", "Label5", "SansadNo:",
         "txtSansadNo", "SansadNo", 2025},
        {576, "Label4", "Whether Backward Village", "txtBkVill", "BkVill", "Label9", "FormDate:",
         "txtFormDate", "FormDate", 2025},
        {864, "Label6", "Group Name", "txtGroup_Name", "Group_Name", "Label10", "SavAcNo & Date",
         "txtSavAcNo", "SavAcNo", 1440},
        {1152, "Label7", "Total Member", "txtTotMem", "TotMem", "Label11", "SubClusterName:",
         "txtSubClusterName", "SubClusterName", 3168},
        {1440, "Label8", "Savings Per Member", "txtSavprMem", "SavprMem", "Label12", "ClusterName:",
         "txtClusterName", "ClusterName", 3168},
    };
    for (const Row& r : rows) {
        s.label(r.lName, r.lCaption, 0, r.top, 2592, 240, caption);
        s.field(r.lBox, r.lField, 3024, r.top, 2736, 240, light);
        s.label(r.rName, r.rCaption, 6048, r.top, 7776 - 6048, 240, caption);
        s.field(r.rBox, r.rField, 7776, r.top, r.rWidth, 240, light);
        // The row at 864 holds two values on the right: the account number is 1440 wide from 7776
        // and ends at 9216, where the date begins. The test goes by the row's position, so moving
        // that row means changing it here as well.
        if (r.top == 864) s.field("txtSavAcDt", "SavAcDt", 9216, 864, 1740, 240, light);
    }

    // The member table: headings 1872-2304, sub-headings 2304-2736, values from 2736.
    struct Col {
        int left, width;
        const char *label, *heading, *box, *field;
        bool centred;  // display code 2 on its heading
    };
    // The columns join without gaps, each left plus width giving the next left: 1728 + 720 = 2448,
    // and the last, 10224 + 864, reaches the frame's right side at 11088.
    const Col cols[] = {
        {0, 864, "Label13", "Man", "txtMMem", "MMem", true},
        {864, 864, "Label14", "Woman", "txtWMem", "WMem", true},
        {1728, 720, "Label15", "SC", "txtSCMem", "SCMem", true},
        {2448, 864, "Label16", "ST", "txtSTMem", "STMem", true},
        {3312, 864, "Label17", "OBC", "txtOBCMem", "OBCMem", true},
        {4176, 1008, "Label18", "Minority", "txtMinrMem", "MinrMem", true},
        {5184, 1008, "Label19", "Disabled", "txtDisMem", "DisMem", true},
        {6192, 1152, "Label20", "Ittiterate/Neoliterate", "txtIllt", "Illt", true},
        {7344, 1008, "Label21", "Primary", "txtPry", "Pry", true},
        {8352, 1008, "Label22", "Class-V", "txtV2X", "V2X", true},
        {9360, 864, "Label23", "Class-X", "txtAbvX", "AbvX", false},
        {10224, 864, "Label24", "BPL", "txtBPLMem", "BPLMem", false},
    };
    for (const Col& c : cols) {
        // True for the four columns from 6192 to 9360. Their headings drop to 2352 to make room
        // for the shared one above, while the others stand at 1968.
        const bool sub = c.left >= 6192 && c.left < 10224;  // under "Educational Qualification"
        const int top = sub ? 2304 + 48 : 1872 + 96;
        // The column at 6192 has the longest heading, so it gets the full band from 2304 to 2736,
        // enough for two lines.
        const int height = c.left == 6192 ? 432 : 240;
        auto& head = s.label(c.label, c.heading, c.left, sub && c.left == 6192 ? 2304 : top, c.width,
                             height, caption);
        head.centre = c.centred;
        // Values sit at 2880, between the rule at 2736 and the frame's foot at 3168. The name is
        // wrapped in a std::string so that the text is compared and not two pointers.
        s.field(c.box, c.field, c.left, 2880, c.width, 240,
                std::string(c.box) == "txtV2X" ? light : antiqua)
            .centred();
    }
    // Centred over the four education columns, 144 in from either end: 6336 to 10080 within 6192
    // to 10224.
    s.label("Label25", "Educational Qualification", 6336, 1872 + 96, 3744, 240, caption).centred();

    // Rules: the frame, three across, the column rules from the headings and from the sub-headings.
    int n = 0;
    // `n` is captured by reference, so the count carries over from call to call and the rules
    // become Line1 to Line18.
    auto line = [&](int left, int top, int width, int height) {
        s.line("Line" + std::to_string(++n), left, top, width, height);
    };
    line(0, 0, 11079, 0);
    line(0, 3168, 11079, 0);
    line(0, 0, 0, 3168);
    line(11088, 0, 0, 3168);
    for (int top : {1872, 2304, 2736}) line(0, top, 11079, 0);
    for (int left : {864, 1728, 2448, 3312, 4176, 5184, 6192, 10224}) line(left, 1872, 0, 3168 - 1872);
    // These start at 2304, one band lower than the others, because from 1872 they would cut
    // through the shared education heading.
    for (int left : {7344, 8352, 9360}) line(left, 2304, 0, 3168 - 2304);

    l.add("Section3", PageFooter, 75);
    l.add("Section5", ReportFooter, 60);
    return l;
}

}  // namespace velk::reports
