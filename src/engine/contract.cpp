// The stop of a broken contract.
#include "platform/contract.hpp"

#include <cstdio>
#include <cstdlib>

namespace qf::contract {

void fail(const char* what, const char* file, int line) {
    // Straight to standard error, unbuffered: the log may be what broke.
    std::fprintf(stderr, "contract broken: %s (%s:%d)\n", what, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace qf::contract
