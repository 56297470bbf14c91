// The daily allowance of tickets from ads: five a local day, counted in the store, a day once
// counted never counted again whichever way the clock turns, and stored values that make no
// sense reading as a spent day.
#include "data/ad_ticket_allowance.h"

#include <gtest/gtest.h>

#include "platform/device/local_clock.h"
#include "platform/store/prefs.h"

namespace data {
namespace {

TEST(AdTicketAllowance, DayNumbersCountCalendarDays) {
    struct Case {
        device::LocalTime t;
        int32_t day;
    };
    const Case cases[] = {
        {{1970, 1, 1, 0, 0, 0}, 0}, {{1970, 1, 1, 23, 59, 59}, 0}, {{1970, 1, 2}, 1},
        {{2000, 3, 1}, 11017},      {{2000, 2, 29}, 11016},        {{2026, 12, 24, 18, 30, 5}, 20811},
        {{2027, 1, 1}, 20819},      {{1969, 12, 31}, -1},
    };
    for (const Case& k : cases)
        EXPECT_EQ(DayNumber(k.t), k.day) << k.t.year << "-" << k.t.month << "-" << k.t.day;
}

TEST(AdTicketAllowance, FiveADayAndAClockTurnedBackGivesNoNewDay) {
    struct Step {
        int32_t day;  // the clock's day at the tap
        int32_t leftBefore;
        bool counts;  // a ticket is given
    };
    const Step steps[] = {
        {100, 5, true}, {100, 4, true},  {100, 3, true}, {100, 2, true},
        {100, 1, true}, {100, 0, false}, {99, 0, false},  // turned back: that day's count stands
        {101, 5, true},                                   // a new day
        {90, 4, false},                                   // far back: still the later day's count
        {101, 4, true}, {102, 5, true},
    };
    store::PrefStore prefs;
    for (const Step& s : steps) {
        SCOPED_TRACE(s.day);
        EXPECT_EQ(AdTicketsLeft(prefs, s.day), s.leftBefore);
        if (s.counts) CountAdTicket(prefs, s.day);
    }
    EXPECT_EQ(prefs.GetInt(kAdTicketDayKey), 102);
}

TEST(AdTicketAllowance, StoredValuesThatMakeNoSenseReadAsASpentDay) {
    struct Case {
        const char* name;
        std::function<void(store::PrefStore&)> put;
        int32_t left;  // on day 100
    };
    const Case cases[] = {
        {"nothing stored", [](store::PrefStore&) {}, 5},
        {"a negative count",
         [](store::PrefStore& p) { p.SetInt(kAdTicketDayKey, 100), p.SetInt(kAdTicketCountKey, -3); }, 0},
        {"a count past the allowance",
         [](store::PrefStore& p) { p.SetInt(kAdTicketDayKey, 100), p.SetInt(kAdTicketCountKey, 99); }, 0},
        {"a day without its count", [](store::PrefStore& p) { p.SetInt(kAdTicketDayKey, 100); }, 0},
        {"a day stored as text", [](store::PrefStore& p) { p.SetString(kAdTicketDayKey, "100"); }, 5},
        {"an earlier day",
         [](store::PrefStore& p) { p.SetInt(kAdTicketDayKey, 50), p.SetInt(kAdTicketCountKey, 5); }, 5},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        store::PrefStore prefs;
        k.put(prefs);
        EXPECT_EQ(AdTicketsLeft(prefs, 100), k.left);
    }
}

}  // namespace
}  // namespace data
