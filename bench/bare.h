// The plain-SQLite side of a benchmark, at its fastest: a connection opened without a mutex
// (as the layer's own are), statements stepped with every column read straight from the
// statement, nothing copied out.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <vector>

namespace velk::bench {

// A raw connection to `path` with the file settings the layer uses (rollback journal,
// synchronous=FULL), no mutex and the layer's busy timeout.
inline sqlite3* openBare(const std::string& path) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr);
    sqlite3_busy_timeout(db, 5000);
    sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL;", nullptr, nullptr,
                 nullptr);
    return db;
}

// Prepares `sql`, binds `params` as texts, steps to the end reading every column's text and
// length from the statement, and finalizes; the bytes read, for DoNotOptimize.
inline size_t runBare(sqlite3* db, const char* sql, const std::vector<std::string>& params = {}) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(),
                          static_cast<int>(params[i].size()), SQLITE_STATIC);
    size_t sink = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < n; ++c) {
            const unsigned char* text = sqlite3_column_text(st, c);
            sink += static_cast<size_t>(sqlite3_column_bytes(st, c)) + (text ? *text : 0);
        }
    sqlite3_finalize(st);
    return sink;
}

// The same, keeping every cell's text (row after row) in `cells`: the bare side of a reader
// that copies what it reads out of the statement, as a filled grid does.
inline size_t runBare(sqlite3* db, const char* sql, const std::vector<std::string>& params,
                      std::vector<std::string>* cells) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(),
                          static_cast<int>(params[i].size()), SQLITE_STATIC);
    size_t sink = 0;
    const int n = sqlite3_column_count(st);
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < n; ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            const int bytes = sqlite3_column_bytes(st, c);
            sink += static_cast<size_t>(bytes);
            cells->emplace_back(text ? text : "", static_cast<size_t>(bytes));
        }
    sqlite3_finalize(st);
    return sink;
}

// The write transaction a save that reads a next code takes before its read.
struct BareTransaction {
    sqlite3* db;
    explicit BareTransaction(sqlite3* d) : db(d) {
        sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    }
    ~BareTransaction() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
};

}  // namespace velk::bench
