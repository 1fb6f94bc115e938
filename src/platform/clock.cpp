// Local dates and times as seconds on the civil calendar, and their ISO 8601 text.
#include "platform/clock.hpp"

#include <chrono>

#include <fmt/format.h>

namespace qf {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;

// Rounds down where plain division rounds towards zero: for -1 and 86400 the quotient 0 becomes
// -1, putting a moment just before 1970 on the previous day. `b` must not be zero.
std::int64_t floorDiv(std::int64_t a, std::int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

// Reads exactly `width` decimal digits at `at`.
std::optional<int> digits(const std::string& text, std::size_t at, std::size_t width) {
    if (at + width > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + width; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<LocalSeconds> toLocalSeconds(const LocalDateTime& t) {
    using namespace std::chrono;
    const year_month_day date{year{t.year}, month{static_cast<unsigned>(t.month)}, day{static_cast<unsigned>(t.day)}};
    // The signs are tested on the original ints because the casts above turn a negative month or
    // day into a large unsigned value. ok() rejects dates such as 30 February.
    if (t.month < 1 || t.day < 1 || !date.ok()) return std::nullopt;
    if (t.hour < 0 || t.hour > 23 || t.minute < 0 || t.minute > 59 || t.second < 0 || t.second > 59) {
        return std::nullopt;
    }
    const std::int64_t days = sys_days(date).time_since_epoch().count();
    // 1970-01-02T01:01:01 gives 86400 + 3600 + 60 + 1 = 90061.
    return days * kSecondsPerDay + t.hour * 3600 + t.minute * 60 + t.second;
}

LocalDateTime toDateTime(LocalSeconds moment) {
    using namespace std::chrono;
    const std::int64_t days = floorDiv(moment, kSecondsPerDay);
    // With `days` rounded down this stays in 0..86399: moment -1 gives day -1 and 86399, which is
    // 1969-12-31 23:59:59.
    const std::int64_t inDay = moment - days * kSecondsPerDay;
    const year_month_day date{sys_days{std::chrono::days{days}}};
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(inDay / 3600),
            static_cast<int>(inDay / 60 % 60), static_cast<int>(inDay % 60)};
}

Elapsed elapsedBetween(LocalSeconds from, LocalSeconds to) {
    Elapsed e;
    e.totalSeconds = to - from;
    // Only totalSeconds keeps the sign: -90061 still splits into 1 day, 1 hour, 1 minute and 1
    // second.
    const std::int64_t span = e.totalSeconds < 0 ? -e.totalSeconds : e.totalSeconds;
    e.days = span / kSecondsPerDay;
    e.hours = static_cast<int>(span / 3600 % 24);
    e.minutes = static_cast<int>(span / 60 % 60);
    e.seconds = static_cast<int>(span % 60);
    return e;
}

std::string formatIsoLocal(LocalSeconds moment) {
    const LocalDateTime t = toDateTime(moment);
    // Zero padding yields the 19 characters parseIsoLocal requires, for years 0 to 9999.
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", t.year, t.month, t.day, t.hour, t.minute, t.second);
}

std::optional<LocalSeconds> parseIsoLocal(const std::string& text) {
    // Exactly "YYYY-MM-DDTHH:MM:SS": 19 characters with the separators in place.
    if (text.size() != 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':') {
        return std::nullopt;
    }
    // digits() takes no sign or space, so "+1" fails as a month.
    const auto year = digits(text, 0, 4), month = digits(text, 5, 2), day = digits(text, 8, 2);
    const auto hour = digits(text, 11, 2), minute = digits(text, 14, 2), second = digits(text, 17, 2);
    if (!year || !month || !day || !hour || !minute || !second) return std::nullopt;
    // Ranges are checked here: hour 24 or 31 April passes digits() but yields nothing.
    return toLocalSeconds({*year, *month, *day, *hour, *minute, *second});
}

}  // namespace qf
