// What the tests of the master registers share: the harness with a logged-in Sadministrator on
// the working district 01, a district with its places, the bad texts every box must take, and
// short ways to read grids, rows and the message boxes shown.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/harness.h"

namespace velk::masters_test {

using testing::Harness;
using testing::Row;
using namespace ui::vb;

// The bad texts every box must take: stored as typed or refused with a message, never a
// broken query or a crash. None holds a list separator ("=" or "-").
inline const std::vector<std::string>& badTexts() {
    static const std::vector<std::string> texts = {
        "O'Brien \"Q\"", "a; drop table Bank; select 1", "x'); delete from GP; select ('",
        std::string(10000, 'x'),
        "\xe0\xa6\xac\xe0\xa6\xbe\xe0\xa6\x82\xe0\xa6\x95\xe0\xa7\x81\xe0\xa6\xa1\xe0\xa6\xbc\xe0\xa6\xbe",
        "Ærø Ünïcødé"};
    return texts;
}

// The letters a..z of a text turned to capitals, other bytes kept (the upper-case boxes).
inline std::string upperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    return s;
}

class MasterTest : public ::testing::Test {
protected:
    Harness h;

    void SetUp() override { as("Sadministrator"); }

    // The state the login and the district choice leave behind.
    void as(const std::string& designation, const std::string& distCode = "01") {
        h.connect().strDesignation = designation;
        h.connect().strDistCode = distCode;
    }

    ui::Robot& robot() { return h.robot(); }
    // A list of the cascade is filled when the focus arrives, so the user's click into it comes
    // before the choice of an item.
    void choose(ui::ComboBox& list, const std::string& item) {
        robot().focus(list);
        robot().pick(list, item);
    }

    // ---- message boxes
    const ui::Message& last() {
        EXPECT_FALSE(h.messages().empty());
        static const ui::Message none;
        return h.messages().empty() ? none : h.messages().back();
    }
    size_t messageCount() { return h.messages().size(); }
    // Exactly one box since the messages were last cleared, with this text, title and icon.
    void expectOneMessage(const std::string& text, const std::string& title, int icon,
                          const std::string& context = {}) {
        ASSERT_EQ(h.messages().size(), 1u) << context;
        EXPECT_EQ(h.messages()[0].text, text) << context;
        EXPECT_EQ(h.messages()[0].title, title) << context;
        EXPECT_EQ(h.messages()[0].icon, icon) << context;
    }

    // ---- the database
    std::string one(const std::string& sql, const db::Params& p = {}) {
        auto rows = h.query(sql, p);
        if (rows.empty() || rows[0].empty() || !rows[0][0]) return "<none>";
        return *rows[0][0];
    }
    // Every value of the rows, row by row.
    std::vector<std::string> values(const std::string& sql, const db::Params& params = {}) {
        std::vector<std::string> out;
        for (const Row& row : h.query(sql, params))
            for (const auto& v : row) out.push_back(v.value_or("<null>"));
        return out;
    }
    int count(const std::string& table) { return std::stoi(one("select count(*) from " + table)); }

    // ---- grids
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

    // ---- places
    // District 01 Bankura (the working one) and 02 Purulia; blocks 01 Onda and 02 Taldangra of
    // Bankura and 01 Hura of Purulia; GPs 1 and 11 of Onda; villages 12 and 3 in GP 1, 2 in
    // GP 11.
    void places() {
        h.exec("insert into District (District_Code, District_Name) values ('01','Bankura')");
        h.exec("insert into District (District_Code, District_Name) values ('02','Purulia')");
        h.exec("insert into Block (Block_Code, Block_Name, District_Code) values "
               "('01','Onda','01'), ('02','Taldangra','01'), ('01','Hura','02')");
        h.exec("insert into GP (GP_Code, GP_Name, District_Code, Block_Code) values "
               "('1','Nakaijuri','01','01'), ('11','Ratanpur','01','01')");
        h.exec("insert into Village (Village_Code, Village_Name, GP_Code, Block_Code, "
               "District_Code) values ('12','Kushtora','1','01','01'), "
               "('3','Bhalukbasa','1','01','01'), ('2','Santore','11','01','01')");
        h.connect().strDistCode = "01";
        h.connect().strDistName = "Bankura";
    }
    // Through the splash, the login and the district choice to the main window, then the
    // item of the Master menu: the window it opens is the one in front.
    void openFromMenu(const std::string& item, const std::string& window) {
        places();
        h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
        h.menu(item);
        ASSERT_TRUE(h.isOpen(window)) << item;
        EXPECT_EQ(h.app().activeForm(), &h.window(window)) << item;
    }
};

}  // namespace velk::masters_test
