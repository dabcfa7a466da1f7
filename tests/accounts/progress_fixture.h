// The training and activity windows under test: a harness with three groups (two formed on
// known dates, one without a date), a few activities and training areas, and the steps a user
// takes in either window (pick a group with S, choose from the list, type the counts, save).
// The two windows are described once each by a Twin, so a behaviour they share is one test
// run on both.
#pragma once

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "accounts/progress/frmActivity.h"
#include "accounts/progress/frmTraining.h"
#include "registers/frmGroupPop.h"
#include "support/harness.h"

namespace velk::testing {

// What tells the two windows apart in a test.
struct Twin {
    const char* window;         // "frmActivity"
    const char* list;           // the master list
    const char* second;         // the second count box
    const char* table;          // the rows written
    const char* codeColumn;     // Act_Code or Trn_Code
    const char* secondColumn;   // MemEngAct or MemNeedTrn
    const char* dateMessage;    // a date before the formation date
    const char* updateMessage;  // after an Edit
    const char* item;           // a list item the tests choose, with its code
    const char* itemCode;
    const char* otherItem;      // another, with its code
    const char* otherCode;
    bool activity;
};

inline const Twin kActivity{"frmActivity", "cmbActivity", "txtMemEngAct", "ActivityDetails",
                            "Act_Code", "MemEngAct",
                            "Activity Date cannot be greater then Formation Date",
                            "Records Updated Successfully", "Goatery", "70000", "Dairy", "2",
                            true};
inline const Twin kTraining{"frmTraining", "cmbTrn", "txtMemNeedTrn", "TrnDetails", "Trn_Code",
                            "MemNeedTrn", "Activity cannot br before Formation date",
                            "Record Updated Successfully", "Literacy", "01", "Marketing", "5",
                            false};

inline void PrintTo(const Twin& t, std::ostream* os) { *os << t.window; }

inline std::string twinName(const ::testing::TestParamInfo<Twin>& info) {
    return info.param.activity ? "Activity" : "Training";
}

// What the user enters for one row.
struct Entry {
    std::string item;  // the list item chosen
    regional::DateTime date{2024, 3, 10};
    std::string rec = "5", second = "3", yet = "2";
    std::string name = "Basic course";  // the training's name (training window only)
};

class ProgressTest : public ::testing::Test {
protected:
    Harness h;
    ui::Robot& robot() { return h.robot(); }

    void SetUp() override {
        h.setClock(regional::DateTime{2024, 6, 15, 10, 0, 0});
        group("01011", "Asha", "2020-05-17");
        group("01012", "Jaba", "2023-01-10");
        group("01013", "Nodate", "");
        // Codes past 16 bits; an activity without a name gives an empty item.
        h.exec("insert into ActivityMaster (Act_Code, Act_Area, Act_Name, Sector) values "
               "(70000, 'Animal Husbandry', 'Goatery', 'Primary Sector'), "
               "(2, 'Animal Husbandry', 'Dairy', 'Primary Sector'), "
               "(3, 'Trade', 'Shop', 'Tertiary Sector'), (4, 'Trade', NULL, 'Tertiary Sector')");
        // Besides the supplied areas 1..5: a code with a leading zero, one of two digits and
        // one that is not a whole number.
        h.exec("insert into TrnMaster (Trn_Code, Trn_Area) values ('01', 'Literacy'), "
               "('10', 'Leadership'), ('2.5', 'Health')");
    }

    void group(const std::string& code, const std::string& name, const std::string& formDate) {
        h.exec("insert into GroupDtls (Group_Code, Group_Name, FormDate) values (?,?,?)",
               {code, name, formDate.empty() ? db::Value() : db::Value(formDate)});
    }

    ui::Form& open(const Twin& t) {
        h.open(t.window);
        return h.window(t.window);
    }
    accounts::frmActivity& activity() {
        h.open("frmActivity");
        return h.window<accounts::frmActivity>();
    }
    accounts::frmTraining& training() {
        h.open("frmTraining");
        return h.window<accounts::frmTraining>();
    }

    template <class T = ui::Control>
    static T& ctl(ui::Form& f, const char* name) {
        return static_cast<T&>(f.control(name));
    }
    static ui::Grid& grid(ui::Form& f) { return ctl<ui::Grid>(f, "grdActDtls"); }

    // S in the group-code box, and in the picker a click on the group's row.
    void pick(ui::Form& f, const std::string& code) {
        robot().onModal("frmGroupPop", [this, code] {
            auto& pop = h.window<registers::frmGroupPop>();
            for (int r = 1; r < pop.GrdGroup.rows(); ++r)
                if (pop.GrdGroup.textMatrix(r, 0) == code) return robot().clickCell(pop.GrdGroup, r, 0);
            FAIL() << "no group " << code << " in the picker";
        });
        robot().focus(ctl(f, "txtGrpCode"));
        robot().press(vbKeyS);
    }

    // Chooses the item and enters the rest in tab order (the activity list is left, which
    // fills the area and the sector).
    void enter(ui::Form& f, const Twin& t, const Entry& e) {
        robot().pick(ctl<ui::ComboBox>(f, t.list), e.item.empty() ? t.item : e.item);
        robot().setDate(ctl<ui::DatePicker>(f, "dtpActDt"), e.date);
        if (!t.activity) robot().retype(ctl(f, "txtTrnName"), e.name);
        robot().retype(ctl(f, "txtMemRecTrn"), e.rec);
        robot().retype(ctl(f, t.second), e.second);
        robot().retype(ctl(f, "txtYetTrn"), e.yet);
    }

    void save(ui::Form& f) {
        h.app().clearMessages();
        robot().click(ctl(f, "cmdSave"));
    }

    // Picks the group, enters the row and saves it in New mode.
    void addRow(ui::Form& f, const Twin& t, const std::string& code, const Entry& e) {
        pick(f, code);
        enter(f, t, e);
        save(f);
    }

    // ---- what the user sees
    const ui::Message& last() {
        static const ui::Message none;
        return h.messages().empty() ? none : h.messages().back();
    }
    // Exactly one box since the save, with this text, title and icon.
    void expectOneMessage(const std::string& text, const std::string& title, int icon,
                          const std::string& context = {}) {
        ASSERT_EQ(h.messages().size(), 1u) << context;
        EXPECT_EQ(h.messages()[0].text, text) << context;
        EXPECT_EQ(h.messages()[0].title, title) << context;
        EXPECT_EQ(h.messages()[0].icon, icon) << context;
    }
    static std::vector<std::vector<std::string>> cells(const ui::Control& g) {
        std::vector<std::vector<std::string>> out;
        for (int r = 0; r < g.rows(); ++r) {
            std::vector<std::string> line;
            for (int c = 0; c < g.cols(); ++c) line.push_back(g.textMatrix(r, c));
            out.push_back(line);
        }
        return out;
    }
    // The row of the grid whose date cell shows `date`.
    static int rowOf(const ui::Control& g, int dateCol, const std::string& date) {
        for (int r = 1; r < g.rows(); ++r)
            if (g.textMatrix(r, dateCol) == date) return r;
        return -1;
    }

    // ---- what the database holds
    std::vector<Row> rows(const Twin& t) {
        return h.query(std::string("select Group_Code, ") + t.codeColumn +
                       ", Date, MemRecTrn, " + t.secondColumn + ", MemYetTrn from " + t.table +
                       " order by Date, rowid");
    }
    size_t count(const Twin& t) { return rows(t).size(); }
};

class TwinTest : public ProgressTest, public ::testing::WithParamInterface<Twin> {};

}  // namespace velk::testing
