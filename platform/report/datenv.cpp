/*
 * Runs named commands and keeps their rows as snapshots in memory. A run looks up the command's
 * text, opens the connection on first use and tries parseShape: without a shape the whole text
 * goes to the database, otherwise only the inner query does and formGroups works on its rows.
 * There GroupIndex numbers the distinct keys, and that number indexes parent rows, child snapshots
 * and sums alike. The result is stored last, so a run that throws leaves the earlier one in place.
 */
#include "platform/report/datenv.h"

#include <cctype>
#include <cstdint>
#include <tuple>
#include <variant>

namespace velk::report {

namespace {

// Only A to Z change and other bytes pass through whatever the locale, so names and grouping keys
// fold by the same rule.
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

std::string folded(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = fold(c);
    return out;
}

bool iequals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (fold(a[i]) != fold(b[i])) return false;
    return true;
}

[[noreturn]] void malformed(std::string_view text, const std::string& why) {
    throw db::Error("Malformed grouping command (" + why + "): " + std::string(text));
}

// The words and signs after the braces: names, 'quoted names', and , ( ) .
struct Tokens {
    // Both views point into the caller's text and hold only while it lives; `whole` serves the
    // error messages, which quote the full command.
    std::string_view s;
    size_t at = 0;
    std::string_view whole;

    void blanks() {
        while (at < s.size() && std::isspace(static_cast<unsigned char>(s[at]))) ++at;
    }
    bool end() {
        blanks();
        return at >= s.size();
    }
    // Takes a sign by itself, a quoted name without its quotes, or a bare word up to a blank, sign
    // or quote: child.'a b' gives child, the dot, then a b. Running out of text throws, so
    // optional parts need peek or end first.
    std::string next() {
        blanks();
        if (at >= s.size()) malformed(whole, "it ends too early");
        const char c = s[at];
        if (c == ',' || c == '(' || c == ')' || c == '.') {
            ++at;
            return std::string(1, c);
        }
        if (c == '\'') {
            const size_t close = s.find('\'', at + 1);
            if (close == std::string_view::npos) malformed(whole, "a quote is not closed");
            std::string name(s.substr(at + 1, close - at - 1));
            at = close + 1;
            return name;
        }
        const size_t start = at;
        while (at < s.size() && !std::isspace(static_cast<unsigned char>(s[at])) &&
               std::string_view(",().'").find(s[at]) == std::string_view::npos)
            ++at;
        return std::string(s.substr(start, at - start));
    }
    // Puts the position back after reading. At the end it gives an empty text instead of throwing,
    // which stops the SUM loop and leaves the error to the next expect.
    std::string peek() {
        const size_t keep = at;
        std::string t = end() ? std::string() : next();
        at = keep;
        return t;
    }
    void expect(std::string_view word) {
        const std::string t = next();
        if (!iequals(t, word)) malformed(whole, "expected " + std::string(word) + ", found " + t);
    }
};

}  // namespace

int Result::column(std::string_view name) const {
    for (size_t i = 0; i < columns.size(); ++i)
        if (iequals(columns[i], name)) return static_cast<int>(i);
    return -1;
}

db::Value Result::value(size_t row, std::string_view name) const {
    const int c = column(name);
    if (c < 0 || row >= rows.size()) return {};
    return rows[row][c];
}

std::optional<Shape> parseShape(std::string_view text) {
    size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at]))) ++at;
    if (!iequals(text.substr(at, 5), "shape")) return std::nullopt;
    at += 5;
    const size_t open = text.find('{', at);
    if (open == std::string_view::npos) malformed(text, "no inner query in braces");
    // Nested braces belong to the inner query: in {a {b} c} the depth runs 1, 2, 1, 0, and the
    // last brace closes it.
    int depth = 0;
    size_t close = std::string_view::npos;
    for (size_t i = open; i < text.size(); ++i) {
        if (text[i] == '{') ++depth;
        else if (text[i] == '}' && --depth == 0) {
            close = i;
            break;
        }
    }
    if (close == std::string_view::npos) malformed(text, "the brace is not closed");
    Shape shape;
    shape.inner = std::string(text.substr(open + 1, close - open - 1));
    Tokens t{text.substr(close + 1), 0, text};
    t.expect("AS");
    shape.child = t.next();
    t.expect("COMPUTE");
    if (!iequals(t.next(), shape.child)) malformed(text, "COMPUTE does not name the child");
    while (t.peek() == ",") {
        t.next();
        t.expect("SUM");
        t.expect("(");
        if (!iequals(t.next(), shape.child)) malformed(text, "SUM does not name the child");
        t.expect(".");
        Shape::Sum sum;
        sum.column = t.next();
        t.expect(")");
        t.expect("AS");
        sum.as = t.next();
        shape.sums.push_back(std::move(sum));
    }
    t.expect("BY");
    for (;;) {
        shape.by.push_back(t.next());
        if (t.end()) break;
        t.expect(",");
    }
    return shape;
}

