#pragma once
// The device's local date and time, behind an interface so that tests and scripts can freeze it
// (the game's --photo-time option): gallery file names are made from it.
#include <optional>
#include <string>
#include <string_view>

namespace device {

struct LocalTime {
    int year = 1970, month = 1, day = 1;   // month 1..12
    int hour = 0, minute = 0, second = 0;  // 24-hour clock
};

class LocalClock {
  public:
    virtual ~LocalClock() = default;
    virtual LocalTime Now() const = 0;
};

class SystemLocalClock final : public LocalClock {
  public:
    LocalTime Now() const override;
};

class FixedLocalClock final : public LocalClock {
  public:
    explicit FixedLocalClock(LocalTime t) : time(t) {}
    LocalTime Now() const override { return time; }
    LocalTime time;
};

// "yyyyMMdd-HHmmss": four-digit year, month, day, a hyphen, hours 00-23, minutes, seconds.
std::string FormatStamp(const LocalTime& t);
// The same form back; nullopt for anything else, or a date or time that cannot be.
std::optional<LocalTime> ParseStamp(std::string_view text);

}  // namespace device
