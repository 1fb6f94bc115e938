#pragma once
// The engine log: debug (the log file only), information, warning and error (standard error
// and the log file).
#include <string>

#include <fmt/format.h>

namespace qf {

enum class LogLevel { Debug, Info, Warning, Error };

namespace log_detail {
void write(LogLevel level, const std::string& message);
}

namespace log {
template <class... Args>
void debug(fmt::format_string<Args...> format, Args&&... args) {
    log_detail::write(LogLevel::Debug, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void info(fmt::format_string<Args...> format, Args&&... args) {
    log_detail::write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void warning(fmt::format_string<Args...> format, Args&&... args) {
    log_detail::write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <class... Args>
void error(fmt::format_string<Args...> format, Args&&... args) {
    log_detail::write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
}
}  // namespace log

}  // namespace qf
