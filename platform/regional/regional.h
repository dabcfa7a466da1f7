// The system's regional forms, fixed: short date "dd/mm/yyyy", month abbreviations "Jan".."Dec",
// 24-hour time "HH:MM:SS", and a number's ordinary text (at most 15 significant digits, no
// trailing zeros, no grouping). Everything that formats or parses these goes through here.
#pragma once

#include <compare>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace velk::regional {

// A calendar date with an optional time of day. The "zero" date is 30/12/1899, as the
// date variables of the run start at zero.
struct DateTime {
    int year = 1899, month = 12, day = 30;
    int hour = 0, minute = 0, second = 0;

    static DateTime zero() { return {}; }
    bool isZero() const { return *this == DateTime{}; }
    bool hasTime() const { return hour || minute || second; }
    DateTime dateOnly() const { return {year, month, day, 0, 0, 0}; }
    auto operator<=>(const DateTime&) const = default;
};

bool isValid(const DateTime& d);

// Milliseconds from 01/01/1970 00:00:00 to a date and time, and back: whole-day arithmetic on
// the (proleptic Gregorian) calendar, with no time zone, so a local clock reading stays local.
// Earlier moments count negative.
long long toEpochMillis(const DateTime& d);
DateTime fromEpochMillis(long long ms);

std::string shortDate(const DateTime& d);        // "14/12/2007"
std::string longDateMmm(const DateTime& d);      // "14/Dec/2007"
std::string timeText(const DateTime& d);         // "09:05:03"
std::string dateTimeText(const DateTime& d);     // short date, plus " " and the time when it has one
std::string usDate(const DateTime& d);           // "12/14/2007", the form inside #...# literals
std::string isoDate(const DateTime& d);          // "2007-12-14", with " HH:MM:SS" when it has a time
std::string monthAbbrev(int month);              // 1 -> "Jan"
// isoDate written into `out` (room for 48 characters); returns its length.
size_t isoDateInto(const DateTime& d, char* out);

std::optional<DateTime> parseShortDate(std::string_view text);  // "d/m/yyyy" or "dd/mm/yyyy"
std::optional<DateTime> parseUsDate(std::string_view text);     // "m/d/yyyy"
std::optional<DateTime> parseIsoDate(std::string_view text);    // "yyyy-mm-dd[ HH:MM:SS]"
// The short date with an optional time after a blank: "14/12/2007 09:05:03" or "14/12/2007".
std::optional<DateTime> parseShortDateTime(std::string_view text);
// Any date text a writer may hand over: the short date (with or without a time) or ISO.
std::optional<DateTime> parseDateText(std::string_view text);

std::string numberText(double v);                // 0.1 + 0.2 -> "0.3", 5.0 -> "5", -0.0 -> "0"
std::string numberText(long long v);
// A number as a user types it: optional sign, digits, one decimal point; blanks around allowed.
std::optional<double> parseNumber(std::string_view text);

}  // namespace velk::regional
