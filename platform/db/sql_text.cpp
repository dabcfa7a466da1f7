/*
 * Cuts SQL text into tokens and works on them in two independent ways. translate walks them once
 * and writes the statement out again with its date literals, double-quoted strings, LIKE
 * wildcards, function names and TOP n put into another dialect. analyse leaves the text alone: one
 * pass finds tables, clause boundaries and insert columns, and a second uses those results to
 * match each parameter to a column. Tokens are views into the caller's string, so that string must
 * outlive them; no state is kept between calls.
 */
#include "platform/db/sql_text.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/db/db.h"
#include "platform/regional/regional.h"

namespace velk::db::sql {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isWordStart(char c) {
    // The casts matter because isalpha is undefined for negative char values. Bytes from 0x80 up
    // count as letters, so a UTF-8 name stays one word instead of breaking at its first accented
    // character.
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}
bool isWordChar(char c) { return isWordStart(c) || isDigit(c) || c == '$'; }

std::string upper(std::string_view s) {
    std::string u(s);
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

bool iequals(std::string_view a, std::string_view b) {
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) ==
                      std::toupper(static_cast<unsigned char>(y));
           });
}

// End of a literal opened by `quote` at s[i]; a doubled quote stays inside.
size_t quotedEnd(std::string_view s, size_t i, char close, bool doubling) {
    // Returns the index just past the closing quote. In 'it''s' the two middle quotes are stepped
    // over as a pair and the last one ends the literal. An unterminated literal runs to the end of
    // the text, so the tokenizer still finishes.
    size_t j = i + 1;
    while (j < s.size()) {
        if (s[j] == close) {
            if (doubling && j + 1 < s.size() && s[j + 1] == close) {
                j += 2;
                continue;
            }
            return j + 1;
        }
        ++j;
    }
    return s.size();
}

// A "#...#" literal holds only the characters of a date and time.
size_t dateLiteralEnd(std::string_view s, size_t i) {
    // Returns the index past the closing "#", or npos when this is not a date, in which case the
    // "#" becomes an ordinary operator token. An empty "##" is refused, so an accepted literal has
    // at least one character between its marks. The window of 32 characters stops a stray "#" from
    // pairing with one far away.
    for (size_t j = i + 1; j < s.size() && j < i + 32; ++j) {
        char c = s[j];
        if (c == '#') return j > i + 1 ? j + 1 : std::string_view::npos;
        if (!(isDigit(c) || c == '/' || c == '-' || c == ':' || c == ' ' || c == 'A' ||
              c == 'P' || c == 'M' || c == 'a' || c == 'p' || c == 'm'))
            return std::string_view::npos;
    }
    return std::string_view::npos;
}

// Words that cannot be a table name or an alias when written without quotes. Without WHERE in this
// list, "FROM orders WHERE id = ?" would record WHERE as the alias of orders. Entries must be
// upper case, since isKeyword compares them with upper-cased text.
constexpr std::string_view kKeywords[] = {
    "SELECT", "FROM",   "WHERE",  "ORDER",   "GROUP",     "BY",      "HAVING", "INNER",
    "LEFT",   "RIGHT",  "OUTER",  "CROSS",   "NATURAL",   "FULL",    "JOIN",   "ON",
    "USING",  "AND",    "OR",     "NOT",     "UNION",     "INTERSECT", "EXCEPT", "LIMIT",
    "SET",    "VALUES", "INTO",   "AS",      "DISTINCT",  "ALL",     "LIKE",   "BETWEEN",
    "IN",     "IS",     "NULL",   "DEFAULT", "OFFSET"};

bool isKeyword(const Token& t) {
    if (t.kind != Tok::Word) return false;
    std::string u = upper(t.text);
    return std::find(std::begin(kKeywords), std::end(kKeywords), u) != std::end(kKeywords);
}

