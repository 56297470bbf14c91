#pragma once
// Tickets for rewarded ads in the ticket popup: at most kAdTicketsPerDay in a local day, counted
// in the preference store.
//
//   "adTicketDay"    int: the day the count belongs to (days since 1970-01-01, local date)
//   "adTicketCount"  int: tickets given for ads on that day
//
// A day once counted is never counted again: the stored day only moves forward. A clock turned
// back finds that day's count still standing (no new allowance), and a clock turned forward and
// back again finds the later day's. Stored values that make no sense (a negative count, a count
// above the allowance) read as a spent day rather than a fresh one.
#include <cstdint>

namespace device {
struct LocalTime;
}
namespace store {
class PrefStore;
}

namespace data {

inline constexpr int32_t kAdTicketsPerDay = 5;
inline constexpr const char* kAdTicketDayKey = "adTicketDay";
inline constexpr const char* kAdTicketCountKey = "adTicketCount";

// Days since 1970-01-01 of the date (proleptic Gregorian), whatever the time of day.
int32_t DayNumber(const device::LocalTime& t);
// Tickets an ad may still give on day `today`.
int32_t AdTicketsLeft(const store::PrefStore& prefs, int32_t today);
// Counts one ticket given on day `today` (inside the caller's batch, with the ticket itself).
void CountAdTicket(store::PrefStore& prefs, int32_t today);

}  // namespace data
