// The plain-SQLite side of a benchmark: one statement run bare on a raw connection.
#pragma once

#include <sqlite3.h>

#include <cstddef>
#include <string>
#include <vector>

namespace velk::bench {

// Prepares `sql`, binds `params` as texts, steps to the end reading every column as text (kept
// in `cells` when given, row after row) and finalizes; the bytes read, for DoNotOptimize.
inline size_t runBare(sqlite3* db, const char* sql, const std::vector<std::string>& params = {},
                      std::vector<std::string>* cells = nullptr) {
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    for (size_t i = 0; i < params.size(); ++i)
        sqlite3_bind_text(st, static_cast<int>(i + 1), params[i].c_str(),
                          static_cast<int>(params[i].size()), SQLITE_STATIC);
    size_t sink = 0;
    while (sqlite3_step(st) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(st); ++c) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, c));
            const int bytes = sqlite3_column_bytes(st, c);
            sink += static_cast<size_t>(bytes);
            if (cells) cells->emplace_back(text ? text : "", static_cast<size_t>(bytes));
        }
    sqlite3_finalize(st);
    return sink;
}

}  // namespace velk::bench