namespace {

// Appends to `key` the text of `v` as NOCASE folds it, Null marked apart from an empty text.
void appendKey(std::string& key, const db::Value& v) {
    if (v.isNull()) {
        key += '\x01';
    } else {
        key += '\x02';
        const size_t at = key.size();
        if (const auto* text = std::get_if<std::string>(&v.raw())) key += *text;
        else key += v.text();
        for (size_t i = at; i < key.size(); ++i) key[i] = fold(key[i]);
    }
    // Ends the value, so that the BY values ab, c and a, bc give different keys.
    key += '\x00';
}

// The groups found so far by their keys, for grouping many rows: open addressing over the keys'
// hashes, the keys kept one after another in one text, so that a group costs no allocation of
// its own and a look-up touches little memory.
class GroupIndex {
public:
    // Makes at least twice as many slots as rows, in a power of two so that a mask can wrap the
    // position: 10 rows give 32 slots and mask 31. `rows` must be an upper bound on the groups,
    // since probing for a new key ends only at a free slot.
    explicit GroupIndex(size_t rows) {
        size_t n = 16;
        while (n < 2 * rows) n <<= 1;
        slots_.assign(n, kEmpty);
        mask_ = n - 1;
    }
    // The group of `key`, and whether it is new (then numbered `size()` before the call).
    std::pair<size_t, bool> find(std::string_view key) {
        const size_t h = std::hash<std::string_view>{}(key);
        // Probes onwards from the hash's slot, wrapping at the end, until the key or a free slot
        // turns up. Key texts are compared only when the full hashes agree. A new key extends
        // hashes_ and starts_ together, as both are indexed by group number.
        for (size_t i = h & mask_;; i = (i + 1) & mask_) {
            const std::uint32_t g = slots_[i];
            if (g == kEmpty) {
                slots_[i] = static_cast<std::uint32_t>(hashes_.size());
                hashes_.push_back(h);
                starts_.push_back(keys_.size());
                keys_ += key;
                return {slots_[i], true};
            }
            if (hashes_[g] == h && keyOf(g) == key) return {g, false};
        }
    }

private:
    static constexpr std::uint32_t kEmpty = 0xFFFFFFFFu;
    // A key ends where the next begins, the newest at the end of keys_. The view holds only until
    // find adds another key.
    std::string_view keyOf(size_t g) const {
        const size_t end = g + 1 < starts_.size() ? starts_[g + 1] : keys_.size();
        return std::string_view(keys_).substr(starts_[g], end - starts_[g]);
    }
    std::vector<std::uint32_t> slots_;
    size_t mask_;
    std::vector<size_t> hashes_, starts_;
    std::string keys_;
};

// The grouping over `inner`'s rows; with `owned` (inner itself, no longer needed by anyone)
// the child rows are moved out of it instead of copied.
std::shared_ptr<const Result> formGroups(const Shape& shape, const Result& inner, Result* owned) {
    // Names become positions before a row is moved, so an unknown column throws with `inner`
    // untouched, even when there are no rows.
    std::vector<int> byCols, sumCols;
    for (const auto& b : shape.by) {
        const int c = inner.column(b);
        if (c < 0) throw db::Error("Column '" + b + "' of the grouping is not in its rows");
        byCols.push_back(c);
    }
    for (const auto& s : shape.sums) {
        const int c = inner.column(s.column);
        if (c < 0) throw db::Error("Column '" + s.column + "' of the sum is not in its rows");
        sumCols.push_back(c);
    }
    auto out = std::make_shared<Result>();
    for (int c : byCols) out->columns.push_back(inner.columns[c]);
    for (const auto& s : shape.sums) out->columns.push_back(s.as);
    out->columns.push_back(shape.child);
    out->childName = shape.child;

    // The key of a row: each BY value's text folded as NOCASE folds it, Null marked apart from
    // an empty text. A group's rows mostly follow one another: the row before's key is checked
    // first.
    const size_t n = inner.rows.size();
    GroupIndex index(n);
    // kids, sums and out->rows share the group number as index, so a new group adds one entry to
    // each. Grouping A 2, a 3, B Null, A 5 by the letter gives groups 0, 0, 1, 0: parent A with
    // sum 10 and count 3, parent B with sum 0 and count 1.
    std::vector<std::shared_ptr<Result>> kids;
    std::vector<std::vector<double>> sums;
    std::string key, before;
    size_t group = 0;
    for (size_t r = 0; r < n; ++r) {
        const auto& row = inner.rows[r];
        key.clear();
        for (int c : byCols) appendKey(key, row[c]);
        bool fresh = false;
        // The first row must go to the index: with no BY columns its key would equal the empty
        // `before`, and no group would exist. When a key repeats, `group` keeps its value from the
        // row before.
        if (r == 0 || key != before) std::tie(group, fresh) = index.find(key);
        std::swap(key, before);
        if (fresh) {
            std::vector<db::Value> parent;
            parent.reserve(byCols.size() + sumCols.size() + 1);
            for (int c : byCols) parent.push_back(row[c]);
            out->rows.push_back(std::move(parent));
            auto kid = std::make_shared<Result>();
            kid->columns = inner.columns;
            kids.push_back(std::move(kid));
            sums.emplace_back(sumCols.size(), 0.0);
        }
        // Null adds nothing, so a group of Nulls alone sums to 0, not Null.
        for (size_t s = 0; s < sumCols.size(); ++s)
            if (!row[sumCols[s]].isNull()) sums[group][s] += row[sumCols[s]].toDouble();
        // When `owned` is set, `row` is the very object moved from here, so this has to be its
        // last use.
        if (owned) kids[group]->rows.push_back(std::move(owned->rows[r]));
        else kids[group]->rows.push_back(row);
    }
    for (size_t g = 0; g < kids.size(); ++g) {
        // Cells are appended in the order of the headings: sums after the BY values, then the
        // child count.
        for (double s : sums[g]) out->rows[g].emplace_back(s);
        out->rows[g].emplace_back(static_cast<long long>(kids[g]->rows.size()));
        out->children.push_back(std::move(kids[g]));
    }
    return out;
}

std::shared_ptr<Result> readRows(db::Connection& conn, std::string_view sql) {
    auto rs = conn.openRecordset(sql, {}, db::Cursor::ForwardOnly, db::Lock::ReadOnly);
    auto out = std::make_shared<Result>();
    out->columns = rs->fieldNames();
    const int n = rs->fieldCount();
    for (; !rs->eof(); rs->moveNext()) {
        std::vector<db::Value> row;
        row.reserve(n);
        for (int i = 0; i < n; ++i) row.push_back(rs->field(i).value());
        out->rows.push_back(std::move(row));
    }
    rs->close();
    return out;
}

}  // namespace

