#include "data/ad_ticket_allowance.h"

#include <algorithm>

#include "platform/device/local_clock.h"
#include "platform/store/prefs.h"

namespace data {

namespace {
// The day the stored count belongs to, and that count; a day later than the stored one has none.
struct Counted {
    int32_t day, count;
};
Counted Stored(const store::PrefStore& prefs) {
    const auto day = prefs.TryGetInt(kAdTicketDayKey);
    if (!day) return {INT32_MIN, 0};
    const int32_t count = prefs.GetInt(kAdTicketCountKey, kAdTicketsPerDay);
    return {*day, count < 0 ? kAdTicketsPerDay : count};
}
}  // namespace

int32_t DayNumber(const device::LocalTime& t) {
    // Days from civil (H. Hinnant): March-based years, so February's length falls at the end.
    const int y = t.year - (t.month <= 2);
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (t.month + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + t.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

int32_t AdTicketsLeft(const store::PrefStore& prefs, int32_t today) {
    const Counted c = Stored(prefs);
    if (today > c.day) return kAdTicketsPerDay;
    return std::clamp(kAdTicketsPerDay - c.count, 0, kAdTicketsPerDay);
}

void CountAdTicket(store::PrefStore& prefs, int32_t today) {
    const Counted c = Stored(prefs);
    if (today > c.day) {
        prefs.SetInt(kAdTicketDayKey, today);
        prefs.SetInt(kAdTicketCountKey, 1);
    } else {
        prefs.SetInt(kAdTicketCountKey, std::min(c.count + 1, kAdTicketsPerDay));
    }
}

}  // namespace data
