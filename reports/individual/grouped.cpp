/*
 * Serves both sides of the grouped reports. Windows take the place columns, the CC account and the
 * period from here to fill their work tables, and layouts take the heading block and the field
 * binding. The two sides meet in the column names: the heading reads MouzaName and Samsad, the
 * names placeColumns writes.
 */
#include "reports/individual/grouped.h"

#include "platform/regional/regional.h"

namespace velk::reports {

WorkRow placeColumns(db::Recordset& grp, const std::optional<db::Value>& block,
                     const std::optional<db::Value>& gp, const std::optional<db::Value>& village,
                     const char* noVillage) {
    return {{"Group_Name", grp["Group_Name"]},
            {"Block_Name", block ? *block : db::Value("")},
            {"GP_Name", gp ? *gp : db::Value("")},
            {"MouzaName", village ? *village : db::Value(noVillage)},
            {"Samsad", grp["SansadNo"]}};
}

CCAccount firstCCAccount(db::Connection& conn, const db::Value& groupCode) {
    auto acc = conn.openRecordset(
        "Select SavAcNo, Date from SavApp where Group_Code = ? and Type = 'CC'", {groupCode},
        db::Cursor::ForwardOnly);
    CCAccount out;
    if (!acc->eof()) {
        out.acNo = (*acc)["SavAcNo"];
        // The type is tested before the copy, so a Null or a text in Date leaves `opened` as it
        // was.
        if ((*acc)["Date"].type() == db::Type::Date) out.opened = (*acc)["Date"];
    }
    return out;
}

Period periodOf(const ui::DatePicker& from, const ui::DatePicker& to) {
    // Picking 1 March and 31 March gives 1 March 00:00:00 to 31 March 23:59:59; picking one day
    // twice covers that whole day.
    regional::DateTime last = to.date().dateOnly();
    last.hour = 23;
    last.minute = last.second = 59;
    return {from.date().dateOnly(), last};
}

std::string periodCaption(const ui::DatePicker& from, const ui::DatePicker& to) {
    return "Details of CC Utilization from " + regional::shortDate(from.date()) + " To " +
           regional::shortDate(to.date());
}

void groupHeading(report::Section& s, int top, const std::optional<report::Font>& caption,
                  const std::optional<report::Font>& value) {
    // A `top` of 144 puts the rows at 144, 432 and 864; a `top` of 0 puts them at 0, 288 and 720.
    const int second = top + 288, third = second + 432;
    s.label("Label1", "Gram Panchayat Name:", 0, top, 2301, 240, caption).centred();
    s.field("txtGP_Name", "GP_Name", 2304, top, 3312, 240, value);
    s.label("Label2", "Block_Name:", 5760, top, 1290, 240, caption);
    s.field("txtBlock_Name", "Block_Name", 7056, top, 3024, 240, value);
    s.label("Label3", "Name of Village", 0, second, 1581, 240, caption).centred();
    s.field("txtMouza_Name", "MouzaName", 2304, second, 3312, 240, value);
    s.label("Label5", "SansadNo:", 5760, second, 1305, 240, caption);
    s.field("txtsamsadNo", "Samsad", 7056, second, 3024, 240, value);
    s.label("Label7", "Group_Name:", 0, third, 1305, 240, caption);
    s.field("txtGroup_Name", "Group_Name", 1440, third, 5475, 240, value);
}

void bindGroupFields(report::Layout& l, const std::string& child) {
    for (auto& s : l.sections) {
        // This walks the controls that exist at the time of the call, so a layout calls it after
        // adding its fields. Labels and lines show no column and are passed over, as are the page
        // and report sections.
        if (s.kind != report::GroupHeader && s.kind != report::Detail) continue;
        for (auto& c : s.controls)
            if (c.kind == report::ControlKind::TextBox)
                c.member(s.kind == report::GroupHeader ? l.dataMember : child);
    }
}

}  // namespace velk::reports
