// The body of prjVELK, kept in a header so that the start-up benchmark runs exactly what the
// program runs (the program's main is this and nothing else).
#pragma once

#include <functional>
#include <string>

#include "core/Main.h"
#include "core/connect.h"
#include "core/window.h"
#include "platform/qt/frontend.h"
#include "platform/ui/application.h"

namespace velk::app {

// Checks the database, registers every window and runs the program on the Qt front end.
// `afterStart` runs right after the start procedure (the benchmark's probe; nothing otherwise).
// On a missing or foreign database the user is told so, and the program ends without touching
// the file.
inline int prjVELK(int argc, char** argv,
                   const std::function<void(ui::Application&)>& afterStart = {}) {
    ui::Application app;
    core::registerWindows(app);
    registers::registerWindows(app);
    accounts::registerWindows(app);
    reports::registerWindows(app);

    const std::string path = connectOf(app).dbPath;
    if (auto problem = core::databaseProblem(path)) {
        velk::qt::run(app, argc, argv, [&] { app.msgBox(*problem, vbCritical + vbOKOnly); });
        return 1;
    }
    return velk::qt::run(app, argc, argv, [&] {
        Main(app);
        if (afterStart) afterStart(app);
    });
}

}  // namespace velk::app
