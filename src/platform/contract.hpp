#pragma once
// Broken contracts. Bad data comes back as a value with a message; a caller that breaks a
// contract of the runtime (dereferences an empty Ref, resumes a routine whose owner is gone,
// registers a rule twice) is a bug, and in debug and sanitizer builds it stops the process
// at once with a message naming the contract and the place, instead of going on into
// undefined behaviour. Release builds (NDEBUG, unless QF_CONTRACTS is defined) compile the
// checks away.

namespace qf::contract {
/// Writes "contract broken: WHAT (FILE:LINE)" to standard error and aborts.
[[noreturn]] void fail(const char* what, const char* file, int line);
}  // namespace qf::contract

#if !defined(QF_CONTRACTS) && !defined(NDEBUG)
#define QF_CONTRACTS 1
#endif

#if defined(QF_CONTRACTS) && QF_CONTRACTS
/// Stops with `message` (a string literal) when `condition` is false.
#define QF_EXPECTS(condition, message) \
    ((condition) ? static_cast<void>(0) : ::qf::contract::fail(message, __FILE__, __LINE__))
#else
#define QF_EXPECTS(condition, message) static_cast<void>(0)
#endif
