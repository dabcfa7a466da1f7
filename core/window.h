// The base of every window of the system: a window of the model that knows the run's module
// Connect as `g`, so handlers read as they were written:
//     g.OpenConnection();
//     g.gRs1 = g.gConnection->openRecordset("select * from District");
//     g.FillFlexGrid(*g.gRs1, grdDistrict);
//     if (g.CheckBlank(*this) == -1) return;
#pragma once

#include <string>

#include "core/connect.h"
#include "platform/ui/ui.h"

namespace velk {

// Key codes, message-box styles and answers by their usual names in every window's code.
using namespace ui::vb;

class Window : public ui::Form {
public:
    Window(ui::Application& app, std::string name, ui::FormKind kind = ui::FormKind::MdiChild);

    Connect& g;
};

// Each subsystem registers its windows with the application by name (subsystem folders'
// windows.cpp); the program and the test harness call all four.
namespace core { void registerWindows(ui::Application& app); }
namespace registers { void registerWindows(ui::Application& app); }
namespace accounts { void registerWindows(ui::Application& app); }
namespace reports { void registerWindows(ui::Application& app); }

}  // namespace velk