bool isIdent(const Token& t) {
    // A bracketed or backquoted name is an identifier even if it spells a keyword, so [Order] can
    // name a table. A "..." token does not count, in line with translate, which turns it into a
    // string.
    return (t.kind == Tok::Word && !isKeyword(t)) || t.kind == Tok::Quoted;
}

bool opIs(const Token& t, std::string_view op) { return t.kind == Tok::Op && t.text == op; }

bool isComparison(const Token& t) {
    if (t.kind != Tok::Op) return false;
    static constexpr std::string_view ops[] = {"=", "==", "<>", "!=", "<", ">", "<=", ">="};
    return std::find(std::begin(ops), std::end(ops), t.text) != std::end(ops);
}

// Takes the bare content, not a quoted literal: each apostrophe inside is doubled, so it's becomes
// 'it''s'.
std::string singleQuoted(std::string_view inner) {
    std::string out = "'";
    for (char c : inner) {
        out += c;
        if (c == '\'') out += '\'';
    }
    out += '\'';
    return out;
}

// The text between the quotes of a "..." literal, with doubled quotes undone.
std::string dqInner(std::string_view text) {
    std::string inner;
    // A token from unterminated input can be a single quote character; the size test keeps the
    // unsigned subtraction from wrapping.
    std::string_view body = text.substr(1, text.size() >= 2 ? text.size() - 2 : 0);
    for (size_t i = 0; i < body.size(); ++i) {
        inner += body[i];
        // Skips the second quote of a pair after the first was copied, so a""b yields a"b.
        if (body[i] == '"' && i + 1 < body.size() && body[i + 1] == '"') ++i;
    }
    return inner;
}

}  // namespace

// Each pass of the loop consumes at least one character and the tokens cover the input without
// gaps, so joining their texts gives back the original. Spaces are kept as tokens for that reason.
// Nothing is rejected: a character that fits no other kind becomes a one-character Op.
std::vector<Token> tokenize(std::string_view s) {
    std::vector<Token> out;
    size_t i = 0;
    const size_t n = s.size();
    while (i < n) {
        const char c = s[i];
        size_t j = i + 1;
        Tok kind = Tok::Op;
        if (isSpace(c)) {
            while (j < n && isSpace(s[j])) ++j;
            kind = Tok::Space;
        } else if (c == '\'') {
            j = quotedEnd(s, i, '\'', true);
            kind = Tok::String;
        } else if (c == '"') {
            j = quotedEnd(s, i, '"', true);
            kind = Tok::DqString;
        } else if (c == '[') {
            j = quotedEnd(s, i, ']', false);
            kind = Tok::Quoted;
        } else if (c == '`') {
            j = quotedEnd(s, i, '`', true);
            kind = Tok::Quoted;
        } else if (c == '#' && dateLiteralEnd(s, i) != std::string_view::npos) {
            j = dateLiteralEnd(s, i);
            kind = Tok::DateLit;
        } else if (c == '?') {
            while (j < n && isDigit(s[j])) ++j;
            kind = Tok::Param;
        } else if (isDigit(c) || (c == '.' && i + 1 < n && isDigit(s[i + 1]))) {
            while (j < n && (isDigit(s[j]) || s[j] == '.')) ++j;
            // The exponent is taken only if a digit follows the "e" and its optional sign. "1e+5"
            // is one number, while in "1e" the number ends after the 1 and "e" starts a word.
            if (j < n && (s[j] == 'e' || s[j] == 'E')) {
                size_t k = j + 1;
                if (k < n && (s[k] == '+' || s[k] == '-')) ++k;
                if (k < n && isDigit(s[k])) {
                    j = k;
                    while (j < n && isDigit(s[j])) ++j;
                }
            }
            kind = Tok::Number;
        } else if (isWordStart(c)) {
            while (j < n && isWordChar(s[j])) ++j;
            kind = Tok::Word;
        } else if (i + 1 < n) {
            // Two-character operators must be matched whole, otherwise "<=" would arrive as "<"
            // and "=" and isComparison would see two comparisons.
            const std::string_view two = s.substr(i, 2);
            if (two == "<>" || two == "<=" || two == ">=" || two == "!=" || two == "==" ||
                two == "||")
                j = i + 2;
        }
        out.push_back({kind, s.substr(i, j - i)});
        i = j;
    }
    return out;
}

