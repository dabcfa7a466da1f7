// Filling the coded drop-down lists of the register windows.
#pragma once

#include <functional>
#include <string>

#include "core/connect.h"
#include "platform/ui/controls.h"

namespace velk::registers {

// One item per row of `rs`, the `name` column, "=" and the `code` column; `rs` is left at its
// end.
void addCodedItems(ui::ComboBox& list, db::Recordset& rs, const char* name, const char* code);

// Empties `cmbBlock` and offers the blocks of the district whose list text is `districtText`
// (in the table's order); a NoCodePart when that text has no code part.
void fillBlockList(Connect& g, ui::ComboBox& cmbBlock, const std::string& districtText);

// A list handler that takes codes out of list texts: a failure ends `body`, and ShowSelectValue
// then reports a text without its code part ("Select Value"); any other failure ends it quietly.
void runListHandler(Connect& g, const std::function<void()>& body);

}  // namespace velk::registers
