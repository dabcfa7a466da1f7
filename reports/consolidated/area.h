// The area lists of the two consolidated windows (district, block, GP, village) in their frame
// frOthers. Their cascades are wider than the individual reports': the GPs of a block are found
// by the block code alone and the villages of a GP by the GP code alone, whatever the district.
// Each window declares the controls and hands them over once:
//
//     consolidated::AreaLists area{frOthers, Label1, cmbDistrict, Label2, cmbBlock, ...};
//     area.place();                                  // constructor
//     area.load(g);                                  // Form_Load
//     area.leave(g, cmbBlock);                       // cmbBlock_LostFocus
#pragma once

#include <string>

#include "core/connect.h"
#include "platform/ui/controls.h"

namespace velk::reports::consolidated {

// The group condition of the lists that hold a text: "<Tag>_Code = ?" joined with " and ", the
// code parts as the parameters.
struct AreaCondition {
    std::string where;  // "" when no list holds a text
    db::Params codes;
};

struct AreaLists {
    ui::Frame& frOthers;
    ui::Label& Label1;
    ui::ComboBox& cmbDistrict;
    ui::Label& Label2;
    ui::ComboBox& cmbBlock;
    ui::Label& Label3;
    ui::ComboBox& cmbGP;
    ui::Label& Label4;
    ui::ComboBox& cmbVill;

    // Places the lists and labels in frOthers (disabled until Load), with their Tags and font.
    void place() const;
    // Load's steps for them: frOthers enabled, every text emptied, the working district as the
    // one item of cmbDistrict.
    void load(Connect& g) const;
    // Leaving a list: the rows under the code part of its text are appended to the next list,
    // which is never emptied first. A text without "=" shows "Select Value"; any other failure
    // ends the step quietly.
    void leave(Connect& g, const ui::ComboBox& left) const;
    // NoCodePart when a text that is not empty has no "=".
    AreaCondition condition() const;
};

}  // namespace velk::reports::consolidated
