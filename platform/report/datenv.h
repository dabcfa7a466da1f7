// The data environment: named commands over one connection of its own, each run into a
// read-only snapshot kept under the command's name until the environment is discarded.
//
// A command is a plain query, or a grouping text of the form
//     SHAPE {inner query}  AS child COMPUTE child[, SUM(child.'col') AS name ...] BY 'a','b',...
// whose result has one parent row per distinct combination of the BY values (compared as the
// database compares text: letters without regard to case; Null equals Null), in the order of
// each group's first inner row; a parent row's columns are the BY columns (showing its first
// child row's values), then the SUM columns, and its child rows are the inner rows of the group
// in the inner query's order (the child column itself holds their number). Field names are
// matched without regard to case.
//
//     report::Environment env(dbPath);
//     env.add("comIndGrp", "SELECT tmpGroupDtls.* FROM tmpGroupDtls");
//     auto r = env.run("comIndGrp");          // kept: env.result("comIndGrp") == r
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/db.h"

namespace velk::report {

// A snapshot of rows. For a grouped command, `children[i]` holds the child rows of parent row i
// (children is empty for a plain result).
struct Result {
    std::vector<std::string> columns;
    std::vector<std::vector<db::Value>> rows;
    std::string childName;  // the grouped command's child ("" for a plain result)
    std::vector<std::shared_ptr<const Result>> children;

    int column(std::string_view name) const;  // any letter case; -1 when there is none
    bool grouped() const { return !childName.empty(); }
    size_t size() const { return rows.size(); }
    // The value of a column in a row; Null when the column does not exist.
    db::Value value(size_t row, std::string_view name) const;
};

// A grouping text taken apart.
struct Shape {
    struct Sum {
        std::string column;  // summed over the child rows
        std::string as;      // the computed column's name
    };
    std::string inner;  // the query between the braces
    std::string child;
    std::vector<Sum> sums;
    std::vector<std::string> by;
};

// nullopt when the text is not a grouping text (it does not begin with SHAPE); db::Error when it
// begins with SHAPE but does not follow the form above.
std::optional<Shape> parseShape(std::string_view text);

// Forms the parent rows of `shape` over its inner rows. db::Error when a BY or SUM column is not
// among the inner rows' columns.
std::shared_ptr<const Result> group(const Shape& shape, std::shared_ptr<const Result> inner);

// Reads a whole query into a snapshot.
std::shared_ptr<const Result> snapshot(db::Connection& conn, std::string_view sql);

class Environment {
public:
    // The connection to `path` is opened before the first command runs, not here.
    explicit Environment(std::string path);
    void add(std::string name, std::string text);
    const std::string& text(std::string_view name) const;  // db::Error for an unknown command
    std::vector<std::string> commands() const;             // in the order they were added
    // Runs the command (opening the connection if need be) and keeps its result.
    std::shared_ptr<const Result> run(std::string_view name);
    // The result kept under the command's name; nullptr when it has not run.
    std::shared_ptr<const Result> result(std::string_view name) const;
    bool connected() const { return conn_ != nullptr; }

private:
    std::string path_;
    std::shared_ptr<db::Connection> conn_;
    std::vector<std::pair<std::string, std::string>> commands_;
    std::map<std::string, std::shared_ptr<const Result>, std::less<>> results_;  // lower-case names
};

}  // namespace velk::report
