// What a grid shows, cell by cell, for tests that compare a whole grid with a table.
#pragma once

#include <string>
#include <vector>

#include "platform/ui/controls.h"

namespace velk::testing {

// Every row of the grid (the heading row first), each as its cells' texts.
inline std::vector<std::vector<std::string>> gridCells(const ui::Control& grid) {
    std::vector<std::vector<std::string>> out;
    for (int r = 0; r < grid.rows(); ++r) {
        std::vector<std::string> line;
        for (int c = 0; c < grid.cols(); ++c) line.push_back(grid.textMatrix(r, c));
        out.push_back(line);
    }
    return out;
}

}  // namespace velk::testing