std::shared_ptr<const Result> group(const Shape& shape, std::shared_ptr<const Result> inner) {
    // The caller may still share `inner`, so its rows are copied into the children.
    return formGroups(shape, *inner, nullptr);
}

std::shared_ptr<const Result> snapshot(db::Connection& conn, std::string_view sql) {
    return readRows(conn, sql);
}

Environment::Environment(std::string path) : path_(std::move(path)) {}

void Environment::add(std::string name, std::string text) {
    commands_.emplace_back(std::move(name), std::move(text));
}

// Of two commands with the same name the first added wins. The reference holds only until the next
// add, which may move the stored texts.
const std::string& Environment::text(std::string_view name) const {
    for (const auto& [n, t] : commands_)
        if (iequals(n, name)) return t;
    throw db::Error("The data environment has no command " + std::string(name));
}

std::vector<std::string> Environment::commands() const {
    std::vector<std::string> names;
    for (const auto& c : commands_) names.push_back(c.first);
    return names;
}

std::shared_ptr<const Result> Environment::run(std::string_view name) {
    const std::string& sql = text(name);
    // Comes after the name look-up, so an unknown command throws without opening a connection.
    if (!conn_) conn_ = db::Connection::open(path_);
    std::shared_ptr<const Result> result;
    if (auto shape = parseShape(sql)) {
        // The inner rows serve only the grouping: they move into the child rows.
        const auto inner = readRows(*conn_, shape->inner);
        result = formGroups(*shape, *inner, inner.get());
    } else {
        result = readRows(*conn_, sql);
    }
    // A repeated run replaces the entry, while holders of the earlier result keep theirs.
    results_[folded(name)] = result;
    return result;
}

std::shared_ptr<const Result> Environment::result(std::string_view name) const {
    auto it = results_.find(folded(name));
    return it == results_.end() ? nullptr : it->second;
}

}  // namespace velk::report
