// A copy of a database file taken while other programs may have it open: SQLite's online
// backup reads every page under one read lock, so the copy is the last committed state, whole,
// never a mix of pages from before and after another program's commit (a plain file copy can
// be). The copy is checked by the database itself before anyone is told it is good.
#pragma once

#include <optional>
#include <string>

namespace velk::db {

// Copies the database `source` (an existing file; never created) into the new file `target`
// and makes it durable on disk. Waits for a writer that is committing (the busy timeout), never
// for one that only holds an open transaction: its uncommitted rows are not in the copy.
// Throws Error with the database's own words when the copy cannot be taken or written; the
// caller removes what was written of `target`.
void backupDatabase(const std::string& source, const std::string& target);

// The database's own check of a file (PRAGMA integrity_check): nothing when the file is a whole
// database, otherwise the first thing found wrong. Reads only.
std::optional<std::string> integrityProblem(const std::string& path);

}  // namespace velk::db
