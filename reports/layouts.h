// The report layouts of the run and showing them. One instance of each layout exists per run
// (made on first use from its definition), so a window sets a run-time caption on it and then
// shows it:
//
//     reports::LayoutOf(app, "rptBill").setCaption("lblMemoNo", txtMemoNo.text());
//     reports::ShowLayout(app, "rptBill", /*maximised=*/false);
//
// Showing renders the layout over the result deVELK holds for its data member (running that
// command first when the environment holds none) into the layout's preview window: a new one,
// or the open one with its pages replaced and brought forward. A new layout is added by writing
// its definition (a function returning report::Layout, beside its window) and listing it in
// the table of layouts.cpp.
#pragma once

#include <string_view>

#include "platform/report/layout.h"
#include "platform/report/preview.h"

namespace velk::ui {
class Application;
}

namespace velk::reports {

// Definitions, each in its report's folder.
report::Layout rptBill();
report::Layout rptIndGrpDtls();
report::Layout rptIndCCUtil();
report::Layout rptIndCCLimit();
report::Layout rptIndProjDtls();
report::Layout rptIndLoanRepay();
report::Layout rptDistrictwise();
report::Layout rptGrpStat();
report::Layout rptIndTrn();
report::Layout rptIndActDtls();
report::Layout rptIndGrad();
report::Layout rptIndCCGenInf();

// The run's instance of a layout; std::out_of_range for a name without a definition.
report::Layout& LayoutOf(ui::Application& app, std::string_view name);
// Renders and shows it (see above). A failing command reaches the caller as db::Error.
report::Preview& ShowLayout(ui::Application& app, std::string_view name, bool maximised);

}  // namespace velk::reports
