/*
 * Links four combo boxes owned by a window into a cascade: the code in one list's text selects the
 * rows added to the next, and the texts left standing become a parameterised filter. The struct
 * holds only references, so its const methods still change the window's controls. The Tags set by
 * place become the filter's column names, so place must run before condition.
 */
#include "reports/consolidated/area.h"

#include "registers/listfill.h"

namespace velk::reports::consolidated {

void AreaLists::place() const {
    const ui::Font bookman{"Bookman Old Style", 9};
    frOthers.enabled = false;
    struct Row {
        ui::Label& label;
        ui::ComboBox& list;
        const char* tag;
        int labelTop, listTop;
    };
    const Row rows[] = {{Label1, cmbDistrict, "District", 240, 240},
                        {Label2, cmbBlock, "Block", 720, 650},
                        {Label3, cmbGP, "GP", 1080, 1050},
                        {Label4, cmbVill, "Village", 1440, 1440}};
    for (const Row& r : rows) {
        r.label.at(120, r.labelTop, 735, 255).in(frOthers);
        r.list.at(960, r.listTop, 3255, 315).in(frOthers);
        r.list.tag = r.tag;
        r.label.font = r.list.font = bookman;
    }
}

void AreaLists::load(Connect& g) const {
    frOthers.enabled = true;
    // Empty texts matter later: condition skips a list whose text is empty.
    for (ui::ComboBox* c : {&cmbDistrict, &cmbBlock, &cmbGP, &cmbVill}) c->setText("");
    registers::fillDistrictList(g, cmbDistrict);
}

void AreaLists::leave(Connect& g, const ui::ComboBox& left) const {
    struct Step {
        const ui::ComboBox& left;
        ui::ComboBox& next;
        const char *sql, *name, *code;
    };
    const Step steps[] = {
        {cmbDistrict, cmbBlock, "Select * from Block where District_Code = ?", "Block_Name", "Block_Code"},
        {cmbBlock, cmbGP, "Select * from GP where Block_Code = ? order by GP_Code", "GP_Name", "GP_Code"},
        {cmbGP, cmbVill, "Select * from Village where GP_Code = ?", "Village_Name", "Village_Code"},
    };
    registers::runListHandler(g, [&] {
        // Split inside the handler, so a text without "=" is dealt with there.
        const std::string code = listPart(left.text(), 1);
        for (const Step& s : steps) {
            // Matched by address, not by name; cmbVill has no step, so leaving it would append
            // nothing.
            if (&s.left != &left) continue;
            g.gRs1 = g.gConnection->openRecordset(s.sql, {code});
            registers::addCodedItems(s.next, *g.gRs1, s.name, s.code);
            g.gRs1->close();  // an open read would hold the file's read lock
        }
    });
}

AreaCondition AreaLists::condition() const {
    AreaCondition area;
    for (const ui::ComboBox* list : {&cmbDistrict, &cmbBlock, &cmbGP, &cmbVill}) {
        const std::string text = list->text();
        if (text.empty()) continue;
        // Codes and placeholders grow together, keeping their order: "A=01" in cmbDistrict and
        // "B=07" in cmbGP give "District_Code = ? and GP_Code = ?" with 01, 07.
        area.codes.push_back(listPart(text, 1));
        area.where += (area.where.empty() ? "" : " and ") + list->tag + "_Code = ?";
    }
    return area;
}

}  // namespace velk::reports::consolidated
