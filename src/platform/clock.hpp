#pragma once
// The date-and-time service: the local date and time of the phone, to the whole second, and
// the time that has passed between two moments. Stored times are written as ISO 8601 local
// date-times ("2026-01-01T12:00:00"), the same text whatever the phone's language.
#include <cstdint>
#include <optional>
#include <string>

namespace qf {

/// A moment of local time: seconds since 1970-01-01 00:00:00 on the local calendar (no
/// time zone applied; two moments subtract to the seconds a wall clock shows between them).
using LocalSeconds = std::int64_t;

/// A local date and time, field by field.
struct LocalDateTime {
    int year = 1970;
    int month = 1;   ///< 1..12
    int day = 1;     ///< 1..31
    int hour = 0;    ///< 0..23
    int minute = 0;  ///< 0..59
    int second = 0;  ///< 0..59
};

/// The time between two moments: the whole span and its parts.
struct Elapsed {
    std::int64_t totalSeconds = 0;  ///< later minus earlier; negative when `to` lies before `from`
    std::int64_t days = 0;          ///< whole days of the span (of its magnitude)
    int hours = 0;                  ///< 0..23, the hours part
    int minutes = 0;                ///< 0..59
    int seconds = 0;                ///< 0..59
};

/// Where the game reads the local date and time.
class Clock {
public:
    virtual ~Clock() = default;
    /// The local date and time now, to the whole second.
    virtual LocalSeconds now() const = 0;
};

/// The moment of a date and time; nothing when a field is out of its range.
std::optional<LocalSeconds> toLocalSeconds(const LocalDateTime& dateTime);
/// The date and time of a moment.
LocalDateTime toDateTime(LocalSeconds moment);
/// `to` minus `from`, with its parts taken from the magnitude.
Elapsed elapsedBetween(LocalSeconds from, LocalSeconds to);
/// "YYYY-MM-DDTHH:MM:SS".
std::string formatIsoLocal(LocalSeconds moment);
/// Reads "YYYY-MM-DDTHH:MM:SS" (a space instead of the T is read too); nothing when the
/// text is not exactly that or names no real date and time.
std::optional<LocalSeconds> parseIsoLocal(const std::string& text);

}  // namespace qf
