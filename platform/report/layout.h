// Report layouts as data: a banded page description bound to one command of the data
// environment. Sections come in a fixed order (report header Section4, page header Section2,
// group header Section6, detail Section1, group footer Section7, page footer Section3, report
// footer Section5); each holds controls placed in twips from the section's top left:
// labels (a run-time label is a label of Section2 named lbl... whose caption a window sets),
// text boxes bound to a field, sum functions and lines. A layout is written as:
//
//     report::Layout l("rptBill", "Bill", "comBill", 6825, 1440, 1440);
//     const report::Font bold{"Bookman Old Style", 9.75, 600};
//     auto& head = l.add("Section2", report::PageHeader, 1440);
//     head.label("Label3", "NGO Name", 0, 432, 1290, 285, bold);
//     head.label("lblNGOName", "", 1296, 432, 5178, 285, bold);   // run-time label
//     head.line("Line1", 0, 432, 6768, 0);
//     auto& detail = l.add("Section1", report::Detail, 291);
//     detail.field("txtDate", "Date", 0, 0, 1440, 240, light).centred();   // display code 2
//     l.add("Section5", report::ReportFooter, 435).sum("Function1", "Amount", ...);
//     l.section("Section2").control("lblNGOName").caption = "Sahay";      // before showing
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velk::report {

// A control's font: name, size in points, weight (300 light, 400 regular, 600 semibold, 700 bold).
struct Font {
    std::string name = "Arial";
    double size = 8.25;
    int weight = 400;
    bool operator==(const Font&) const = default;
};

enum SectionKind { ReportHeader, PageHeader, GroupHeader, Detail, GroupFooter, PageFooter, ReportFooter };

enum class ControlKind { Label, TextBox, Function, Line };

struct ReportControl {
    std::string name;
    ControlKind kind = ControlKind::Label;
    int left = 0, top = 0, width = 0, height = 0;  // twips
    std::string caption;     // labels
    std::string dataField;   // text boxes and functions: the column shown or summed
    // Text boxes read the row their band prints (a group header the parent row, a detail the
    // current row, or child row of a grouped result), whatever their data member says. A
    // function sums over every row of the result; with the child's name as its data member (or
    // a field only the child rows have), over every child row of every group.
    std::string dataMember;
    std::optional<Font> font;  // none: the layout's default font
    bool centre = false;     // display code 2: the text centred in the control's width
    int lineStyle = 0;       // lines: 3 is drawn dotted, others solid

    ReportControl& centred() {
        centre = true;
        return *this;
    }
    ReportControl& style(int s) {
        lineStyle = s;
        return *this;
    }
    ReportControl& member(std::string m) {
        dataMember = std::move(m);
        return *this;
    }
};

struct Section {
    std::string name;
    SectionKind kind = Detail;
    int height = 0;              // twips; a section without a stored height is 0 high
    bool keepTogether = false;   // printed whole on one page
    std::vector<ReportControl> controls;

    ReportControl& label(std::string name, std::string caption, int left, int top, int width,
                         int height, std::optional<Font> font = std::nullopt);
    ReportControl& field(std::string name, std::string dataField, int left, int top, int width,
                         int height, std::optional<Font> font = std::nullopt);
    ReportControl& sum(std::string name, std::string dataField, int left, int top, int width,
                       int height, std::optional<Font> font = std::nullopt);
    // Horizontal when it has a width, vertical when it has a height.
    ReportControl& line(std::string name, int left, int top, int width, int height);
    ReportControl& control(std::string_view name);  // any letter case; std::out_of_range if none
    const ReportControl* find(std::string_view name) const;
};

class Layout {
public:
    Layout() = default;
    Layout(std::string name, std::string caption, std::string dataMember, int width,
           int leftMargin, int rightMargin, int topMargin = 1440, int bottomMargin = 1440);

    std::string name;        // rptBill
    std::string caption;     // the preview window's caption
    std::string dataMember;  // the command it reads
    int width = 0;
    int leftMargin = 0, rightMargin = 0, topMargin = 1440, bottomMargin = 1440;
    Font defaultFont;  // Arial 8.25 regular
    std::deque<Section> sections;  // references stay valid as sections are added

    // Adds a section; the renderer prints them in the fixed order of their kinds.
    Section& add(std::string name, SectionKind kind, int height = 0, bool keepTogether = false);
    Section& section(std::string_view name);  // any letter case; std::out_of_range when none
    const Section* find(SectionKind kind) const;
    bool grouped() const { return find(GroupHeader) || find(GroupFooter); }
    // Sets a run-time caption: Section2's label by name.
    void setCaption(std::string_view label, std::string caption);
};

}  // namespace velk::report
