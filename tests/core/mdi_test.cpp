// The main window: the menu tree, the commands, Exit and the close box, the status bar; and
// the data-synchronisation window behind its hidden item.
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "core/frmDataSync.h"
#include "core/frmUserAdmin.h"
#include "core_support.h"

namespace velk::testing {
namespace {

// One expected menu item. The rows stand in depth-first order, each parent before its children,
// and the tree test depends on that both to pair rows with items and to carry hiding downwards.
struct MenuRow {
    const char* name;
    const char* caption;
    const char* under;  // "" for the menu bar
    // Tells only of the item's own flag. mnuLoanTaken is false here although its parent mmnuLoan
    // is hidden and it cannot be reached.
    bool hidden;
};

// The menu tree as designed, in order.
const MenuRow kMenu[] = {
    {"mnuMaster", "Master", "", false},
    {"mnuDistrict", "District", "mnuMaster", false},
    {"mnuBlock", "Block", "mnuMaster", false},
    {"mnuGramPanchayat", "Gram Panchayat", "mnuMaster", false},
    {"mnuVillage", "Villages", "mnuMaster", false},
    {"mnubankMast", "Bank master", "mnuMaster", false},
    {"mnuBanks", "Bank Details", "mnuMaster", false},
    {"mnuNGO", "SHPI", "mnuMaster", false},
    {"mnuStatus", "Status", "mnuMaster", true},
    {"mnuActMast", "Activity", "mnuMaster", false},
    {"mnuGroups", "Groups", "", false},
    {"mnuGrpDtls", "Details", "mnuGroups", false},
    {"mnusav", "Savings Account", "mnuGroups", false},
    {"mnuSavApp", "Application", "mnusav", false},
    {"mnuSavDep", "Capturing in Savings", "mnusav", false},
    {"mnuCCAcc", "CC Account", "mnuGroups", false},
    {"mnuCCApp", "Application", "mnuCCAcc", true},
    {"mnuDepCC", "Repaid to CC", "mnuCCAcc", true},
    {"mnuDrawnCC", "Drawn from CC", "mnuCCAcc", true},
    {"mnuCCLimit", "Enhancement of CC", "mnuCCAcc", true},
    {"mnuCCCap", "CC Capturing", "mnuCCAcc", false},
    {"mmnuLoan", "Loan", "mnuGroups", true},
    {"mnuLoanTaken", "Loan Taken", "mmnuLoan", false},
    {"mnuLoanPay", "Loan Payment", "mmnuLoan", false},
    {"mnuFund", "Fund", "mnuGroups", true},
    {"mnuRF", "RF", "mnuFund", false},
    {"mnuCC", "CC", "mnuFund", false},
    {"mnuCCDrawn", "Drawn", "mnuCC", false},
    {"CCRepaid", "Repaid", "mnuCC", false},
    {"mnuTranDtls", "Training Details", "mnuGroups", false},
    {"mnuAch", "Achievements", "mnuGroups", false},
    {"mnuAchApply", "Apply", "mnuAch", false},
    {"mnuAchPass", "Passed", "mnuAch", false},
    {"mnuProjDtls", "Project Details", "mnuGroups", false},
    {"mnuActivity", "Activity", "mnuGroups", false},
    {"mnuGenIncome", "Generated Income", "mnuGroups", false},
    {"mnuNGORecPay", "SHPI Payment", "", true},
    {"mnuNGOBill", "Bill Submission", "mnuNGORecPay", false},
    {"mnuNGOPay", "Received Payment", "mnuNGORecPay", false},
    {"mnuDataSync", "Data Syncronization", "", true},
    {"mnuReports", "Reports", "", false},
    {"mnuInd", "Individual", "mnuReports", false},
    {"mnuIndGrpDtls", "Group Details", "mnuInd", false},
    {"mnuIndTraining", "training Details", "mnuInd", false},
    {"mnuIndAct", "Activity", "mnuInd", false},
    {"mnuIndGrad", "Gradation", "mnuInd", false},
    {"mnIndCC", "CC", "mnuInd", false},
    {"mnuCCGenInf", "Generation Information", "mnIndCC", false},
    {"mnuCCUtil", "Utilization", "mnIndCC", false},
    {"mnuIndCCLimit", "Limit", "mnIndCC", false},
    {"mnuIndProjLoan", "Project Loan", "mnuInd", false},
    {"mnuProjGenInf", "General Information", "mnuIndProjLoan", true},
    {"mnuIndProjLoanDtls", "Details", "mnuIndProjLoan", false},
    {"mnuIndLoanRepay", "Repay", "mnuIndProjLoan", false},
    {"mnuCons", "Consolidated", "mnuReports", true},
    {"mnuSynopsis", "Synopsis", "mnuCons", false},
    {"mnuDBGPwise", "District/Block/GP Wise", "mnuSynopsis", false},
    {"mnuBankWise", "Bank Wise", "mnuSynopsis", false},
    {"mnuStatuswise", "Status wise", "mnuSynopsis", false},
    {"mnuGroupwise", "Group Wise", "mnuSynopsis", false},
    {"mnuFinStat", "Financial Status", "mnuCons", false},
    {"mnuLoan", "Loan", "mnuCons", false},
    {"mnuFunds", "Fund", "mnuCons", false},
    {"mnuSavings", "Savings", "mnuCons", false},
    {"mnuGradstat", "Gradation Status", "mnuReports", true},
    {"mnuDRDCwise", "DRDC Wise", "mnuReports", true},
    {"mnuCustomRep", "Custom Report", "mnuReports", true},
    {"mnuUserAdmin", "User Administration", "", false},
    {"mnuExit", "Exit", "", false},
};

// Child and Separate are checked by the window's kind. Modal is checked by whether the robot's
// modal handler ran, since such a window is gone again by the time the command returns.
enum Shown { Child, Separate, Modal };

// Items whose command opens a window, with the window and how it is shown.
struct Opens {
    const char* item;
    const char* window;
    Shown how;
};
// Two items, mnuCCDrawn and CCRepaid, lead to the same window, so the second finds it already
// open. A new command that opens a window needs a row here to be covered by the test that walks
// this table.
const Opens kOpens[] = {
    {"mnuDistrict", "frmDistrict", Child}, {"mnuBlock", "frmBlock", Child},
    {"mnuGramPanchayat", "frmGP", Child}, {"mnuVillage", "frmVillage", Child},
    {"mnubankMast", "frmBankMaster", Child}, {"mnuBanks", "frmBank", Child},
    {"mnuNGO", "frmNGO", Child}, {"mnuStatus", "frmStatus", Child},
    {"mnuActMast", "frmActivityMaster", Separate}, {"mnuGrpDtls", "frmGroupDtls", Child},
    {"mnuSavApp", "frmSavApp", Child}, {"mnuSavDep", "frmSavTran", Child},
    {"mnuDepCC", "frmCCApp", Separate}, {"mnuCCLimit", "frmCCEnhancement", Child},
    {"mnuCCCap", "frmCCCapture", Separate}, {"mnuLoanTaken", "frmLoanRec", Child},
    {"mnuLoanPay", "frmLoanPay", Child}, {"mnuRF", "frmFund", Child},
    {"mnuCCDrawn", "frmCCFund", Child}, {"CCRepaid", "frmCCFund", Child},
    {"mnuTranDtls", "frmTraining", Child}, {"mnuAchApply", "frmAchievement", Child},
    {"mnuAchPass", "frmAchPass", Child}, {"mnuProjDtls", "frmProjTran", Modal},
    {"mnuActivity", "frmActivity", Child}, {"mnuGenIncome", "frmGroupIncome", Child},
    {"mnuNGOBill", "frmClaimBill1", Child}, {"mnuNGOPay", "frmNGOPay", Child},
    {"mnuDataSync", "frmDataSync", Child}, {"mnuIndGrpDtls", "frmrptIndGrpDtls", Child},
    {"mnuIndTraining", "frmrptIndTrn", Child}, {"mnuIndAct", "frmrptIndAct", Separate},
    {"mnuIndGrad", "frmrptIndGrad", Separate}, {"mnuCCGenInf", "frmrptIndCCGenInf", Separate},
    {"mnuCCUtil", "frmrptIndCCUtil", Separate}, {"mnuIndCCLimit", "frmIndCCLimit", Separate},
    {"mnuIndProjLoanDtls", "frmrptIndLoanDtls", Separate},
    {"mnuIndLoanRepay", "frmIndLoanRepay", Separate}, {"mnuDBGPwise", "frmrptGrpDtls", Separate},
    {"mnuSavings", "frmrptSav", Child}, {"mnuCustomRep", "frmReportSearch", Separate},
    {"mnuUserAdmin", "frmUserAdmin", Child},
};

// A window that counts its loads, standing in for one that is not built yet.
struct Probe : Window {
    // Load is set in the constructor, before the window can load, so the count includes the first
    // time. A count that stays at 1 means the window was reused and not loaded again.
    Probe(ui::Application& app, const std::string& name, ui::FormKind kind) : Window(app, name, kind) {
        Load = [this] { ++loads; };
    }
    int loads = 0;
};

// Registration builds a window from the application alone, so each probe is a type of its own that
// fixes its name and kind.
struct CCFundProbe : Probe {
    explicit CCFundProbe(ui::Application& app) : Probe(app, "frmCCFund", ui::FormKind::MdiChild) {}
};
struct ProjTranProbe : Probe {
    explicit ProjTranProbe(ui::Application& app) : Probe(app, "frmProjTran", ui::FormKind::Separate) {}
};
struct SeparateProbe : Probe {
    explicit SeparateProbe(ui::Application& app) : Probe(app, "frmSeparateProbe", ui::FormKind::Separate) {}
};

// Every test of this fixture starts logged in, with the main window open and no messages waiting.
class Menu : public ::testing::Test {
protected:
    void SetUp() override {
        addDistricts(h);
        h.loginAs(Harness::kUser, Harness::kPassword, "01", "01");
        // Clearing here lets the tests count messages from zero, whatever the login showed.
        h.app().clearMessages();
    }
    // The window is looked up at each call and not kept as a reference, because some tests close
    // it.
    mdiVELK& main() { return h.window<mdiVELK>(); }
    Harness h;
};

TEST_F(Menu, TheTreeIsTheDesignedOneWithTheFourteenHiddenItemsNeverOffered) {
    std::vector<const ui::MenuItem*> all;
    // Takes the item before its children, which gives the same order as kMenu. It is a
    // std::function because a lambda held in an auto variable could not call itself by name.
    std::function<void(const ui::MenuItem&)> walk = [&](const ui::MenuItem& m) {
        all.push_back(&m);
        for (const auto* c : m.children()) walk(*c);
    };
    for (const auto* m : main().menus()) walk(*m);
    // This has to stop the test when it fails: the loop below uses the same index for both lists,
    // and a longer tree would read past the end of kMenu.
    ASSERT_EQ(all.size(), std::size(kMenu));
    int hidden = 0;
    // Names of the items that are hidden or lie anywhere below a hidden one.
    std::set<std::string> unreachableUnder;
    for (size_t i = 0; i < all.size(); ++i) {
        const auto& row = kMenu[i];
        const auto& item = *all[i];
        EXPECT_EQ(item.name(), row.name);
        EXPECT_EQ(item.caption, row.caption) << row.name;
        EXPECT_EQ(item.parent() ? item.parent()->name() : "", row.under) << row.name;
        EXPECT_EQ(item.visible, !row.hidden) << row.name;
        EXPECT_TRUE(item.shortcut.empty());
        EXPECT_EQ(item.caption.find('&'), std::string::npos);
        hidden += row.hidden;
        // Hiding is handed down one level at a time. mnuCons is hidden and goes into the set,
        // mnuSynopsis follows because its parent is there, and then mnuDBGPwise follows
        // mnuSynopsis. This works only while parents come before children in the table.
        const bool underHidden = row.hidden || unreachableUnder.count(row.under);
        if (underHidden) unreachableUnder.insert(row.name);
        EXPECT_EQ(item.reachable(), !underHidden) << row.name;
        // Every offered item has a command or a submenu.
        if (item.reachable()) {
            EXPECT_TRUE(item.Click || !item.children().empty()) << row.name;
        }
    }
    // Counts the items with a flag of their own, not those cut off by a hidden parent, such as
    // mnuRF under mnuFund.
    EXPECT_EQ(hidden, 14);
    // The names cover both kinds: mnuStatus, mnuDataSync and mnuCustomRep are hidden themselves,
    // while the other four are visible items below a hidden one. The menu must refuse both alike.
    for (const char* name : {"mnuStatus", "mnuDataSync", "mnuCustomRep", "mnuDBGPwise", "mnuRF",
                             "mnuNGOBill", "mnuBankWise"})
        EXPECT_THROW(h.menu(name), ui::ScriptError) << name;
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(Menu, StatusBarHasItsFivePanels) {
    // The clock changes after the main window is already up, so the date and time panels must
    // follow the current time and not the time of loading.
    h.setClock({2007, 12, 14, 9, 5, 3});
    auto& bar = main().StatusBar1;
    ASSERT_EQ(bar.panels.size(), 5u);
    const ui::PanelStyle styles[] = {ui::PanelStyle::Date, ui::PanelStyle::Time,
                                     ui::PanelStyle::Text, ui::PanelStyle::Caps,
                                     ui::PanelStyle::Num};
    const int widths[] = {1880, 1880, 5000, 1800, 1880};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(bar.panels[i].style, styles[i]);
        EXPECT_EQ(bar.panels[i].width, widths[i]);
    }
    // panelText counts panels from 1, while the panels list counts from 0: panelText(3) is
    // panels[2], the one with the Text style.
    EXPECT_EQ(bar.panelText(1), "14/12/2007");
    EXPECT_EQ(bar.panelText(2), "09:05:03");
    EXPECT_EQ(bar.panelText(3), "Loggin By Administrator");
    EXPECT_EQ(bar.font.name, "Bookman Old Style");
    EXPECT_EQ(main().caption, "Tarvelon");
}

TEST_F(Menu, ACommandOpensItsWindowOnceAndBringsItForwardAgainWithoutReloading) {
    h.menu("mnuUserAdmin");
    auto& admin = h.window<frmUserAdmin>();
    // The typed text is the marker: if the second command loaded the window anew, it would be
    // lost.
    h.robot().type(admin.tbName, "Kept Text");
    const auto items = admin.cbUserAdminDesignation.items();
    // Another window has to come to the front first, or the second command would have nothing to
    // bring forward.
    h.open("frmDataSync");
    EXPECT_EQ(h.app().activeForm(), &h.window("frmDataSync"));

    h.menu("mnuUserAdmin");
    EXPECT_EQ(&h.window<frmUserAdmin>(), &admin);
    EXPECT_EQ(h.app().activeForm(), &admin);
    EXPECT_EQ(admin.tbName.text(), "Kept Text");
    // The list is compared as a whole, so a second filling that added the same entries again would
    // show.
    EXPECT_EQ(admin.cbUserAdminDesignation.items(), items);
}

// Each command runs as the menu runs it (hidden items too, their windows exist); the window
// comes up as the menu table says: inside the main window, on its own, or modal.
TEST_F(Menu, EveryCommandOfABuiltWindowShowsItAsDesigned) {
    for (const Opens& o : kOpens) {
        // Windows of other subsystems may not be registered in this program; their rows are passed
        // over.
        if (!h.app().isRegistered(o.window)) continue;
        bool sawModal = false;
        // The handler must be in place before the command runs. A modal window holds the command
        // until it closes, and it is the handler that closes it.
        h.robot().onModal(o.window, [&] {
            sawModal = true;
            h.window(o.window).unload();
        });
        // The Click is run directly because choosing a hidden item through the menu raises a
        // ScriptError.
        h.app().dispatch(main().findMenu(o.item)->Click);
        h.app().settle();
        EXPECT_EQ(sawModal, o.how == Modal) << o.item;
        // A modal window was unloaded by the handler, so there is no open window left to look at.
        if (o.how == Modal) continue;
        // Stops the test before the lookup below, which needs the window to be open.
        ASSERT_TRUE(h.isOpen(o.window)) << o.item;
        ui::Form& w = h.window(o.window);
        EXPECT_TRUE(w.visible()) << o.item;
        EXPECT_EQ(w.kind(), o.how == Child ? ui::FormKind::MdiChild : ui::FormKind::Separate)
            << o.item;
    }
}

// A window that closes itself while it loads (say, for want of data) leaves the menu usable.
struct ClosesOnLoad : Window {
    // The unload happens inside Load, before the command that opened the window has had its turn
    // to show it.
    explicit ClosesOnLoad(ui::Application& app) : Window(app, "frmDistrict") {
        Load = [this] { unload(); };
    }
};

TEST(MenuAlone, AWindowThatClosesWhileLoadingIsNotShown) {
    ui::Application app;
    core::registerWindows(app);
    // Takes the name that the District command opens, so that command meets the window that closes
    // itself.
    app.registerWindow<ClosesOnLoad>("frmDistrict");
    auto& main = app.form<mdiVELK>();
    main.show();
    ui::Robot robot(app);
    robot.choose(main.mnuDistrict);
    // Choosing it again shows that the first attempt left nothing behind: the menu still answers,
    // and the window is built and closed once more.
    robot.choose(main.mnuDistrict);
    EXPECT_FALSE(app.find("frmDistrict"));
    EXPECT_TRUE(app.messages().empty());
    EXPECT_EQ(app.activeForm(), &main);
}

TEST_F(Menu, TheGroupRegisterCommandWarnsTwiceEveryTimeAndSetsThePickerMode) {
    // The second round finds the warnings coming again, even where the group window is still open
    // from the first.
    for (int round = 0; round < 2; ++round) {
        h.app().clearMessages();
        // The mode is put to another value in each round, so "All" can only come from the command
        // just run.
        h.connect().strGrpPopMode = "Bill";
        h.menu("mnuGrpDtls");
        EXPECT_EQ(h.connect().strGrpPopMode, "All");
        ASSERT_EQ(h.messages().size(), 2u) << round;
        EXPECT_EQ(h.messages()[0].text,
                  "Red fields are mandatory, if there is no data related to mandatory fields "
                  "then \r\n mention N/M for character values and 0 for numerical values");
        EXPECT_EQ(h.messages()[1].text,
                  "Select the data from the list where list is available; Don't write any "
                  "character or number  \r\n where list is available ");
        for (const auto& m : h.messages()) {
            EXPECT_EQ(m.title, "WARNING!!!");
            EXPECT_EQ(m.icon, vbCritical);
            EXPECT_EQ(m.buttons, vbOKOnly);
        }
        // The warnings and the picker mode are due in any case; the window itself can be expected
        // only where it is registered.
        if (h.app().isRegistered("frmGroupDtls")) {
            EXPECT_TRUE(h.isOpen("frmGroupDtls"));
        }
    }
}

TEST_F(Menu, DrawnAndRepaidSwitchTheSameCCFundWindow) {
    // The probe is registered only where the real window is not, so the same test serves both.
    if (!h.app().isRegistered("frmCCFund"))
        h.app().registerWindow<CCFundProbe>("frmCCFund");
    // The fund items sit under a hidden submenu: the commands run as the menu would run them.
    auto run = [&](const char* item) { h.app().dispatch(main().findMenu(item)->Click); };
    run("mnuCCDrawn");
    ui::Form& fund = h.window("frmCCFund");
    EXPECT_EQ(fund.caption, "Drawn");
    EXPECT_TRUE(fund.visible());
    run("CCRepaid");
    // The address is compared, not just the name: Repaid must change the window that Drawn opened
    // and not build a second one.
    EXPECT_EQ(&h.window("frmCCFund"), &fund);
    EXPECT_EQ(fund.caption, "Repaid");
    run("mnuCCDrawn");
    EXPECT_EQ(fund.caption, "Drawn");
    // An open fund window only takes the new caption: it stays where it is.
    h.open("frmDataSync");
    run("CCRepaid");
    EXPECT_EQ(fund.caption, "Repaid");
    EXPECT_EQ(h.app().activeForm(), &h.window("frmDataSync"));
    // With the real window the cast gives null and the load count is left out. With the probe,
    // four commands in a row must have loaded it once.
    if (auto* probe = dynamic_cast<Probe*>(&fund)) {
        EXPECT_EQ(probe->loads, 1);
    }
}

TEST_F(Menu, TheProjectDialogIsModalWithItsCaptionAndBlocksTheMenu) {
    if (!h.app().isRegistered("frmProjTran"))
        h.app().registerWindow<ProjTranProbe>("frmProjTran");
    bool ran = false;
    // The checks sit in the handler because it runs while the dialog is open; h.menu below returns
    // only after the dialog has closed.
    h.robot().onModal("frmProjTran", [&] {
        ran = true;
        ui::Form& proj = h.window("frmProjTran");
        EXPECT_EQ(proj.caption, "Project");
        EXPECT_TRUE(proj.modal());
        // While the dialog is up, an ordinary command, Exit and the close box of the main window
        // are all refused.
        EXPECT_THROW(h.menu("mnuDistrict"), ui::ScriptError);
        EXPECT_THROW(h.menu("mnuExit"), ui::ScriptError);
        EXPECT_THROW(h.robot().close(main()), ui::ScriptError);
        // The handler has to end the dialog itself, or the command that opened it would not
        // return.
        proj.unload();
    });
    h.menu("mnuProjDtls");
    // Without this, a dialog that never came up modally would skip every check in the handler
    // unnoticed.
    EXPECT_TRUE(ran);
    EXPECT_FALSE(h.isOpen("frmProjTran"));
    EXPECT_TRUE(main().visible());
}

TEST_F(Menu, ExitClosesTheMainWindowWithItsChildrenAndSeparateWindowsStay) {
    h.app().registerWindow<SeparateProbe>("frmSeparateProbe");
    h.menu("mnuUserAdmin");
    h.open("frmDataSync");
    h.open("frmSeparateProbe");
    // Exit takes the two child windows along with the main window. The separate window is no
    // child, so it stays, and it alone keeps the program running.
    h.menu("mnuExit");
    EXPECT_FALSE(h.isOpen("mdiVELK"));
    EXPECT_FALSE(h.isOpen("frmUserAdmin"));
    EXPECT_FALSE(h.isOpen("frmDataSync"));
    EXPECT_TRUE(h.isOpen("frmSeparateProbe"));
    EXPECT_TRUE(h.running());
    // The program ends with its last window, not with the main window.
    h.robot().close(h.window("frmSeparateProbe"));
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(h.messages().empty());
}

TEST_F(Menu, TheCloseBoxDoesWhatExitDoes) {
    h.menu("mnuUserAdmin");
    // No separate window is open here, so closing the main window ends the program at once.
    h.robot().close(main());
    EXPECT_FALSE(h.isOpen("frmUserAdmin"));
    EXPECT_FALSE(h.running());
}

// Without the other subsystems an item whose window is not built does nothing at all.
TEST(MenuAlone, AnItemWhoseWindowIsNotBuiltDoesNothing) {
    ui::Application app;
    // Only the core windows are registered, with no Harness around them, so the commands chosen
    // below find no window under their names.
    core::registerWindows(app);
    auto& main = app.form<mdiVELK>();
    main.show();
    ui::Robot robot(app);
    for (const char* item : {"mnuDistrict", "mnuSavApp", "mnuIndGrpDtls", "mnuProjDtls",
                             "mnuActMast", "mnuCCCap"})
        robot.choose(*main.findMenu(item));
    // The two answers are queued before the command is chosen, one for each warning it shows.
    robot.answer(vbOK);
    robot.answer(vbOK);
    robot.choose(main.mnuGrpDtls);
    EXPECT_EQ(app.messages().size(), 2u);  // the warnings come all the same
    // The main window is still the only form: none of the commands left a half-made window behind.
    EXPECT_EQ(app.forms().size(), 1u);
    EXPECT_EQ(app.activeForm(), &main);
}

TEST(DataSync, OpensWithBothButtonsEnabledAndTheChoiceEnablesOne) {
    Harness h;
    auto& w = static_cast<frmDataSync&>(h.open("frmDataSync"));
    EXPECT_EQ(w.caption, "Data Syncronization");
    EXPECT_EQ(w.kind(), ui::FormKind::MdiChild);
    EXPECT_TRUE(w.cmdUpl.enabled);
    EXPECT_TRUE(w.cmdDnld.enabled);
    EXPECT_EQ(w.cmdUpl.toolTip, "Click for Upload Data");
    EXPECT_EQ(w.cmdDnld.toolTip, "Click for download data");
    // The bar exists but starts at or past the window's height, so it is not seen.
    EXPECT_GE(w.ProgressBar1.top, w.height);  // below the visible area

    // Both buttons are enabled only until the first choice. From then on an option enables its own
    // button and disables the other.
    h.robot().click(w.optUpl);
    EXPECT_TRUE(w.cmdUpl.enabled);
    EXPECT_FALSE(w.cmdDnld.enabled);
    h.robot().click(w.optDwnld);
    EXPECT_FALSE(w.cmdUpl.enabled);
    EXPECT_TRUE(w.cmdDnld.enabled);

    h.robot().click(w.cmdDnld);
    // Upload has to be chosen again before its button is clicked, because the download option
    // above had disabled it.
    h.robot().click(w.optUpl);
    h.robot().click(w.cmdUpl);
    EXPECT_TRUE(h.messages().empty());
    EXPECT_TRUE(h.isOpen("frmDataSync"));
}

}  // namespace
}  // namespace velk::testing
