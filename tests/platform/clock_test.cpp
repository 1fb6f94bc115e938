// Local dates and times: the calendar arithmetic, the elapsed time with its parts, and the
// ISO 8601 text stored times are written in.
#include <gtest/gtest.h>

#include "platform/clock.hpp"

namespace qf::testing {
namespace {

// Dereferences the optional unchecked, so it takes only real dates and times. A date such as
// 2026-02-29 belongs in the text cases below, where no value is the expected answer.
LocalSeconds at(int y, int mo, int d, int h, int mi, int s) { return *toLocalSeconds({y, mo, d, h, mi, s}); }

// The total is signed but the parts are magnitudes: from noon back to 23:00 the day before is
// -46800 seconds in total, yet 0 days and 13 hours.
struct ElapsedCase {
    LocalSeconds from, to;
    std::int64_t total, days;
    int hours, minutes, seconds;
    const char* reason;
};

TEST(LocalClock, ElapsedTimeKeepsWholeDaysBesideItsParts) {
    const LocalSeconds noon = at(2026, 1, 1, 12, 0, 0);
    // 25 hours is 90000 seconds: one day of 86400 leaves 3600, hence 1 day and 1 hour. From 1
    // January to 1 March 2026 is 31 + 28 = 59 days; in 2028 the same month end holds one day more.
    const ElapsedCase cases[] = {
        {noon, noon, 0, 0, 0, 0, 0, "no time"},
        {noon, noon + 12 * 3600 - 1, 12 * 3600 - 1, 0, 11, 59, 59, "a second short of twelve hours"},
        {noon, at(2026, 1, 2, 13, 0, 0), 25 * 3600, 1, 1, 0, 0, "25 hours: a whole day and one hour"},
        {noon, at(2026, 3, 1, 12, 0, 0), 59 * 86400LL, 59, 0, 0, 0, "across the end of February"},
        {at(2028, 2, 28, 12, 0, 0), at(2028, 3, 1, 12, 0, 0), 2 * 86400, 2, 0, 0, 0, "a leap year has 29 February"},
        {noon, at(2025, 12, 31, 23, 0, 0), -13 * 3600, 0, 13, 0, 0, "back across the new year: negative total"},
    };
    for (const ElapsedCase& c : cases) {
        const Elapsed e = elapsedBetween(c.from, c.to);
        EXPECT_EQ(e.totalSeconds, c.total) << c.reason;
        EXPECT_EQ(e.days, c.days) << c.reason;
        EXPECT_EQ(e.hours, c.hours) << c.reason;
        EXPECT_EQ(e.minutes, c.minutes) << c.reason;
        EXPECT_EQ(e.seconds, c.seconds) << c.reason;
    }
}

TEST(LocalClock, IsoTextReadsBackToTheSameMoment) {
    // The three moments cover an ordinary one, one before 1970, and 29 February of a century year
    // that is a leap year because 400 divides it.
    for (const LocalSeconds moment : {at(2026, 1, 1, 12, 0, 0), at(1969, 12, 31, 23, 59, 59), at(2400, 2, 29, 0, 0, 1)}) {
        const std::string text = formatIsoLocal(moment);
        EXPECT_EQ(parseIsoLocal(text), moment) << text;
    }
    // One-digit fields are padded with zeros, so the written text has a fixed width.
    EXPECT_EQ(formatIsoLocal(at(2026, 7, 4, 9, 5, 3)), "2026-07-04T09:05:03");
    EXPECT_EQ(parseIsoLocal("2026-07-04 09:05:03"), at(2026, 7, 4, 9, 5, 3)) << "a space for the T reads too";
}

TEST(LocalClock, TextThatIsNotAnIsoDateTimeDoesNotRead) {
    const char* bad[] = {
        "",                        // never written
        "1/1/2026 12:00:00 PM",    // a culture's general format
        "2026-02-29T10:00:00",     // 2026 is no leap year
        "2026-13-01T10:00:00",     // month 13
        "2026-01-01T24:00:00",     // hour 24
        "2026-01-01T10:00:60",     // second 60
        "2026-01-01T10:00",        // no seconds
        "2026-01-01T10:00:00Z",    // a time zone mark
        "2026-01-01T10:0a:00",     // not a digit
        "+026-01-01T10:00:00",     // a sign
    };
    // The parser reports bad text by returning no value, and it neither rounds nor carries: second
    // 60 does not become the next minute.
    for (const char* text : bad) EXPECT_EQ(parseIsoLocal(text), std::nullopt) << text;
}

}  // namespace
}  // namespace qf::testing
