// Where the database file lives when nothing else is said.
#pragma once

#include <string>

namespace velk::schema {

// VELK_DB when set and not empty; else <data folder>/Tarvelon/VELK.db, the data folder being
// $XDG_DATA_HOME (when absolute) or ~/.local/share, and %LOCALAPPDATA% on Windows.
std::string defaultDatabasePath();

}  // namespace velk::schema
