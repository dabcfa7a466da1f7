// Search Engine: up to four criteria (field, operator, value) over a table, joined by "and" or
// "or"; Search runs the query and opens the result window. The query text holds only names the
// window's own lists offer; every typed value travels as a parameter.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/window.h"
#include "platform/ui/control_array.h"

namespace velk::reports {

// The item of `offered` that `text` names (ASCII letters without regard to case), written as
// the list writes it; nothing when none does.
std::optional<std::string> canonicalName(const std::vector<std::string>& offered,
                                         std::string_view text);

class frmReportSearch : public Window {
public:
    explicit frmReportSearch(ui::Application& app);

    ui::Frame Frame1{this, "Frame1"};
    ui::Label Label1{this, "Label1", "Search In"};
    ui::ComboBox cmbTable{this, "cmbTable"};
    ui::ComboBox cmbFld[4]{{this, "cmbFld(0)"}, {this, "cmbFld(1)"}, {this, "cmbFld(2)"},
                           {this, "cmbFld(3)"}};
    ui::ComboBox cmbOptr[4]{{this, "cmbOptr(0)"}, {this, "cmbOptr(1)"}, {this, "cmbOptr(2)"},
                            {this, "cmbOptr(3)"}};
    ui::TextBox txtVal[4]{{this, "txtVal(0)"}, {this, "txtVal(1)"}, {this, "txtVal(2)"},
                          {this, "txtVal(3)"}};
    ui::ComboBox cmbCls[3]{{this, "cmbCls(0)"}, {this, "cmbCls(1)"}, {this, "cmbCls(2)"}};
    ui::Frame Frame2{this, "Frame2", "Aggregate on"};
    ui::ComboBox cmbAgFld{this, "cmbAgFld"};
    ui::Frame Frame3{this, "Frame3"};
    ui::CommandButton cmdSearch{this, "cmdSearch", "&Search"};

    static const std::vector<std::string>& operators();  // "=", "<>", "Like", ...
    static const std::vector<std::string>& connectors();  // "and", "or"

private:
    void Form_Load();
    void cmbTable_LostFocus();
    void cmbFld_GotFocus(int index);
    void cmbOptr_GotFocus(int index);
    void cmbCls_GotFocus(int index);
    void cmbAgFld_GotFocus();
    void cmdSearch_Click();

    // The table named in cmbTable, as its list writes it; nothing when the list has no such name.
    std::optional<std::string> chosenTable() const;
    void fillFieldList(ui::ComboBox& list, bool numbersOnly);
    // The query the boxes describe; nothing when a box holds what the lists do not offer, a
    // criterion is incomplete, or a value does not read as its field's kind.
    std::optional<SearchQuery> composeQuery();
};

}  // namespace velk::reports
