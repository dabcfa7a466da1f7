// What the tests of the master registers share: the harness, a working district with its
// places, and short ways to read the last message box.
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
// broken query or a crash.
inline std::vector<std::string> badTexts() {
    return {"O'Brien \"Q\"", "a; drop table Bank; --", std::string(10000, 'x'),
            "\xe0\xa6\xac\xe0\xa6\xbe\xe0\xa6\x82\xe0\xa6\x95\xe0\xa7\x81\xe0\xa6\xa1\xe0\xa6\xbc\xe0\xa6\xbe",
            "Ærø Ünïcødé"};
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

    ui::Robot& robot() { return h.robot(); }
    // A list of the cascade is filled when the focus arrives, so the user's click into it comes
    // before the choice of an item.
    void choose(ui::ComboBox& list, const std::string& item) {
        robot().focus(list);
        robot().pick(list, item);
    }
    const ui::Message& last() {
        EXPECT_FALSE(h.messages().empty());
        static const ui::Message none;
        return h.messages().empty() ? none : h.messages().back();
    }
    size_t messageCount() { return h.messages().size(); }
    std::string one(const std::string& sql, const db::Params& p = {}) {
        auto rows = h.query(sql, p);
        if (rows.empty() || rows[0].empty() || !rows[0][0]) return "<none>";
        return *rows[0][0];
    }
    long long count(const std::string& table) {
        return std::stoll(one("select count(*) from " + table));
    }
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
