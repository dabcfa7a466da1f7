// What the training and activity windows share: the grid of a group's rows, the row clicked in
// it, and the checks of a save after the blank check (the group, the date rule, the counts).
#pragma once

#include <array>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>

#include "accounts/group_pick.h"
#include "core/window.h"

namespace velk::accounts::progress {

using accounts::setTabOrder;

// Refills `grid` from the join query `sql` for the group `group` (one parameter); an empty code
// or a group without rows leaves the grid cleared.
void refillGrid(Connect& g, ui::Grid& grid, const char* sql, const std::string& group);

// The grid row last clicked: its stored code (as the grid shows it) and its stored date. The
// Edit look-up asks for both, so that it changes that row and not another of the same code.
struct SelectedRow {
    std::string code;
    regional::DateTime date;
};

// The clicked row of a grid of `cols` columns when it is a stored row whose code cell
// `codeCol` holds a code and whose date cell `dateCol` a date: the heading, the empty last row
// and a row without them give nothing.
std::optional<SelectedRow> clickedRow(const ui::Grid& grid, int cols, int codeCol, int dateCol);

// The item of `list` with the text `text` whose code `codeOf(index)` is `code`, else the first
// with that text; -1 when no item has it (the master's name changed since the row was stored).
int itemOf(const ui::ComboBox& list, const std::string& text, const std::string& code,
           const std::function<std::string(int)>& codeOf);

// The three member counts of a save, as typed.
using Counts = std::array<long long, 3>;

// The checks of a save after the blank check, each refusing with its own message:
// - the group must have its GroupDtls row ("Select Value", critical icon, empty title);
// - the date may not be before that row's formation date (`dateMessage`, title "Wrong Date",
//   critical icon); a group without a formation date is not compared;
// - each count must be a whole number ("Enter or Select value Properly", title "Error").
// Gives the counts when every check passes.
std::optional<Counts> checkSave(Window& w, const std::string& group,
                                const regional::DateTime& date, const std::string& dateMessage,
                                const std::array<const ui::TextBox*, 3>& counts);

// The write of a save whose checks passed, by the selected option: New adds a row to `table`
// with `Group_Code` = `group`; Edit changes the first row that `editSql` with `editParams` finds
// and shows `updateMessage`, or writes and shows nothing when it finds none; with neither
// option nothing is written. `write` sets the other columns. The window is cleared after.
struct RowWrite {
    const char* table;
    std::string group;
    const char* editSql;
    db::Params editParams;
    std::function<void(db::Recordset&)> write;
    const char* updateMessage;
};
void saveRow(Window& w, const ui::OptionButton& optNew, const ui::OptionButton& optExt,
             const RowWrite& row);

}  // namespace velk::accounts::progress
