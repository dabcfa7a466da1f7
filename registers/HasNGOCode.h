// What the group picker needs of the claim-bill window in bill mode: that window's strNGOCd,
// its SHPI list text split at "=" (element 1 is the chosen SHPI's NGO_Code). The bill window
// implements this; the picker finds it among the open windows by its name.
#pragma once

#include <string>
#include <vector>

namespace velk::registers {

struct HasNGOCode {
    virtual ~HasNGOCode() = default;
    virtual std::vector<std::string> strNGOCd() const = 0;
};

}  // namespace velk::registers
