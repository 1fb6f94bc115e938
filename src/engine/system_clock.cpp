// The local date and time as the operating system reports it.
#include "engine/system_clock.hpp"

#include <ctime>

namespace qf {
namespace {

class SystemClock final : public Clock {
public:
    LocalSeconds now() const override {
        const std::time_t utc = std::time(nullptr);
        std::tm local{};
        localtime_r(&utc, &local);  // the thread-safe form: the game thread is not the only caller
        const std::optional<LocalSeconds> moment = toLocalSeconds(
            {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
             local.tm_sec > 59 ? 59 : local.tm_sec});  // a leap second reads as the one before
        return moment.value_or(0);
    }
};

}  // namespace

Clock& systemClock() {
    static SystemClock clock;
    return clock;
}

}  // namespace qf
