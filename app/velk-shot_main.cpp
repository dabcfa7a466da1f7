// velk-shot WINDOW OUT.png: renders one window of the program to a PNG file without a display,
// opened on the default database (or VELK_DB) as a logged-in "Sadministrator" would see it;
// BackUp's windows (frmAdmin, frmBackUp) too.
#include <QApplication>
#include <cstdio>
#include <exception>
#include <string>

#include "backup/windows.h"
#include "core/Main.h"
#include "core/connect.h"
#include "core/window.h"
#include "platform/qt/frontend.h"
#include "platform/ui/ui.h"

int main(int argc, char** argv) {
    using namespace velk;
    if (argc != 3) {
        std::fprintf(stderr, "usage: velk-shot WINDOW OUT.png\n");
        return 2;
    }
    const std::string name = argv[1], out = argv[2];
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    // The offscreen platform's notes about what it cannot do (raise a window) are of no use here.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& msg) {
        if (type == QtDebugMsg || msg.startsWith(QLatin1String("This plugin does not support")) ||
            msg.startsWith(QLatin1String("QStandardPaths:")))
            return;
        std::fprintf(stderr, "%s\n", qPrintable(msg));
    });
    QApplication qapp(argc, argv);

    // Headless model: message boxes a window shows while loading answer with their default
    // button instead of waiting for a user.
    ui::Application app;
    app.useRealClock();  // the date and time panels show now
    core::registerWindows(app);
    registers::registerWindows(app);
    accounts::registerWindows(app);
    reports::registerWindows(app);
    backup::registerWindows(app);  // BackUp's two windows as well
    app.title = "Tarvelon";
    if (!app.isRegistered(name)) {
        std::fprintf(stderr, "no window named %s\n", name.c_str());
        return 1;
    }

    Connect& g = connectOf(app);
    if (auto problem = core::databaseProblem(g.dbPath)) {
        std::fprintf(stderr, "%s\n", problem->c_str());
        return 1;
    }
    try {
        g.OpenConnection();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "cannot open the database %s: %s\n", g.dbPath.c_str(), e.what());
        return 1;
    }
    g.strUserName = "Administrator";
    g.strDesignation = "Sadministrator";
    try {
        auto rs = g.gConnection->openRecordset("select District_Code, District_Name from District order by District_Code");
        if (!rs->eof()) {
            g.strDistCode = rs->field("District_Code").text();
            g.strDistName = rs->field("District_Name").text();
        }
    } catch (const std::exception&) {
        // No districts to work on: the window opens as it would before the district choice.
    }

    ui::Form* form = nullptr;
    try {
        ui::Form& f = app.form(name);
        if (!f.unloaded()) f.show();
        app.settle();
        form = app.find(name);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s failed to open: %s\n", name.c_str(), e.what());
        return 1;
    }
    for (const ui::Message& m : app.messages())
        std::fprintf(stderr, "%s showed: %s\n", name.c_str(), m.text.c_str());
    if (!form) {
        std::fprintf(stderr, "%s closed itself while opening\n", name.c_str());
        return 1;
    }
    if (!qt::renderToPng(*form, out)) {
        std::fprintf(stderr, "cannot write %s\n", out.c_str());
        return 1;
    }
    return 0;
}
