/*
 * Moves values between what callers hold, the numbers and dates they convert to, and the columns
 * of SQLite. On the way in, a declared column type is reduced to a Kind, toColumn or forComparison
 * shapes the value for it, and bind hands the result to a statement. On the way out, readInto goes
 * by what SQLite actually stored and uses the Kind only to decide whether a text is a date.
 * Conversions for writing throw Error on a mismatch, while those for comparing leave the value
 * alone.
 */
#include "platform/db/convert.h"

#include <sqlite3.h>

#include <cctype>
#include <cmath>
#include <cstring>

namespace velk::db {

using namespace regional;

namespace {

constexpr long long kMsPerDay = 86400000;
const long long kZeroMs = toEpochMillis(DateTime::zero());

// A date as the days since the zero date, its time as the fraction of a day (away from zero,
// so a day before the zero date keeps its time of day).
double serialOf(const DateTime& d) {
    const double days =
        static_cast<double>((toEpochMillis(d.dateOnly()) - kZeroMs) / kMsPerDay);
    const double frac = (d.hour * 3600 + d.minute * 60 + d.second) / 86400.0;
    // Two days before the zero date at 18:00 gives -2 - 0.75 = -2.75, which dateOfSerial takes
    // apart again as day -2 and 0.75 of a day.
    return days >= 0 ? days + frac : days - frac;
}

DateTime dateOfSerial(double v) {
    const double whole = std::trunc(v);
    // The fraction's sign is dropped because time runs forward within a day on both sides of zero.
    // Rounding to whole seconds absorbs the error of a binary fraction.
    long long secs = std::llround(std::fabs(v - whole) * 86400.0);
    long long days = static_cast<long long>(whole);
    // Rounding can fill the whole day: 1.999999 leaves 86399.91 seconds, rounded to 86400, and so
    // becomes day 2 at midnight. Negative values carry away from zero, -1.999999 to day -2.
    if (secs >= 86400) {
        secs -= 86400;
        days += v >= 0 ? 1 : -1;
    }
    return fromEpochMillis(kZeroMs + days * kMsPerDay + secs * 1000);
}

std::string quotedForMessage(const std::string& s) { return "\"" + s + "\""; }

}  // namespace

// The numbers are positions in the variant declared in Value, as in the other switches here and in
// bind. Reordering its alternatives would change the meaning of every one of them.
Type Value::type() const {
    switch (v_.index()) {
    case 1: return Type::Integer;
    case 2: return Type::Double;
    case 3: return Type::Text;
    case 4: return Type::Date;
    default: return Type::Null;
    }
}

std::string Value::text() const {
    switch (v_.index()) {
    case 1: return numberText(std::get<long long>(v_));
    case 2: return numberText(std::get<double>(v_));
    case 3: return std::get<std::string>(v_);
    case 4: return dateTimeText(std::get<DateTime>(v_));
    default: return {};
    }
}

double Value::toDouble() const {
    switch (v_.index()) {
    case 1: return static_cast<double>(std::get<long long>(v_));
    case 2: return std::get<double>(v_);
    case 3: {
        const auto& s = std::get<std::string>(v_);
        if (auto n = parseNumber(s)) return *n;
        throw Error("Type mismatch: " + quotedForMessage(s) + " is not a number");
    }
    case 4: return serialOf(std::get<DateTime>(v_));
    default: return 0;
    }
}

long long Value::toInt() const {
    // Whole numbers skip the detour through double, which would lose digits above 2^53. Other
    // values do take it, so 2.5 gives 2 and 3.5 gives 4.
    if (v_.index() == 1) return std::get<long long>(v_);
    // Halves go to the even neighbour, as whole-number conversions of the run do.
    return static_cast<long long>(std::nearbyint(toDouble()));
}

DateTime Value::toDate() const {
    switch (v_.index()) {
    case 1:
    case 2: return dateOfSerial(toDouble());
    case 3: {
        const auto& s = std::get<std::string>(v_);
        if (auto d = parseDateText(s)) return *d;
        throw Error("Type mismatch: " + quotedForMessage(s) + " is not a date");
    }
    case 4: return std::get<DateTime>(v_);
    default: return DateTime::zero();
    }
}

namespace detail {

bool iequals(std::string_view a, std::string_view b) {
    // ASCII letters only, as the database's NOCASE folds them.
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
        if (x == y) continue;
        if (x >= 'A' && x <= 'Z') x |= 0x20;
        if (y >= 'A' && y <= 'Z') y |= 0x20;
        if (x != y) return false;
    }
    return true;
}

std::string lower(std::string_view s) {
    std::string l(s);
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF, which bytes above 127 would be where char is signed.
    for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return l;
}

std::string quoteIdent(std::string_view name) {
    std::string q = "\"";
    for (char c : name) {
        q += c;
        // A quote inside the name is doubled so that it does not end the identifier: a"b becomes
        // "a""b".
        if (c == '"') q += '"';
    }
    return q + "\"";
}

namespace {
bool declHas(const std::string& u, const char* part) { return u.find(part) != std::string::npos; }
std::string upperDecl(const char* decl) {
    // SQLite gives a null declaration for an expression; it becomes an empty text here and so
    // Kind::Unknown.
    std::string u(decl ? decl : "");
    for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

// Numbers the way the column keeps them: whole values of a numeric column as whole numbers.
Value numberFor(double d, Kind kind) {
    // Below 2^53 a whole double converts to a whole number exactly, so 12.0 becomes 12 while 12.5
    // stays a double. Infinity fails the size test and NaN the equality, so neither reaches the
    // cast.
    if (kind != Kind::Real && std::trunc(d) == d && std::fabs(d) < 9007199254740992.0)
        return static_cast<long long>(d);
    return d;
}

bool looksIso(std::string_view s) {
    // The length is tested first, which keeps the indexes 4 and 7 inside the text. This is only a
    // cheap filter; parseIsoDate has the last word.
    return (s.size() == 10 || s.size() == 19) && s[4] == '-' && s[7] == '-' &&
           std::isdigit(static_cast<unsigned char>(s[0]));
}
}  // namespace

// Matches parts of the upper-cased declaration, and the first group that fits wins, so the order
// of the tests counts. VARCHAR(20) gives Text and DECIMAL(10,2) gives Number.
Kind kindOfDecl(const char* declType) {
    const std::string u = upperDecl(declType);
    if (u.empty()) return Kind::Unknown;
    if (declHas(u, "DATE") || declHas(u, "TIME")) return Kind::Date;
    if (declHas(u, "CHAR") || declHas(u, "TEXT") || declHas(u, "CLOB") || declHas(u, "MEMO"))
        return Kind::Text;
    if (declHas(u, "REAL") || declHas(u, "FLOA") || declHas(u, "DOUB")) return Kind::Real;
    if (declHas(u, "INT") || declHas(u, "NUM") || declHas(u, "DEC") || declHas(u, "BOOL") ||
        declHas(u, "MONEY") || declHas(u, "CURRENCY"))
        return Kind::Number;
    return Kind::Unknown;
}

Type typeOfDecl(const char* declType) {
    const std::string u = upperDecl(declType);
    switch (kindOfDecl(declType)) {
    case Kind::Date: return Type::Date;
    case Kind::Text: return Type::Text;
    case Kind::Real: return Type::Double;
    // Only a declaration containing INT reports Integer; NUMERIC reports Double, although
    // numberFor may keep a whole value of such a column as an Integer.
    case Kind::Number: return declHas(u, "INT") ? Type::Integer : Type::Double;
    default: return Type::Null;
    }
}

// The strict conversion, for writes: a value that does not fit throws instead of being stored in
// another form. Null passes for every kind. Any change here must be matched in keptAsIs, which
// predicts when the value comes back unchanged.
Value toColumn(const Value& v, Kind kind, std::string_view column) {
    const auto& raw = v.raw();
    auto where = [&] {
        return column.empty() ? std::string() : " (column " + std::string(column) + ")";
    };
    switch (kind) {
    case Kind::Unknown: return v;
    case Kind::Text:
        if (v.type() == Type::Text || v.isNull()) return v;
        return v.text();
    case Kind::Number:
    case Kind::Real:
        switch (v.type()) {
        case Type::Null: return v;
        case Type::Integer:
            // A Real column holds doubles only, so 3 becomes 3.0; a Number column keeps the whole
            // number.
            return kind == Kind::Real ? Value(static_cast<double>(std::get<long long>(raw))) : v;
        case Type::Double: return numberFor(std::get<double>(raw), kind);
        case Type::Text:
            if (auto n = parseNumber(std::get<std::string>(raw))) return numberFor(*n, kind);
            throw Error("Type mismatch: " + quotedForMessage(std::get<std::string>(raw)) +
                        " is not a number" + where());
        case Type::Date:
            throw Error("Type mismatch: a date cannot be kept in a number column" + where());
        }
        return v;
    case Kind::Date:
        switch (v.type()) {
        case Type::Null:
        case Type::Date: return v;
        case Type::Text:
            if (auto d = parseDateText(std::get<std::string>(raw))) return *d;
            throw Error("Type mismatch: " + quotedForMessage(std::get<std::string>(raw)) +
                        " is not a date" + where());
        // Numbers are refused here even though Value::toDate would read them as day serials.
        default:
            throw Error("Type mismatch: the number " + v.text() + " is not a date" + where());
        }
    }
    return v;
}

// A text that does not parse stays a text and the comparison runs with it, where toColumn would
// throw. Doubles are not narrowed to whole numbers either, as they are for a write.
Value forComparison(const Value& v, Kind kind) {
    if (kind == Kind::Unknown || v.isNull()) return v;
    const auto& raw = v.raw();
    switch (kind) {
    case Kind::Text:
        return v.type() == Type::Text ? v : Value(v.text());
    case Kind::Number:
    case Kind::Real:
        if (v.type() == Type::Text)
            if (auto n = parseNumber(std::get<std::string>(raw))) return numberFor(*n, kind);
        return v;
    case Kind::Date:
        if (v.type() == Type::Text)
            if (auto d = parseDateText(std::get<std::string>(raw))) return *d;
        return v;
    default: return v;
    }
}

// A wrong true would bind an unconverted value, while a wrong false costs only a needless
// conversion. Values toColumn would refuse, such as a date for a number column, must give false so
// that the conversion runs and throws.
bool keptAsIs(const Value& v, Kind kind, bool write) {
    if (kind == Kind::Unknown || v.isNull()) return true;
    const Type t = v.type();
    switch (kind) {
    case Kind::Text: return t == Type::Text;
    // A double written to a whole-number column may become a whole number: converted.
    case Kind::Number: return write ? t == Type::Integer : t != Type::Text;
    case Kind::Real: return write ? t == Type::Double : t != Type::Text;
    case Kind::Date: return t == Type::Date || (!write && t != Type::Text);
    default: return true;
    }
}

void bind(sqlite3_stmt* stmt, int index, const Value& v, std::string* scratch) {
    const auto& raw = v.raw();
    int rc = SQLITE_OK;
    switch (raw.index()) {
    case 1: rc = sqlite3_bind_int64(stmt, index, std::get<long long>(raw)); break;
    case 2: rc = sqlite3_bind_double(stmt, index, std::get<double>(raw)); break;
    case 3: {
        // The caller keeps the value alive while the statement runs.
        const auto& s = std::get<std::string>(raw);
        // SQLITE_STATIC makes SQLite keep the pointer, so the string must neither change nor move
        // until the statement has finished or the mark is bound anew.
        rc = sqlite3_bind_text(stmt, index, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
        break;
    }
    case 4: {
        if (scratch) {
            char iso[48];
            scratch->assign(iso, isoDateInto(std::get<DateTime>(raw), iso));
            rc = sqlite3_bind_text(stmt, index, scratch->data(),
                                   static_cast<int>(scratch->size()), SQLITE_STATIC);
        } else {
            // This buffer ends with the block, so SQLITE_TRANSIENT has SQLite take its own copy
            // during the call.
            char iso[48];
            rc = sqlite3_bind_text(stmt, index, iso,
                                   static_cast<int>(isoDateInto(std::get<DateTime>(raw), iso)),
                                   SQLITE_TRANSIENT);
        }
        break;
    }
    default: rc = sqlite3_bind_null(stmt, index);
    }
    if (rc != SQLITE_OK) throw Error(sqlite3_errmsg(sqlite3_db_handle(stmt)));
}

// The friend that Value names: it gives readInto write access to the variant, so that a row can be
// read into a value already in place.
struct ValueAccess {
    static auto& raw(Value& v) { return v.v_; }
};

void readInto(Value& dst, sqlite3_stmt* stmt, int col, Kind kind) {
    auto& raw = ValueAccess::raw(dst);
    // One look-up of the column, then the value's own accessors: fine on the one thread a
    // connection serves.
    sqlite3_value* v = sqlite3_column_value(stmt, col);
    // The type stored in this row decides, not the declared one, since SQLite lets them differ.
    // Blobs fall through and are read as text.
    switch (sqlite3_value_type(v)) {
    case SQLITE_INTEGER: raw = static_cast<long long>(sqlite3_value_int64(v)); return;
    case SQLITE_FLOAT: raw = sqlite3_value_double(v); return;
    case SQLITE_NULL: raw = std::monostate(); return;
    default: break;
    }
    // The text must be fetched before its length: fetching may convert the value, and
    // sqlite3_value_bytes then counts the bytes of the converted form.
    const auto* p = reinterpret_cast<const char*>(sqlite3_value_text(v));
    const std::string_view s(p ? p : "", static_cast<size_t>(sqlite3_value_bytes(v)));
    // An expression such as max() over a date column has no declared type, so its text becomes a
    // date only when it looks like ISO. In a Text column the same characters stay text.
    if (kind == Kind::Date || (kind == Kind::Unknown && looksIso(s))) {
        auto d = parseIsoDate(s);
        // The short form is tried only for a declared date column. If that fails too, the value is
        // kept as a text, so a date column can yield Type::Text.
        if (!d && kind == Kind::Date) d = parseShortDateTime(s);
        if (d) {
            raw = *d;
            return;
        }
    }
    // Assigning to a string already there reuses its capacity, which saves allocations when the
    // same value is filled row after row.
    if (auto* text = std::get_if<std::string>(&raw))
        text->assign(s);
    else
        raw.emplace<std::string>(s);
}

Value read(sqlite3_stmt* stmt, int col, Kind kind) {
    Value v;
    readInto(v, stmt, col, kind);
    return v;
}

}  // namespace detail
}  // namespace velk::db
