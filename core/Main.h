// The program's start procedure and the check that comes before it: the program works only on
// a database made by velk-newdb and never makes one itself.
#pragma once

#include <optional>
#include <string>

namespace velk::ui {
class Application;
}

namespace velk {

// Shows the splash without waiting and returns; the run goes on while a window is open.
void Main(ui::Application& app);

namespace core {

// Why the program cannot start on `path` (missing, not a database, not a supplied one), as the
// message the user sees, naming the path and the velk-newdb command; nothing when it can.
// Reads the file only: it is never created, changed or converted.
std::optional<std::string> databaseProblem(const std::string& path);

}  // namespace core
}  // namespace velk
