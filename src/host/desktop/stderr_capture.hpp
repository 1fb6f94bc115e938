#pragma once
// Catches what a library prints to standard error while it runs, so its chatter can be
// logged at debug level instead of reaching the player's terminal. The sound library's
// device probe prints a page of errors on a machine without sound, beside our own clear
// warning; the capture keeps that page in the log file.
#include <string>

namespace qf {

/// While alive, standard error (descriptor 2) goes to a scratch file. Not for long spans or
/// threads that log: anything printed meanwhile, ours too, is caught.
class StderrCapture {
public:
    /// Starts catching; if the descriptor cannot be moved, nothing is caught.
    StderrCapture();
    /// Puts standard error back (if finish() has not).
    ~StderrCapture();
    StderrCapture(const StderrCapture&) = delete;
    StderrCapture& operator=(const StderrCapture&) = delete;

    /// Puts standard error back and returns what was printed meanwhile, without a final line
    /// break; empty after the first call.
    std::string finish();

private:
    int saved_ = -1;  // the real standard error, while caught
    int scratch_ = -1;
};

}  // namespace qf