std::string identName(const Token& t) {
    // Strips the surrounding quote characters only; letter case is kept, and a plain word is
    // returned unchanged.
    if (t.kind == Tok::Quoted || t.kind == Tok::DqString) {
        std::string_view v = t.text.substr(1, t.text.size() >= 2 ? t.text.size() - 2 : 0);
        return std::string(v);
    }
    return std::string(t.text);
}

bool wordIs(const Token& t, std::string_view up) {
    // Only unquoted words match, so a column written as [Select] is never mistaken for the verb.
    return t.kind == Tok::Word && iequals(t.text, up);
}

std::string translate(std::string_view sqlText) {
    const std::vector<Token> toks = tokenize(sqlText);
    // Index of the next token after k that is not a space, or toks.size() if there is none, so
    // callers must check the bound before using it.
    auto nextSig = [&](size_t k) {
        ++k;
        while (k < toks.size() && toks[k].kind == Tok::Space) ++k;
        return k;
    };
    std::string out;
    out.reserve(sqlText.size() + 16);
    std::string limit;
    std::vector<const Token*> sigs;  // the significant tokens read so far
    int depth = 0;
    for (size_t k = 0; k < toks.size(); ++k) {
        const Token& t = toks[k];
        // Read before the current token is pushed, so these are the one and two significant tokens
        // ahead of it. The pointers stay valid because toks is const and never grows.
        const Token* before = sigs.empty() ? nullptr : sigs.back();
        const Token* before2 = sigs.size() < 2 ? nullptr : sigs[sigs.size() - 2];
        if (t.kind != Tok::Space) sigs.push_back(&t);
        switch (t.kind) {
        case Tok::DateLit: {
            // The tokenizer guarantees both "#" marks, so cutting two characters cannot wrap. The
            // US reading is tried first and the ISO one only if it fails; a literal that neither
            // accepts throws instead of reaching the output.
            std::string_view inner = t.text.substr(1, t.text.size() - 2);
            auto d = regional::parseUsDate(inner);
            if (!d) d = regional::parseIsoDate(inner);
            if (!d) throw Error("Syntax error in date in query expression '" +
                                std::string(t.text) + "'");
            out += "'" + regional::isoDate(*d) + "'";
            break;
        }
        case Tok::DqString:
            out += singleQuoted(dqInner(t.text));
            break;
        case Tok::String:
            // Wildcards change only in a literal directly after LIKE: LIKE 'a*' becomes LIKE 'a%',
            // while the star in = 'a*' is plain data and must survive.
            if (before && wordIs(*before, "LIKE")) {
                std::string s(t.text);
                // The bounds leave out the opening and closing quotes.
                for (size_t i = 1; i + 1 < s.size(); ++i) {
                    if (s[i] == '*') s[i] = '%';
                    else if (s[i] == '?') s[i] = '_';
                }
                out += s;
            } else {
                out += t.text;
            }
            break;
        case Tok::Op:
            // The depth tells the outer statement from anything in parentheses; the TOP rule below
            // relies on it.
            if (t.text == "(") ++depth;
            if (t.text == ")") --depth;
            out += t.text == "&" ? std::string_view("||") : t.text;
            break;
        case Tok::Word: {
            // A word is treated as a function only if "(" is the next significant token. That
            // keeps LEFT JOIN, or a column called Date, from being rewritten.
            const size_t j = nextSig(k);
            const bool call = j < toks.size() && opIs(toks[j], "(");
            if (call) {
                const size_t close = nextSig(j);
                const bool noArgs = close < toks.size() && opIs(toks[close], ")");
                // Mid$, Trim$ and the like are the text-only forms of the same functions.
                std::string u = upper(t.text);
                const bool dollar = u.size() > 1 && u.back() == '$';
                if (dollar) u.pop_back();
                const char* now = nullptr;
                // These three are replaced only when the parentheses are empty; Date(x) goes on to
                // the name table below and keeps its name.
                if (noArgs && u == "NOW") now = "datetime('now','localtime')";
                if (noArgs && u == "DATE") now = "date('now','localtime')";
                if (noArgs && u == "TIME") now = "time('now','localtime')";
                if (now) {
                    out += now;
                    // Jumps past both parentheses, which leaves depth balanced since neither was
                    // counted. The closing one is still recorded, so the next token sees ")"
                    // before it as it would after any other call.
                    k = close;
                    sigs.push_back(&toks[close]);
                    break;
                }
                static constexpr std::pair<std::string_view, std::string_view> names[] = {
                    {"VAL", "velk_val"},     {"MID", "substr"},       {"LEFT", "velk_left"},
                    {"RIGHT", "velk_right"}, {"LEN", "length"},       {"UCASE", "upper"},
                    {"LCASE", "lower"},      {"NZ", "velk_nz"},       {"CSTR", "velk_cstr"},
                    {"CDBL", "velk_val"},    {"INSTR", "instr"},
                };
                bool renamed = false;
                // Only the name is replaced; the "(" and the arguments follow as ordinary tokens,
                // so each target must take its arguments in the same order.
                for (const auto& [from, to] : names) {
                    if (u == from) {
                        out += to;
                        renamed = true;
                        break;
                    }
                }
                // An unlisted function keeps its spelling and loses only a trailing "$": Trim$(
                // becomes Trim(.
                if (!renamed) out += dollar ? t.text.substr(0, t.text.size() - 1) : t.text;
                break;
            }
            // SELECT [DISTINCT] TOP n -> ... LIMIT n
            if (depth == 0 && wordIs(t, "TOP") && before &&
                (wordIs(*before, "SELECT") ||
                 (wordIs(*before, "DISTINCT") && before2 && wordIs(*before2, "SELECT")))) {
                // Only a literal number at depth 0 is moved, because the LIMIT is appended to the
                // end of the whole statement. "SELECT TOP 5 name FROM t;" becomes "SELECT name
                // FROM t LIMIT 5".
                if (j < toks.size() && toks[j].kind == Tok::Number && limit.empty()) {
                    limit = std::string(toks[j].text);
                    k = j;
                    while (k + 1 < toks.size() && toks[k + 1].kind == Tok::Space) ++k;
                    // Forgets TOP, so the token after the count sees SELECT or DISTINCT as its
                    // predecessor.
                    sigs.pop_back();
                    break;
                }
            }
            out += t.text;
            break;
        }
        default:
            out += t.text;
        }
    }
    // Trailing blanks and semicolons go first; a LIMIT after the ";" would fall outside the
    // statement.
    if (!limit.empty()) {
        while (!out.empty() && (isSpace(out.back()) || out.back() == ';')) out.pop_back();
        out += " LIMIT " + limit;
    }
    return out;
}

