// A harness with the working district 01 chosen and a user of the given designation, plus
// helpers to read grids and the messages shown, for the district, block, GP and village
// register tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace velk::testing {

class HierarchyTest : public ::testing::Test {
protected:
    Harness h;

    void SetUp() override { as("Sadministrator"); }

    // The state the login and the district choice leave behind.
    void as(const std::string& designation, const std::string& distCode = "01") {
        h.connect().strDesignation = designation;
        h.connect().strDistCode = distCode;
    }

    ui::Control& c(const std::string& form, const std::string& name) {
        return h.window(form).control(name);
    }

    // Every cell of a grid, row by row.
    static std::vector<std::vector<std::string>> cells(const ui::Control& grid) {
        std::vector<std::vector<std::string>> out;
        for (int r = 0; r < grid.rows(); ++r) {
            std::vector<std::string> row;
            for (int col = 0; col < grid.cols(); ++col) row.push_back(grid.textMatrix(r, col));
            out.push_back(row);
        }
        return out;
    }
    // Column `col` of the data rows (between the heading row and the empty last row).
    static std::vector<std::string> column(const ui::Control& grid, int col) {
        std::vector<std::string> out;
        for (int r = 1; r + 1 < grid.rows(); ++r) out.push_back(grid.textMatrix(r, col));
        return out;
    }
    std::vector<std::string> values(const std::string& sql, const db::Params& params = {}) {
        std::vector<std::string> out;
        for (const Row& row : h.query(sql, params))
            for (const auto& v : row) out.push_back(v.value_or("<null>"));
        return out;
    }
    size_t count(const std::string& table) {
        return std::stoul(*h.query("select count(*) from " + table).at(0).at(0));
    }
    std::string lastText() const {
        return h.messages().empty() ? std::string() : h.messages().back().text;
    }

    static std::string longText() { return std::string(10000, 'x'); }
};

// Bad input every box must store as typed (or refuse with a message): quotes, semicolons,
// very long and non-ASCII texts.
inline const std::vector<std::string>& oddTexts() {
    static const std::vector<std::string> texts = {
        "O'Brien", "a\"b", "x'); delete from GP; select ('", std::string(10000, 'n'),
        "\xe0\xa6\xac\xe0\xa6\xbe\xe0\xa6\x81\xe0\xa6\x95\xe0\xa7\x81\xe0\xa6\xa1\xe0\xa6\xbc\xe0\xa6\xbe",
        "Zo\xc3\xab"};
    return texts;
}

}  // namespace velk::testing
