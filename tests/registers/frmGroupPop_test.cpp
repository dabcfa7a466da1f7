#include "registers/frmGroupPop.h"

#include "group_fixture.h"
#include "platform/db/transaction.h"
#include "registers/HasNGOCode.h"

namespace velk::testing {
namespace {

using registers::frmGroupDtls;
using registers::frmGroupPop;

// A stand-in for the claim-bill window, so that the picker is tested on its own (the real
// window refuses S before the picker opens when no SHPI is chosen): its SHPI list, whose text
// split at "=" becomes strNGOCd when the list loses the focus, and its locked group-code box,
// where S opens the picker in bill mode.
class BillStandIn : public Window, public registers::HasNGOCode {
public:
    explicit BillStandIn(ui::Application& app) : Window(app, "frmClaimBill1") {
        caption = "Claim Bill";
        cmbNGO.at(1200, 240, 3000, 315);
        txtGrpCode.at(1200, 720, 1500, 315);
        txtGrpCode.locked = true;
        bind(Load, &BillStandIn::Form_Load);
        bind(cmbNGO.LostFocus, &BillStandIn::cmbNGO_LostFocus);
        bind(txtGrpCode.KeyDown, &BillStandIn::txtGrpCode_KeyDown);
    }
    ui::ComboBox cmbNGO{this, "cmbNGO"};
    ui::TextBox txtGrpCode{this, "txtGrpCode"};
    std::vector<std::string> parts;
    std::vector<std::string> strNGOCd() const override { return parts; }

private:
    void Form_Load() {
        g.OpenConnection();
        g.gRs1 = g.gConnection->openRecordset("Select * from NGO order by NGO_Code");
        while (!g.gRs1->eof()) {
            cmbNGO.addItem((*g.gRs1)["NGO_Name"].text() + "=" + (*g.gRs1)["NGO_Code"].text());
            g.gRs1->moveNext();
        }
    }
    void cmbNGO_LostFocus() {
        parts.clear();
        std::string text = cmbNGO.text();
        size_t start = 0;
        for (size_t at; (at = text.find('=', start)) != std::string::npos; start = at + 1)
            parts.push_back(text.substr(start, at - start));
        if (!text.empty()) parts.push_back(text.substr(start));
    }
    void txtGrpCode_KeyDown(int& KeyCode, int /*Shift*/) {
        if (KeyCode != vbKeyS) return;
        g.strGrpPopMode = "Bill";
        app().form("frmGroupPop").showModal();
        txtGrpCode.setText(g.strSelGrpCode);
    }
};

class frmGroupPopTest : public GroupTest {
protected:
    void SetUp() override {
        GroupTest::SetUp();
        h.app().registerWindow<BillStandIn>("frmClaimBill1");
        // Serial 10 before 2: the list is in the text order of the codes.
        group("010110", "01", "01", "Asha", "01SHPI1", "2019-04-02");
        group("01012", "01", "01", "Jaba Mahila", "02SHPI1", "2018-11-30");
        group("01011", "01", "01", "asha kiran", "01SHPI1", "");
        group("01021", "01", "02", "O'Brien Sangha", "0SHPI0", "2021-07-15");
    }

    // Opens the picker from the group register (Existing mode, S in the code box), runs
    // `inside` while it is open, and returns the register.
    frmGroupDtls& fromRegister(const std::function<void(frmGroupPop&)>& inside,
                               int shift = 0) {
        auto& f = open();
        h.robot().click(f.optExt);
        h.robot().onModal("frmGroupPop", [&] { inside(h.window<frmGroupPop>()); });
        h.robot().focus(f.txtGrpCode);
        h.robot().press(vbKeyS, shift);
        return f;
    }

