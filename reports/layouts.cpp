/*
 * Turns a layout's name into a built layout and, on request, into a preview window. LayoutOf looks
 * in the application's Layouts service first and calls the builder from the static table only on a
 * miss; ShowLayout goes through LayoutOf, so it renders the very object that callers have changed.
 * The layout's dataMember then selects the rows in deVELK.
 */
#include "reports/layouts.h"

#include <map>
#include <stdexcept>
#include <string>

#include "platform/ui/application.h"
#include "reports/deVELK.h"

namespace velk::reports {

namespace {

using Definition = report::Layout (*)();

// Every layout of the system by name.
const std::map<std::string, Definition, std::less<>>& definitions() {
    static const std::map<std::string, Definition, std::less<>> table = {
        {"rptBill", &rptBill},
        {"rptIndGrpDtls", &rptIndGrpDtls},
        {"rptIndCCUtil", &rptIndCCUtil},
        {"rptIndCCLimit", &rptIndCCLimit},
        {"rptIndProjDtls", &rptIndProjDtls},
        {"rptIndLoanRepay", &rptIndLoanRepay},
        {"rptDistrictwise", &rptDistrictwise},
        {"rptGrpStat", &rptGrpStat},
        {"rptIndTrn", &rptIndTrn},
        {"rptIndActDtls", &rptIndActDtls},
        {"rptIndGrad", &rptIndGrad},
        {"rptIndCCGenInf", &rptIndCCGenInf},
    };
    return table;
}

// Held as a service of the application. A std::map keeps its elements in place when others are
// inserted, so a reference returned by LayoutOf survives the making of further layouts.
struct Layouts {
    explicit Layouts(ui::Application&) {}
    std::map<std::string, report::Layout, std::less<>> made;
};

}  // namespace

report::Layout& LayoutOf(ui::Application& app, std::string_view name) {
    auto& layouts = app.service<Layouts>();
    auto it = layouts.made.find(name);
    if (it == layouts.made.end()) {
        auto def = definitions().find(name);
        // Thrown before anything is stored, so an unknown name leaves the made layouts as they
        // were.
        if (def == definitions().end())
            throw std::out_of_range("There is no report layout " + std::string(name));
        it = layouts.made.emplace(std::string(name), def->second()).first;
    }
    return it->second;
}

report::Preview& ShowLayout(ui::Application& app, std::string_view name, bool maximised) {
    const report::Layout& layout = LayoutOf(app, name);
    deVELK& env = deVELKOf(app);
    auto result = env.result(layout.dataMember);
    if (!result) result = env.run(layout.dataMember);
    return report::showPreview(app, report::render(layout, *result), maximised);
}

}  // namespace velk::reports
