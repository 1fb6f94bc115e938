// The engine log for the fuzz targets: the code under test logs, and nothing needs to see it.
#include "platform/log.hpp"

namespace qf::log_detail {

void write(LogLevel, const std::string&) {}

}  // namespace qf::log_detail
