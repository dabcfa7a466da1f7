// What the grouped individual reports share: the place columns that open every row of their
// work tables, the report period of the dated ones with its page heading, and the block of
// place and group captions at the head of each group.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/db.h"
#include "platform/report/layout.h"
#include "platform/ui/ui.h"

namespace velk::reports {

using WorkRow = std::vector<std::pair<const char*, db::Value>>;

// Group_Name, Block_Name, GP_Name, MouzaName and Samsad of a group's work rows: the names its
// look-ups found (a found Null name stays Null; a block or GP not found gives ""; a village not
// found gives `noVillage`) and the group's own name and sansad number.
WorkRow placeColumns(db::Recordset& grp, const std::optional<db::Value>& block,
                     const std::optional<db::Value>& gp, const std::optional<db::Value>& village,
                     const char* noVillage);

// The group's CC account: the first SavApp row of type "CC" the read returns (no order asked
// for). None: the number is "" and there is no opening date; a date that is not one stays Null.
struct CCAccount {
    db::Value acNo{""}, opened;
};
CCAccount firstCCAccount(db::Connection& conn, const db::Value& groupCode);

// The picked days as the bounds of "Date between ? and ?": the first day from its start, the
// last one to its end, so a value stored with a time of day on the last day counts too.
struct Period {
    db::Value first, last;
};
Period periodOf(const ui::DatePicker& from, const ui::DatePicker& to);
// The page heading of the dated reports (they all use the CC utilisation words).
std::string periodCaption(const ui::DatePicker& from, const ui::DatePicker& to);

// The heading block from `top`: GP and block, village and sansad, one row each 288 apart, then
// the group's name 432 below the second row. Captions and values in the fonts given (none: the
// report's font).
void groupHeading(report::Section& s, int top, const std::optional<report::Font>& caption,
                  const std::optional<report::Font>& value);

// Binds the group header's fields to the grouping command and the detail's to its child.
void bindGroupFields(report::Layout& l, const std::string& child);

}  // namespace velk::reports