    ui::Form& bill() {
        h.open("frmClaimBill1");
        return h.window("frmClaimBill1");
    }
    // The bill window with an SHPI chosen (its list left), then S in its group-code box.
    void fromBill(const std::string& shpi, const std::function<void(frmGroupPop&)>& inside) {
        auto& b = bill();
        auto& list = static_cast<ui::ComboBox&>(b.control("cmbNGO"));
        const auto items = list.items();
        if (std::find(items.begin(), items.end(), shpi) != items.end())
            h.robot().pick(list, shpi);
        else
            h.robot().retype(list, shpi);
        h.robot().onModal("frmGroupPop", [&] { inside(h.window<frmGroupPop>()); });
        h.robot().focus(b.control("txtGrpCode"));
        h.robot().press(vbKeyS);
    }
    std::string billCode() { return h.window("frmClaimBill1").control("txtGrpCode").text(); }
};

TEST_F(frmGroupPopTest, ListsEveryGroupInCodeOrderWithItsColumns) {
    std::vector<std::vector<std::string>> grid;
    fromRegister([&](frmGroupPop& pop) {
        EXPECT_EQ(pop.caption, "Group Details");
        EXPECT_EQ(pop.lblFlcokNo.caption, "Group Name");
        EXPECT_EQ(pop.width, 7125);
        EXPECT_EQ(pop.height, 7590);
        EXPECT_FALSE(pop.showInTaskbar);
        EXPECT_TRUE(pop.modal());
        grid = cells(pop.GrdGroup);
        h.robot().close(pop);
    });
    ASSERT_EQ(grid.size(), 6u);  // heading, 4 groups, one empty row
    EXPECT_EQ(grid[0][0], "Group_Code");
    EXPECT_EQ(grid[0][2], "Group_Name");
    EXPECT_EQ(grid[0][3], "FormDate");
    EXPECT_EQ(grid[0].size(), 34u);
    std::vector<std::string> codes;
    for (size_t r = 1; r + 1 < grid.size(); ++r) codes.push_back(grid[r][0]);
    EXPECT_EQ(codes, (std::vector<std::string>{"01011", "010110", "01012", "01021"}));
    EXPECT_EQ(grid[2][3], "02/04/2019");
    EXPECT_EQ(grid[5], std::vector<std::string>(34, ""));
    EXPECT_EQ(h.connect().strGrpPopMode, "");
}

// A click on a group writes code, name and date and closes; the register copies the code only.
TEST_F(frmGroupPopTest, PickWritesCodeNameAndDateAndTheRegisterCopiesTheCode) {
    auto& f = fromRegister([&](frmGroupPop& pop) { h.robot().clickCell(pop.GrdGroup, 3, 1); });
    EXPECT_FALSE(h.isOpen("frmGroupPop"));
    EXPECT_EQ(h.connect().strSelGrpCode, "01012");
    EXPECT_EQ(h.connect().strSelGrpName, "Jaba Mahila");
    EXPECT_EQ(h.connect().dtSelGrpDate, (regional::DateTime{2018, 11, 30}));
    EXPECT_EQ(f.txtGrpCode.text(), "01012");
    EXPECT_EQ(f.txtGrpName.text(), "");
}

TEST_F(frmGroupPopTest, EnterInTheGridPicksTheCurrentRowAndOtherKeysDoNot) {
    fromRegister([&](frmGroupPop& pop) {
        h.robot().focus(pop.txtGroupName);
        h.robot().tab();
        ASSERT_EQ(pop.activeControl(), &pop.GrdGroup);
        pop.GrdGroup.setRow(3);
        h.robot().press(vbKeyDown);
        EXPECT_TRUE(h.isOpen("frmGroupPop"));
        EXPECT_EQ(h.connect().strSelGrpCode, "");
        h.robot().press(vbKeyReturn);
    });
    EXPECT_EQ(h.connect().strSelGrpCode, "01021");
    EXPECT_EQ(h.connect().strSelGrpName, "O'Brien Sangha");
}

TEST_F(frmGroupPopTest, AGroupWithoutFormationDateCanBePicked) {
    h.connect().dtSelGrpDate = {2010, 1, 1};
    fromRegister([&](frmGroupPop& pop) { h.robot().clickCell(pop.GrdGroup, 1, 0); });
    EXPECT_EQ(h.connect().strSelGrpCode, "01011");
    EXPECT_EQ(h.connect().strSelGrpName, "asha kiran");
    EXPECT_TRUE(h.connect().dtSelGrpDate.isZero());
}

TEST_F(frmGroupPopTest, RowsWithoutAGroupPickNothingAndTheCloseBoxKeepsTheLastPick) {
    h.connect().strSelGrpCode = "OLD";
    h.connect().dtSelGrpDate = {2010, 1, 1};
    auto& f = fromRegister([&](frmGroupPop& pop) {
        h.robot().clickCell(pop.GrdGroup, 5, 0);  // the empty row after the last group
        EXPECT_TRUE(h.isOpen("frmGroupPop"));
        EXPECT_EQ(h.connect().strSelGrpCode, "");
        h.robot().clickCell(pop.GrdGroup, 0, 0);  // the heading row
        EXPECT_TRUE(h.isOpen("frmGroupPop"));
        h.robot().close(pop);
    });
    EXPECT_EQ(f.txtGrpCode.text(), "");
    EXPECT_EQ(h.connect().dtSelGrpDate, (regional::DateTime{2010, 1, 1}));
}

// The filter: the beginning of the name, letter case ignored, blanks at the ends dropped, an
// apostrophe an ordinary character; the whole register in either mode.
TEST_F(frmGroupPopTest, NameFilterListsTheGroupsWhoseNameBegins) {
    struct Case { std::string typed; std::vector<std::string> codes; } cases[] = {
        {"ASHA", {"01011", "010110"}},
        {"asha ", {"01011", "010110"}},
        {"  jaba", {"01012"}},
        {"O'B", {"01021"}},
        {"'; DROP TABLE GroupDtls; --", {}},
        {"ZZZ", {}},
        {"", {"01011", "010110", "01012", "01021"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fromRegister([&](frmGroupPop& pop) {
            h.robot().retype(pop.txtGroupName, "X");
            if (c.typed.empty())
                h.robot().press(vbKeyBack);
            else
                h.robot().retype(pop.txtGroupName, c.typed);
            if (c.codes.empty()) {
                EXPECT_EQ(cells(pop.GrdGroup).size(), 2u);
                EXPECT_EQ(pop.GrdGroup.textMatrix(0, 0), "");
                h.robot().clickCell(pop.GrdGroup, 1, 0);
                EXPECT_TRUE(h.isOpen("frmGroupPop"));
            } else {
                EXPECT_EQ(column(pop.GrdGroup, 0), c.codes);
            }
            h.robot().close(pop);
        });
    }
    EXPECT_EQ(groups(), 4u);
}

// Typed characters match themselves: "%" and "_" are no wildcards, a backslash no escape.
TEST_F(frmGroupPopTest, NameFilterMatchesPercentUnderscoreAndBackslashAsTyped) {
    group("01022", "01", "02", "50% Club");
    group("01023", "01", "02", "A_B");
    group("01024", "01", "02", "AXB");
    group("01025", "01", "02", "A\\B");
    group("01026", "01", "02", "500 Club");
    struct Case { std::string typed; std::vector<std::string> codes; } cases[] = {
        {"50%", {"01022"}}, {"A_", {"01023"}}, {"_", {}},          {"%", {}},
        {"A\\", {"01025"}}, {"A%B", {}},      {"50", {"01022", "01026"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        fromRegister([&](frmGroupPop& pop) {
            h.robot().focus(pop.txtGroupName);
            pop.txtGroupName.setText(c.typed);  // as pasted: every character at once
            EXPECT_EQ(column(pop.GrdGroup, 0), c.codes);
            h.robot().close(pop);
        });
    }
}

// A window opened while a save holds its transaction (the picker from a group window) keeps
// the run's connection: it reads what the save has written so far, and the save goes on
// writing through the same connection instead of waiting on its own lock.
TEST_F(frmGroupPopTest, OpenedWhileASaveHoldsItsTransactionItKeepsTheConnection) {
    open();
    const auto conn = h.connect().gConnection;
    ASSERT_NE(conn, nullptr);
    db::Transaction save(*conn);
    conn->execute("insert into GroupDtls (Group_Code, Group_Name, District_Code, Block_Code) "
                  "values ('01013', 'Navin', '01', '01')");
    std::vector<std::string> listed;
    fromRegister([&](frmGroupPop& pop) {
        listed = column(pop.GrdGroup, 0);
        h.robot().clickCell(pop.GrdGroup, 3, 0);
    });
    EXPECT_EQ(listed, (std::vector<std::string>{"01011", "010110", "01012", "01013", "01021"}));
    EXPECT_EQ(h.connect().strSelGrpCode, "01012");
    EXPECT_EQ(h.connect().gConnection, conn);
    EXPECT_TRUE(conn->inTransaction());
    h.connect().gConnection->execute("update GroupDtls set Group_Name = 'Navin Sangha' where "
                                     "Group_Code = '01013'");
    save.commit();
    EXPECT_EQ(*h.query("select Group_Name from GroupDtls where Group_Code = '01013'")[0][0],
              "Navin Sangha");
}

TEST_F(frmGroupPopTest, ShiftOrCtrlSOpensItAndOtherKeysDoNot) {
    for (int shift : {vbShiftMask, vbCtrlMask}) {
        bool opened = false;
        fromRegister([&](frmGroupPop& pop) {
            opened = true;
            h.robot().close(pop);
        }, shift);
        EXPECT_TRUE(opened);
    }
    auto& f = open();
    h.robot().focus(f.txtGrpCode);
    h.robot().press('A');
    EXPECT_FALSE(h.isOpen("frmGroupPop"));
    // New mode: S does nothing.
    h.robot().click(f.optNew);
    f.txtGrpCode.enabled = true;  // (the user cannot reach it; the handler is what is checked)
    h.robot().focus(f.txtGrpCode);
    h.robot().press(vbKeyS);
    EXPECT_FALSE(h.isOpen("frmGroupPop"));
}

TEST_F(frmGroupPopTest, BillModeListsTheGroupsOfTheBillsSHPIOnce) {
    std::vector<std::string> first, filtered;
    fromBill("Seva=01SHPI1", [&](frmGroupPop& pop) {
        first = column(pop.GrdGroup, 0);
        h.robot().type(pop.txtGroupName, "J");  // the filter searches every SHPI's groups
        filtered = column(pop.GrdGroup, 0);
        h.robot().clickCell(pop.GrdGroup, 1, 0);
    });
    EXPECT_EQ(first, (std::vector<std::string>{"01011", "010110"}));
    EXPECT_EQ(filtered, (std::vector<std::string>{"01012"}));
    EXPECT_EQ(billCode(), "01012");
    EXPECT_EQ(h.connect().strGrpPopMode, "");
    // The next opening from another window lists all groups.
    std::vector<std::string> all;
    fromRegister([&](frmGroupPop& pop) {
        all = column(pop.GrdGroup, 0);
        h.robot().close(pop);
    });
    EXPECT_EQ(all.size(), 4u);
}

TEST_F(frmGroupPopTest, BillModeWithoutAChosenSHPISaysSo) {
    for (const char* shpi : {"", "SEVA"}) {
        SCOPED_TRACE(shpi);
        h.app().clearMessages();
        std::vector<std::vector<std::string>> grid;
        fromBill(shpi, [&](frmGroupPop& pop) {
            grid = cells(pop.GrdGroup);
            h.robot().clickCell(pop.GrdGroup, 1, 0);  // nothing to pick
            EXPECT_TRUE(h.isOpen("frmGroupPop"));
            h.robot().close(pop);
        });
        ASSERT_EQ(h.messages().size(), 1u);
        EXPECT_EQ(h.messages()[0].text, "Select the SHPI on the bill before picking a group");
        EXPECT_EQ(grid.size(), 2u);
        EXPECT_EQ(h.connect().strGrpPopMode, "");
    }
}

TEST_F(frmGroupPopTest, BillModeWithTheBillWindowClosedSaysSoToo) {
    h.connect().strGrpPopMode = "Bill";
    h.app().clearMessages();
    fromRegister([&](frmGroupPop& pop) {
        EXPECT_EQ(column(pop.GrdGroup, 0).size(), 0u);
        h.robot().close(pop);
    });
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Select the SHPI on the bill before picking a group");
}

TEST_F(frmGroupPopTest, AnEmptyRegisterGivesAnEmptyList) {
    h.exec("delete from GroupDtls");
    fromRegister([&](frmGroupPop& pop) {
        const auto grid = cells(pop.GrdGroup);
        ASSERT_EQ(grid.size(), 2u);
        for (const auto& line : grid)
            EXPECT_EQ(line, std::vector<std::string>(line.size(), ""));
        h.robot().clickCell(pop.GrdGroup, 1, 0);
        EXPECT_TRUE(h.isOpen("frmGroupPop"));
        h.robot().close(pop);
    });
}

}  // namespace
}  // namespace velk::testing
