/*
 * Takes the database path from the environment first, otherwise builds it under the data folder.
 */
#include "core/schema/paths.h"

#include <cstdlib>

#include "platform/os/os.h"

namespace velk::schema {

std::string defaultDatabasePath() {
    if (const char* db = std::getenv("VELK_DB"); db && *db) return db;
    return os::utf8(os::dataFolder() / "Tarvelon" / "VELK.db");
}

}  // namespace velk::schema