// Works on a copy of the tokens without spaces, so neighbours can be reached by fixed offsets such
// as i - 1. Empty or all-blank text returns the default facts, and text that does not begin with a
// word leaves the verb empty.
StatementFacts analyse(std::string_view sqlText) {
    const std::vector<Token> all = tokenize(sqlText);
    std::vector<Token> t;
    t.reserve(all.size());
    for (const auto& tok : all)
        if (tok.kind != Tok::Space) t.push_back(tok);

    StatementFacts f;
    if (t.empty()) return f;
    f.verb = t[0].kind == Tok::Word ? upper(t[0].text) : std::string();
    const size_t n = t.size();
    // Takes a signed index and gives null outside the list, so the code below can look several
    // tokens back or ahead without checking bounds first.
    auto at = [&](long i) -> const Token* {
        return i >= 0 && static_cast<size_t>(i) < n ? &t[static_cast<size_t>(i)] : nullptr;
    };

    // Tables and aliases; the insert's column list; where SET ends.
    std::vector<std::string> insertCols;
    long valuesOpen = -1;  // index of the "(" after VALUES
    long setStart = -1, setEnd = -1;
    int depth = 0;
    // It is -1 outside a FROM clause. A comma separates tables only at exactly this depth; deeper
    // ones belong to function arguments.
    int fromDepth = -1;  // depth of the FROM clause being read
    bool multiTable = false, distinct = false, grouped = false, compound = false;
    long topFrom = -1;
    // Records a table and its optional alias and returns the index after them. If t[i] is no
    // identifier, such as the "(" of a derived table, nothing is recorded and i comes back
    // unchanged.
    auto takeTable = [&](size_t i) -> size_t {
        // t[i] is the table name; an alias may follow.
        if (i >= n || !isIdent(t[i])) return i;
        std::string name = identName(t[i]);
        f.tables.push_back(name);
        size_t j = i + 1;
        if (j < n && wordIs(t[j], "AS")) ++j;
        // A word followed by "(" is not taken as an alias, since it opens a call or a list.
        if (j < n && isIdent(t[j]) && !(j + 1 < n && opIs(t[j + 1], "("))) {
            f.aliases.emplace_back(identName(t[j]), name);
            return j + 1;
        }
        return i + 1;
    };
    for (size_t i = 0; i < n; ++i) {
        const Token& tok = t[i];
        if (opIs(tok, "(")) {
            ++depth;
            continue;
        }
        if (opIs(tok, ")")) {
            // The parenthesis that closes a subselect also ends its FROM clause; this must be
            // tested before depth drops.
            if (depth == fromDepth) fromDepth = -1;
            --depth;
            continue;
        }
        if (tok.kind != Tok::Word) {
            if (opIs(tok, ",") && depth == fromDepth && i + 1 < n && isIdent(t[i + 1])) {
                if (depth == 0) multiTable = true;
                takeTable(i + 1);
            }
            continue;
        }
        const std::string u = upper(tok.text);
        if (u == "FROM") {
            fromDepth = depth;
            // Remembers only the first FROM outside parentheses.
            if (depth == 0 && f.verb == "SELECT" && topFrom < 0) topFrom = static_cast<long>(i);
            takeTable(i + 1);
        } else if (u == "JOIN") {
            if (depth == 0 || fromDepth >= 0) multiTable = true;
            takeTable(i + 1);
        } else if (u == "INTO" && f.verb == "INSERT") {
            // takeTable returns the position after the name, where an explicit column list may
            // open. Names are kept in written order, because parameters in VALUES are matched to
            // them by position.
            size_t j = takeTable(i + 1);
            if (j < n && opIs(t[j], "(")) {
                for (++j; j < n && !opIs(t[j], ")"); ++j)
                    if (isIdent(t[j])) insertCols.push_back(identName(t[j]));
            }
        } else if (u == "UPDATE" && i == 0) {
            takeTable(i + 1);
        } else if (u == "SET" && f.verb == "UPDATE" && depth == 0) {
            setStart = static_cast<long>(i);
        } else if (u == "WHERE" || u == "ORDER" || u == "GROUP" || u == "HAVING" || u == "LIMIT") {
            // These words end the table list, so the comma in "ORDER BY a, b" does not turn b into
            // a table.
            if (depth == fromDepth) fromDepth = -1;
            if (u == "WHERE" && setStart >= 0 && setEnd < 0) setEnd = static_cast<long>(i);
            if (u == "GROUP" && depth == 0) grouped = true;
        } else if (u == "VALUES" && i + 1 < n && opIs(t[i + 1], "(")) {
            valuesOpen = static_cast<long>(i + 1);
        } else if (u == "DISTINCT" && depth == 0 && i == 1) {
            // At index 1 the word directly follows the verb, so COUNT(DISTINCT x) does not count.
            distinct = true;
        } else if ((u == "UNION" || u == "INTERSECT" || u == "EXCEPT") && depth == 0) {
            compound = true;
        }
    }
    // Without a WHERE the assignments run to the end of the statement.
    if (setStart >= 0 && setEnd < 0) setEnd = static_cast<long>(n);

    // singleTable is set only for a plain select whose rows come from one table. Tables inside
    // subselects are in f.tables too, so the size test also rules out a statement that reads a
    // second table there.
    if (f.verb == "SELECT" && topFrom >= 0 && !multiTable && !distinct && !grouped &&
        !compound && f.tables.size() == 1) {
        const Token& nameTok = t[static_cast<size_t>(topFrom) + 1];
        // Confirms that the one table found is the one named right after the outer FROM, not a
        // table inside a derived one.
        if (isIdent(nameTok) && identName(nameTok) == f.tables[0]) {
            f.singleTable = f.tables[0];
            // Pointer subtraction works because each token is a view into sqlText. The result is a
            // byte offset into the text passed in: 12 for "SELECT name FROM t".
            f.fromOffset = static_cast<size_t>(t[static_cast<size_t>(topFrom)].text.data() -
                                               sqlText.data());
        }
    }

    // One target per "?".
    auto columnBefore = [&](long i, ParamTarget& p) {
        // t[i] is the last token of a column reference: col, or tbl.col
        const Token* c = at(i);
        // On failure p is left untouched.
        if (!c || !isIdent(*c)) return false;
        p.column = identName(*c);
        const Token* dot = at(i - 1);
        const Token* tbl = at(i - 2);
        if (dot && opIs(*dot, ".") && tbl && isIdent(*tbl)) p.table = identName(*tbl);
        return true;
    };
    // Every parameter adds exactly one entry, in text order, even if no column was found, so an
    // index into f.params matches the order of the "?" marks.
    for (long i = 0; i < static_cast<long>(n); ++i) {
        if (t[static_cast<size_t>(i)].kind != Tok::Param) continue;
        ParamTarget p;
        const Token* prev = at(i - 1);
        const Token* next = at(i + 1);
        // True if the parameter is a whole list item by itself, as in (?, 1), and false for an
        // expression such as ? + 1.
        const bool alone = prev && (opIs(*prev, "(") || opIs(*prev, ",")) && next &&
                           (opIs(*next, ",") || opIs(*next, ")"));
        if (valuesOpen >= 0 && i > valuesOpen && alone) {
            // Position within the values list: count the top-level commas before it.
            int d = 0, pos = 0;
            bool inside = true;
            for (long j = valuesOpen + 1; j < i; ++j) {
                const Token& x = t[static_cast<size_t>(j)];
                if (opIs(x, "(")) ++d;
                else if (opIs(x, ")")) {
                    // A ")" at level 0 closes the values list, so parameters beyond it are not
                    // given a position in it.
                    if (d == 0) inside = false;
                    --d;
                } else if (opIs(x, ",") && d == 0) ++pos;
            }
            // In VALUES (f(1, 2), ?) the comma inside f is at level 1 and ignored, so the
            // parameter has pos 1. A parameter that is itself an argument of f ends with d at 1
            // and gets no target.
            if (inside && d == 0) {
                p.write = true;
                if (!insertCols.empty()) {
                    // If there are more values than listed columns, the column stays empty.
                    if (pos < static_cast<int>(insertCols.size())) p.column = insertCols[pos];
                } else {
                    // Without a column list only the zero-based position is known; turning it into
                    // a column needs the table's own column order.
                    p.position = pos;
                }
                if (!f.tables.empty()) p.table = f.tables[0];
            }
            f.params.push_back(p);
            continue;
        }
        if (setStart >= 0 && i > setStart && i < setEnd) {
            // In "set c = ?" or "set c = c + ?" the value is written to (or reckoned into) c.
            long eq = -1;
            int d = 0;
            // Walks back to the "=" of the same assignment. A comma at level 0 means an earlier
            // assignment was reached. Going backwards, ")" raises d and "(" lowers it, so a
            // negative d shows the parameter sits inside parentheses, as in c = f(?), and the
            // search stops.
            for (long j = i - 1; j > setStart; --j) {
                const Token& x = t[static_cast<size_t>(j)];
                if (opIs(x, ")")) ++d;
                else if (opIs(x, "(")) --d;
                if (d < 0 || (d == 0 && opIs(x, ","))) break;
                if (d == 0 && opIs(x, "=")) {
                    eq = j;
                    break;
                }
            }
            const bool direct = eq == i - 1;
            const bool reckoned = prev && (opIs(*prev, "+") || opIs(*prev, "-") ||
                                           opIs(*prev, "*") || opIs(*prev, "/"));
            const bool ends = !next || opIs(*next, ",") || wordIs(*next, "WHERE") ||
                              opIs(*next, "+") || opIs(*next, "-") || opIs(*next, "*") ||
                              opIs(*next, "/");
            // The first test requires a token between SET and "=". In "UPDATE t SET qty = qty + ?
            // WHERE id = ?" the first parameter is token 7 and its "=" token 4, so it becomes a
            // write to qty in t. The second lies past setEnd and is handled as a comparison.
            if (eq > setStart + 1 && (direct || reckoned) && ends && columnBefore(eq - 1, p)) {
                p.write = true;
                if (p.table.empty() && !f.tables.empty()) p.table = f.tables[0];
                f.params.push_back(p);
                continue;
            }
            p = ParamTarget{};
        }
        // An assignment the SET branch did not accept, such as c = ? || 'x', also lands here,
        // because "=" counts as a comparison; it gets the column name but is not marked as a
        // write.
        if (prev && isComparison(*prev)) {
            columnBefore(i - 2, p);
        } else if (next && isComparison(*next)) {
            // The column is on the right, as in ? = t.col, so the name is read forwards: t at i +
            // 2, the dot at i + 3, col at i + 4.
            const Token* a = at(i + 2);
            const Token* b = at(i + 3);
            const Token* c = at(i + 4);
            if (a && isIdent(*a)) {
                if (b && opIs(*b, ".") && c && isIdent(*c)) {
                    p.table = identName(*a);
                    p.column = identName(*c);
                } else {
                    p.column = identName(*a);
                }
            }
        } else if (prev && wordIs(*prev, "BETWEEN")) {
            columnBefore(i - 2, p);
        } else if (prev && wordIs(*prev, "AND") && at(i - 3) && wordIs(*at(i - 3), "BETWEEN")) {
            // The upper bound in "col BETWEEN ? AND ?": AND is at i - 1, the lower bound at i - 2,
            // BETWEEN at i - 3 and the column ends at i - 4. It matches only when the lower bound
            // is a single token.
            columnBefore(i - 4, p);
        } else if (prev && (opIs(*prev, "(") || opIs(*prev, ","))) {
            // col IN (?, ?, ...)
            long j = i - 1;
            // Steps back over one comma and one parameter at a time until it reaches the "(". A
            // literal among the earlier items stops the walk, and the column then stays empty.
            while (j >= 1 && opIs(t[static_cast<size_t>(j)], ",") &&
                   t[static_cast<size_t>(j - 1)].kind == Tok::Param)
                j -= 2;
            if (j >= 1 && opIs(t[static_cast<size_t>(j)], "(") &&
                wordIs(t[static_cast<size_t>(j - 1)], "IN"))
                columnBefore(j - 2, p);
        }
        f.params.push_back(p);
    }
    return f;
}

}  // namespace velk::db::sql
