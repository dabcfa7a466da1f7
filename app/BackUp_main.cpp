// BackUp: copies the database prjVELK uses into a new dated folder, behind the administrator
// password. `BackUp --set-password` sets that password (read from the terminal, or the first
// line of standard input); BackUp reads nothing else from its command line.
#include <cstdio>
#include <iostream>
#include <string>

#include "backup/settings.h"
#include "backup/windows.h"
#include "platform/os/os.h"
#include "platform/qt/frontend.h"
#include "platform/ui/application.h"

int main(int argc, char** argv) {
    using namespace velk;
    if (argc > 1) {
        if (argc != 2 || std::string(argv[1]) != "--set-password") {
            std::cerr << "usage: BackUp [--set-password]\n"
                         "Without an option it starts the backup window; --set-password sets the\n"
                         "administrator password (asked twice on a terminal, else the first line\n"
                         "of standard input).\n";
            return 2;
        }
        const bool terminal = os::stdinIsTerminal();
        return backup::setPasswordCommand(backup::defaultConfigFile(), std::cin, terminal,
                                          std::cout, std::cerr);
    }

    ui::Application app;
    backup::registerWindows(app);
    bool started = false;
    char* qtArgs[] = {argv[0], nullptr};  // Qt gets no options from the command line either
    int qtArgc = 1;
    const int rc = qt::run(app, qtArgc, qtArgs, [&] { started = backup::Main(app); });
    return started ? rc : 1;
}
