// Filling the coded drop-down lists of the register windows, and the failure handling of the
// handlers that take codes out of list texts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/connect.h"
#include "platform/ui/controls.h"

namespace velk::registers {

// One item per row of `rs`, the `name` column, `sep` and the `code` column; `rs` is left at
// its end.
void addCodedItems(ui::ComboBox& list, db::Recordset& rs, const char* name, const char* code,
                   char sep = '=');

// Adds the working district (`strDistCode`) to `cmbDistrict` as name, `sep`, code.
void fillDistrictList(Connect& g, ui::ComboBox& cmbDistrict, char sep = '=');

// Empties `cmbBlock` and offers the blocks of the district whose list text is `districtText`,
// in the table's order or by code; a NoCodePart when that text has no code part.
void fillBlockList(Connect& g, ui::ComboBox& cmbBlock, const std::string& districtText,
                   bool byCode = false);

// Empties `cmbGP` and offers the GPs of a block of a district, by code.
void fillGPList(Connect& g, ui::ComboBox& cmbGP, const std::string& blockCode,
                const std::string& distCode);

// FillFlexGrid for a list of one table that may run to tens of thousands of rows: `listSql`
// is "Select * from <table>" with its choice and order. The grid gets what FillFlexGrid gives
// it (the heading row of column names, a row per listed row, Null cells empty, one empty row at
// the end; an empty list leaves it cleared without headings), but the rows chosen and their
// order are fixed when the list is made, and each row's cells are read from the table only
// when something reads them: the rows on the screen, a pick. `scratch` (gRs1, gRs3) is left
// holding the read list of row keys at its end.
void FillFlexGridOnDemand(Connect& g, std::shared_ptr<db::Recordset>& scratch,
                          const std::string& listSql, const db::Params& params, ui::Grid& grid);

// A list handler that takes codes out of list texts: a failure ends `body`; `noCodePart` then
// reports a text without its code part, and any other failure ends it quietly.
void runListHandler(const std::function<void()>& body, const std::function<void()>& noCodePart);

// The same, with the common end of the handlers: ShowSelectValue reports a text without its
// code part ("Select Value").
void runListHandler(Connect& g, const std::function<void()>& body);

}  // namespace velk::registers
