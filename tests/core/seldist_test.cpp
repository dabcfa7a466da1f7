// The working-district choice: the cascade into the block list, Enter moving on, OK's rules.
#include <gtest/gtest.h>

#include "core_support.h"

namespace velk::testing {
namespace {

// Drives the district and block choice through a scripted user and checks the block list, the
// messages, the focus and what is kept for the session. SetUp adds the districts and logs in, so a
// fixture test starts with the choice window open. The tests pick or type a district and then move
// the focus away, because leaving the district list is what fills the block list. OK is judged by
// the values in connect() and by which window is open afterwards. The close box is tested outside
// the fixture, as it needs a different user in each round.
class SelDist : public ::testing::Test {
protected:
    void SetUp() override {
        addDistricts(h);
        toLogin(h);
        tryLogin(h, Harness::kUser, Harness::kPassword);
        // A fatal failure in SetUp makes gtest skip the test body, so w() is not asked for a
        // window that did not open.
        ASSERT_TRUE(h.isOpen("frmSelDist")) << lastText(h);
    }
    frmSelDist& w() { return h.window<frmSelDist>(); }
    // Chooses a district and leaves the list for the block list.
    void chooseDistrict(const std::string& item) {
        h.robot().pick(w().cmbDistrict, item);
        h.robot().focus(w().cmbBlock);
    }
    Harness h;
};

TEST_F(SelDist, OffersEveryDistrictAsNameEqualsCodeInCodeOrderWithTheFocusOnIt) {
    // The order comes from the codes 01, 02, 03; sorted by name, Nadia would stand before Purulia.
    EXPECT_EQ(w().cmbDistrict.items(),
              (std::vector<std::string>{"Bankura=01", "Purulia=02", "Nadia=03"}));
    EXPECT_TRUE(w().cmbBlock.items().empty());
    EXPECT_TRUE(w().cmbDistrict.hasFocus());
    EXPECT_EQ(w().caption, "Select District");
}

TEST_F(SelDist, LeavingTheDistrictListEmptyShowsSelectValueAndAddsNoBlocks) {
    h.robot().click(w().cmbBlock);
    ASSERT_EQ(h.messages().size(), 1u);
    EXPECT_EQ(h.messages()[0].text, "Select Value");
    EXPECT_EQ(h.messages()[0].icon, vbCritical);
    EXPECT_EQ(h.messages()[0].title, "");
    EXPECT_TRUE(w().cmbBlock.items().empty());
}

TEST_F(SelDist, ATextWithoutACodePartShowsSelectValue) {
    h.robot().type(w().cmbDistrict, "Bankura");
    h.robot().tab();
    EXPECT_EQ(lastText(h), "Select Value");
    EXPECT_TRUE(w().cmbBlock.items().empty());
}

TEST_F(SelDist, TheBlockListHoldsTheBlocksOfTheLastDistrictLeftOnceEach) {
    chooseDistrict("Bankura=01");
    EXPECT_EQ(w().cmbBlock.items(), (std::vector<std::string>{"Onda=01", "Indpur=02"}));
    // The second visit must again give two entries, not four, so the old entries have to go before
    // the new ones are added.
    chooseDistrict("Bankura=01");
    EXPECT_EQ(w().cmbBlock.items(), (std::vector<std::string>{"Onda=01", "Indpur=02"}));
    chooseDistrict("Purulia=02");
    EXPECT_EQ(w().cmbBlock.items(), (std::vector<std::string>{"Hura=01"}));
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(SelDist, ADistrictWithoutBlocksLeavesTheBlockListAsItWas) {
    chooseDistrict("Purulia=02");
    // Nadia has no blocks, so the list still holds the Hura=01 that was loaded for Purulia.
    chooseDistrict("Nadia=03");
    EXPECT_EQ(w().cmbBlock.items(), (std::vector<std::string>{"Hura=01"}));
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(SelDist, EnterMovesOnAndPressesOK) {
    h.robot().pick(w().cmbDistrict, "Purulia=02");
    h.robot().enter();
    EXPECT_TRUE(w().cmbBlock.hasFocus());
    EXPECT_EQ(w().cmbBlock.items(), (std::vector<std::string>{"Hura=01"}));
    h.robot().pick(w().cmbBlock, "Hura=01");
    // The first two Enters only move the focus, from district to block and from block to OK. It
    // takes a third one, with OK focused, to close the window.
    h.robot().enter();
    EXPECT_TRUE(w().cmdOK.hasFocus());
    EXPECT_TRUE(h.isOpen("frmSelDist"));
    h.robot().enter();
    EXPECT_FALSE(h.isOpen("frmSelDist"));
    EXPECT_EQ(h.connect().strDistCode, "02");
}

TEST_F(SelDist, OKWithoutABlockShowsSelectValueAndKeepsTheWindow) {
    chooseDistrict("Bankura=01");
    h.robot().click(w().cmdOK);
    EXPECT_EQ(lastText(h), "Select Value");
    EXPECT_TRUE(h.isOpen("frmSelDist"));
    EXPECT_FALSE(h.isOpen("mdiVELK"));
    // The district was kept before the block was looked at.
    EXPECT_EQ(h.connect().strDistCode, "01");

    // A block text that is not empty but has no "=" is refused like an empty one.
    h.robot().type(w().cmbBlock, "Onda");  // no code part
    h.robot().click(w().cmdOK);
    EXPECT_EQ(lastText(h), "Select Value");
    EXPECT_TRUE(h.isOpen("frmSelDist"));
}

TEST_F(SelDist, OKStoresTheDistrictAndShowsTheMainWindowWithTheUsersFullName) {
    chooseDistrict("Purulia=02");
    h.robot().pick(w().cmbBlock, "Hura=01");
    h.robot().click(w().cmdOK);
    EXPECT_FALSE(h.isOpen("frmSelDist"));
    EXPECT_EQ(h.connect().strDistCode, "02");
    EXPECT_EQ(h.connect().strDistName, "Purulia");
    auto& main = h.window<mdiVELK>();
    EXPECT_TRUE(main.visible());
    EXPECT_EQ(main.windowState, ui::WindowState::Maximized);
    EXPECT_EQ(main.StatusBar1.panelText(3), std::string("Loggin By ") + Harness::kUserFullName);
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(SelDist, AnyTextWithACodePartIsAcceptedAsItStands) {
    // Neither text is an item of its list. The part before "=" becomes the name and the part after
    // it the code, with no demand that the district exists.
    h.robot().type(w().cmbDistrict, "Elsewhere=99");
    h.robot().tab();
    h.robot().type(w().cmbBlock, "x=y");
    h.robot().click(w().cmdOK);
    EXPECT_EQ(h.connect().strDistCode, "99");
    EXPECT_EQ(h.connect().strDistName, "Elsewhere");
    EXPECT_TRUE(h.window<mdiVELK>().visible());
}

TEST_F(SelDist, AwkwardTypedTextsNeverBreakTheBlockQuery) {
    for (const std::string& text :
         std::vector<std::string>{"x='; drop table Block; --", "ä=ö", "a=" + std::string(10000, 'x')}) {
        // The text is set first and the list is then entered and left, so the block query runs
        // once with each text. All three contain "=", so a message here would mean that the query
        // itself failed.
        w().cmbDistrict.setText(text);
        h.robot().focus(w().cmbDistrict);
        h.robot().tab();
        EXPECT_TRUE(h.messages().empty()) << lastText(h);
    }
    // Onda, Indpur and Hura are still there, so the quoted text was treated as a value and not run
    // as SQL.
    EXPECT_EQ(h.query("select * from Block").size(), 3u);
}

// Closing the choice ends the run, also when the login has made the hidden main window.
TEST(SelDistClose, TheCloseBoxEndsTheRunForEveryUser) {
    for (const char* letters : {"ABCDPRU", "AB"}) {
        // Closing the window ends the run, so each user needs a harness of their own.
        Harness h;
        addHashedUser(h, "Mita Roy", "mita", "pass", "User", letters);
        toLogin(h);
        tryLogin(h, "mita", "pass");
        ASSERT_TRUE(h.isOpen("frmSelDist"));
        h.robot().close(h.window<frmSelDist>());
        EXPECT_FALSE(h.running()) << letters;
    }
}

}  // namespace
}  // namespace velk::testing
