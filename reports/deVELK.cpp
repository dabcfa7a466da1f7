/*
 * Keeps one data environment per application and hands it out on request. The constructor
 * registers the command texts by name, and the header's com methods run them by those names.
 * deVELKOf builds the environment when none is held, and discardDeVELK destroys it, so a reference
 * taken before a discard must not be used after it.
 */
#include "reports/deVELK.h"

#include "core/connect.h"
#include "platform/ui/application.h"

namespace velk::reports {

namespace {

struct Instance {
    explicit Instance(ui::Application&) {}
    // Null means no environment is held: deVELKOf then builds one, and hasDeVELK answers false.
    std::unique_ptr<deVELK> env;
};

}  // namespace

deVELK::deVELK(std::string path) : Environment(std::move(path)) {
    using namespace commands;
    // A name here must equal the string its method passes to run. The first entry spells out
    // std::pair to fix the element type that the bare braces after it take.
    for (auto [name, text] : {std::pair{"comBill", commands::comBill},
                              {"comGrpStat", commands::comGrpStat},
                              {"comDistrict_Grouping", commands::comDistrict_Grouping},
                              {"comBank_Grouping", commands::comBank_Grouping},
                              {"comIndGrp", commands::comIndGrp},
                              {"comIndTrn_Grouping", commands::comIndTrn_Grouping},
                              {"comIndAct_Grouping", commands::comIndAct_Grouping},
                              {"comIndGrad_Grouping", commands::comIndGrad_Grouping},
                              {"comIndCCGenInf_Grouping", commands::comIndCCGenInf_Grouping},
                              {"comIndCCUtil_Grouping", commands::comIndCCUtil_Grouping},
                              {"comIndCCEnhance_Grouping", commands::comIndCCEnhance_Grouping},
                              {"comIndProj_Grouping", commands::comIndProj_Grouping},
                              {"comIndLoanRepay_Grouping", commands::comIndLoanRepay_Grouping}})
        add(name, text);
}

deVELK& deVELKOf(ui::Application& app) {
    auto& in = app.service<Instance>();
    if (!in.env) in.env = std::make_unique<deVELK>(connectOf(app).dbPath);
    return *in.env;
}

// Resetting an empty pointer does nothing, so a discard before the first use is harmless.
void discardDeVELK(ui::Application& app) { app.service<Instance>().env.reset(); }

bool hasDeVELK(ui::Application& app) { return app.service<Instance>().env != nullptr; }

}  // namespace velk::reports
