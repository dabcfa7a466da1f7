/*
 * Turns dates and numbers into text and back in fixed forms, independent of the system's locale.
 * The date parsers eat the text from the front with small take functions, or read it by position,
 * and end in isValid, so a date they return exists in the calendar; bad input gives an empty
 * optional. The formatters write digits into a buffer on the stack and do not check the date they
 * get. Epoch times go through a day count, with no time zone applied. No state is kept between
 * calls.
 */
#include "platform/regional/regional.h"

#include <array>
#include <charconv>
#include <cmath>

namespace velk::regional {

namespace {

constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                 "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// So 2024 and 2000 are leap years, 1900 is not.
bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; isValid tests that before it calls.
int daysInMonth(int y, int m) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeap(y) ? 29 : days[m - 1];
}

// Blanks and tabs go, a line break stays and makes the parse fail. The result is a view into the
// caller's text, which has to outlive it.
std::string_view trimBlanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// Unlike the library's isdigit, this ignores the locale and is defined for negative chars.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads 1..maxDigits digits from the front of s (at least minDigits).
bool takeNumber(std::string_view& s, int minDigits, int maxDigits, int& out) {
    // On failure neither s nor out is changed. At most maxDigits are taken: "123" with a limit of
    // 2 yields 12 and leaves "3", on which the caller's next separator test fails. The callers ask
    // for four digits at most, so v cannot overflow.
    int n = 0, v = 0;
    while (n < maxDigits && n < static_cast<int>(s.size()) && isDigit(s[n])) {
        v = v * 10 + (s[n] - '0');
        ++n;
    }
    if (n < minDigits) return false;
    s.remove_prefix(n);
    out = v;
    return true;
}

bool takeChar(std::string_view& s, char c) {
    if (s.empty() || s.front() != c) return false;
    s.remove_prefix(1);
    return true;
}

// " HH:MM[:SS]" after a date; empty input leaves the time at midnight.
bool takeTime(std::string_view s, DateTime& d) {
    if (s.empty()) return true;
    if (s.front() != ' ' && s.front() != 'T') return false;
    s = trimBlanks(s.substr(1));
    // The hour may have one digit, minutes and seconds need two: "9:05" passes, "9:5" does not. On
    // failure d may be half filled, so the callers drop it.
    if (!takeNumber(s, 1, 2, d.hour) || !takeChar(s, ':') || !takeNumber(s, 2, 2, d.minute))
        return false;
    if (takeChar(s, ':') && !takeNumber(s, 2, 2, d.second)) return false;
    // Anything left over, such as "PM", rejects the whole text.
    return s.empty();
}

std::optional<DateTime> checked(const DateTime& d) {
    if (!isValid(d)) return std::nullopt;
    return d;
}

// Dates are formatted often (every date a statement binds): digits written by hand into a
// buffer, no allocation for the short forms.
char* putDigits(char* out, int v, int width) {
    // The digits are collected from the last to the first and then written in reverse. The width
    // is a minimum: 7 at width 2 gives "07", 2024 stays whole, -5 gives "-05". No terminator is
    // written; the return value points past the last character.
    char buf[12];
    int n = 0;
    unsigned u = static_cast<unsigned>(v < 0 ? -v : v);
    do {
        buf[n++] = static_cast<char>('0' + u % 10);
        u /= 10;
    } while (u && n < 11);
    if (v < 0) *out++ = '-';
    for (int i = n; i < width; ++i) *out++ = '0';
    while (n) *out++ = buf[--n];
    return out;
}

char* putJoined(char* p, int a, int wa, char sep1, int b, int wb, char sep2, int c, int wc) {
    p = putDigits(p, a, wa);
    *p++ = sep1;
    p = putDigits(p, b, wb);
    *p++ = sep2;
    return putDigits(p, c, wc);
}

std::string joined(int a, int wa, char sep1, int b, int wb, char sep2, int c, int wc) {
    // Large enough for any three ints: 11 characters each with the sign, and two separators, make
    // 35.
    char buf[48];
    return std::string(buf, putJoined(buf, a, wa, sep1, b, wb, sep2, c, wc));
}

// Day/month/year (or month/day/year) with an optional time after it.
std::optional<DateTime> parseSlashed(std::string_view text, bool dayFirst, bool allowTime) {
    std::string_view s = trimBlanks(text);
    int a = 0, b = 0;
    DateTime d;
    // Day and month may have one digit, the year needs four: "1/2/2024" passes, "1/2/24" does not.
    if (!takeNumber(s, 1, 2, a) || !takeChar(s, '/') || !takeNumber(s, 1, 2, b) ||
        !takeChar(s, '/') || !takeNumber(s, 4, 4, d.year))
        return std::nullopt;
    // "03/04/2024" is 3 April with the day first and 4 March otherwise.
    d.day = dayFirst ? a : b;
    d.month = dayFirst ? b : a;
    if (!s.empty() && !(allowTime && takeTime(s, d))) return std::nullopt;
    return checked(d);
}

// Days from 01/01/1970 to a civil date, and the civil date of such a day count.
long long daysFromCivil(int y, int m, int d) {
    // The year is counted from March, so that a leap day falls at its end; January and February
    // belong to the year before.
    y -= m <= 2;
    // An era is 400 years, after which the calendar repeats. The -399 makes the division round
    // down for negative years.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yoe = y - era * 400;
    // Days since 1 March. Five months from March make 153 days, which gives the uneven month
    // lengths without a table: March starts at 0, April at 31.
    const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 days make an era, and 719468 moves day 0 to 01/01/1970. That date is year 369 of era
    // 4 and day 306, so doe is 135080, and 584388 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

DateTime civilFromDays(long long z) {
    // The steps of daysFromCivil backwards, with the same shift and the same eras.
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long doe = z - era * 146097;
    // Takes the leap days out before dividing by 365, so that the last day of a leap year does not
    // spill into the next one. For day 0, doe is 135080 and yoe 369.
    const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    // Months from March: 0 is March, 10 January, 11 February. The last two get their calendar year
    // back below.
    const long long mp = (5 * doy + 2) / 153;
    DateTime d;
    d.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    d.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    d.year = static_cast<int>(yoe + era * 400 + (d.month <= 2));
    d.hour = d.minute = d.second = 0;
    return d;
}

constexpr long long kMsPerDay = 86400000;

}  // namespace

// The date is taken as it is, without a check and without a time zone.
long long toEpochMillis(const DateTime& d) {
    return (daysFromCivil(d.year, d.month, d.day) * 86400 + d.hour * 3600LL + d.minute * 60LL +
            d.second) * 1000;
}

DateTime fromEpochMillis(long long ms) {
    // Floor division: a moment before 1970 belongs to the day that starts before it.
    const long long days = ms >= 0 ? ms / kMsPerDay : -((-ms + kMsPerDay - 1) / kMsPerDay);
    // Not negative, thanks to the floor above: -1 ms gives day -1 and 86399 seconds, which is
    // 31/12/1969 23:59:59. Milliseconds are dropped.
    const long long secs = (ms - days * kMsPerDay) / 1000;
    DateTime d = civilFromDays(days);
    d.hour = static_cast<int>(secs / 3600);
    d.minute = static_cast<int>(secs / 60 % 60);
    d.second = static_cast<int>(secs % 60);
    return d;
}

bool isValid(const DateTime& d) {
    // The month is tested before daysInMonth uses it; keep this order.
    return d.year >= 100 && d.year <= 9999 && d.month >= 1 && d.month <= 12 && d.day >= 1 &&
           d.day <= daysInMonth(d.year, d.month) && d.hour >= 0 && d.hour < 24 &&
           d.minute >= 0 && d.minute < 60 && d.second >= 0 && d.second < 60;
}

std::string monthAbbrev(int month) {
    return month >= 1 && month <= 12 ? kMonths[month - 1] : "";
}

std::string shortDate(const DateTime& d) {
    return joined(d.day, 2, '/', d.month, 2, '/', d.year, 4);
}

std::string longDateMmm(const DateTime& d) {
    char buf[24];
    char* p = putDigits(buf, d.day, 2);
    *p++ = '/';
    // A month out of range leaves the middle empty, as in "05//2024".
    if (d.month >= 1 && d.month <= 12)
        for (const char* m = kMonths[d.month - 1]; *m; ++m) *p++ = *m;
    *p++ = '/';
    return std::string(buf, putDigits(p, d.year, 4));
}

std::string timeText(const DateTime& d) {
    return joined(d.hour, 2, ':', d.minute, 2, ':', d.second, 2);
}

std::string dateTimeText(const DateTime& d) {
    return d.hasTime() ? shortDate(d) + " " + timeText(d) : shortDate(d);
}

std::string usDate(const DateTime& d) {
    return joined(d.month, 2, '/', d.day, 2, '/', d.year, 4);
}

// Writes no terminator and returns the length, 10 or 19 for a valid date. The caller provides the
// room.
size_t isoDateInto(const DateTime& d, char* out) {
    char* p = putJoined(out, d.year, 4, '-', d.month, 2, '-', d.day, 2);
    if (d.hasTime()) {
        *p++ = ' ';
        p = putJoined(p, d.hour, 2, ':', d.minute, 2, ':', d.second, 2);
    }
    return static_cast<size_t>(p - out);
}

std::string isoDate(const DateTime& d) {
    char buf[48];
    return std::string(buf, isoDateInto(d, buf));
}

std::optional<DateTime> parseShortDate(std::string_view text) {
    return parseSlashed(text, true, false);
}

std::optional<DateTime> parseShortDateTime(std::string_view text) {
    return parseSlashed(text, true, true);
}

std::optional<DateTime> parseUsDate(std::string_view text) {
    // Month first, and a time may follow, which parseShortDate does not allow.
    return parseSlashed(text, false, true);
}

std::optional<DateTime> parseIsoDate(std::string_view text) {
    // The form the database keeps, read for every date of every row: straight from the digits.
    if (text.size() == 10 || text.size() == 19) {
        // The length test comes first, so the fixed positions below lie inside the text.
        const char* p = text.data();
        auto num = [p](int at, int n, int& out) {
            int v = 0;
            for (int i = at; i < at + n; ++i) {
                if (!isDigit(p[i])) return false;
                v = v * 10 + (p[i] - '0');
            }
            out = v;
            return true;
        };
        DateTime d;
        // A text that breaks the pattern goes on to the slower reading below; one that fits it but
        // names an impossible date fails here at once.
        if (p[4] == '-' && p[7] == '-' && num(0, 4, d.year) && num(5, 2, d.month) &&
            num(8, 2, d.day) &&
            (text.size() == 10 || (p[10] == ' ' && p[13] == ':' && p[16] == ':' &&
                                   num(11, 2, d.hour) && num(14, 2, d.minute) &&
                                   num(17, 2, d.second))))
            return checked(d);
    }
    // The tolerant way: blanks around the text, a T before the time, or a time without seconds.
    std::string_view s = trimBlanks(text);
    DateTime d;
    if (!takeNumber(s, 4, 4, d.year) || !takeChar(s, '-') || !takeNumber(s, 2, 2, d.month) ||
        !takeChar(s, '-') || !takeNumber(s, 2, 2, d.day) || !takeTime(s, d))
        return std::nullopt;
    return checked(d);
}

std::optional<DateTime> parseDateText(std::string_view text) {
    // The order of the two attempts does not affect the result: one form needs a slash after at
    // most two digits, the other a dash after four.
    if (auto d = parseShortDateTime(text)) return d;
    return parseIsoDate(text);
}

std::string numberText(double v) {
    if (v == 0) return "0";  // also -0
    // Caught here because to_chars would write "nan" and "inf".
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
    // Fifteen significant digits, plain up to 1E+15 and down to 1E-5 as the ordinary
    // number text has it; exponent written as E+nn / E-nn.
    char buf[64];
    // Precision 15 hides binary noise, so 0.1 + 0.2 gives "0.3". 0.0001 stays plain, 0.00001
    // becomes "1E-05".
    auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::general, 15);
    std::string s(buf, res.ptr);
    for (char& c : s)
        if (c == 'e') c = 'E';
    return s;
}

