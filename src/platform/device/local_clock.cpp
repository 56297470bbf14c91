/*
 * Reads the system's local time and converts times to and from fixed-width stamps that sort by
 * date as text.
 */
#include "platform/device/local_clock.h"

#include <cstdio>
#include <ctime>

namespace device {

LocalTime SystemLocalClock::Now() const {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // The C library counts years from 1900 and months from 0.
    return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string FormatStamp(const LocalTime& t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d%02d%02d-%02d%02d%02d", t.year % 10000, t.month, t.day, t.hour,
                  t.minute, t.second);
    return buf;
}

std::optional<LocalTime> ParseStamp(std::string_view text) {
    // Eight date digits, a hyphen and six time digits make 15 characters.
    if (text.size() != 15 || text[8] != '-') return std::nullopt;
    auto digits = [&](std::size_t at, std::size_t n) -> int {
        int v = 0;
        for (std::size_t i = at; i < at + n; ++i) {
            // The -1 for a non-digit falls below each field's range, so the checks below reject
            // it.
            if (text[i] < '0' || text[i] > '9') return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    LocalTime t{digits(0, 4), digits(4, 2), digits(6, 2), digits(9, 2), digits(11, 2), digits(13, 2)};
    // February allows 29 here; the leap test below then refuses 19000229 but accepts 20000229. The
    // month is checked before it indexes this table.
    static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (t.year < 0 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > kDays[t.month - 1])
        return std::nullopt;
    const bool leap = (t.year % 4 == 0 && t.year % 100 != 0) || t.year % 400 == 0;
    if (t.month == 2 && t.day == 29 && !leap) return std::nullopt;
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59)
        return std::nullopt;
    return t;
}

}  // namespace device