std::string numberText(long long v) { return std::to_string(v); }

std::optional<double> parseNumber(std::string_view text) {
    std::string_view s = trimBlanks(text);
    if (s.empty()) return std::nullopt;
    bool negative = false;
    // The sign is taken off by hand, since from_chars does not accept a plus. A second sign fails
    // in the loop below.
    if (s.front() == '+' || s.front() == '-') {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int digits = 0, points = 0;
    // Lets through digits and points alone, which keeps out exponents, thousands separators and
    // the "inf" and "nan" that from_chars would read.
    for (char c : s) {
        if (isDigit(c))
            ++digits;
        else if (c == '.')
            ++points;
        else
            return std::nullopt;
    }
    // At least one digit also means that buf below is not empty when its ends are looked at.
    if (digits == 0 || points > 1) return std::nullopt;
    double v = 0;
    std::string buf(s);
    // Completes the short forms: ".5" is read as "0.5" and "5." as "5".
    if (buf.front() == '.') buf.insert(buf.begin(), '0');
    if (buf.back() == '.') buf.pop_back();
    auto res = std::from_chars(buf.data(), buf.data() + buf.size(), v);
    // A number too large for a double fails here instead of becoming infinity.
    if (res.ec != std::errc() || res.ptr != buf.data() + buf.size()) return std::nullopt;
    return negative ? -v : v;
}

}  // namespace velk::regional
