// Moving descriptor 2 to an unnamed scratch file and back.
#include "host/desktop/stderr_capture.hpp"

#include <cstdio>
#include <cstdlib>

#include <fcntl.h>
#include <unistd.h>

namespace qf {

StderrCapture::StderrCapture() {
    std::fflush(stderr);
    char name[] = "/tmp/qf-stderr-XXXXXX";
    scratch_ = ::mkstemp(name);
    if (scratch_ < 0) return;
    ::unlink(name);  // gone from the folder at once; the descriptor keeps it until closed
    saved_ = ::dup(STDERR_FILENO);
    if (saved_ < 0 || ::dup2(scratch_, STDERR_FILENO) < 0) {
        if (saved_ >= 0) ::close(saved_);
        ::close(scratch_);
        saved_ = scratch_ = -1;
    }
}

StderrCapture::~StderrCapture() { finish(); }

std::string StderrCapture::finish() {
    if (saved_ < 0) return {};
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
    std::string text;
    char buffer[4096];
    ::lseek(scratch_, 0, SEEK_SET);
    for (ssize_t n; (n = ::read(scratch_, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    ::close(scratch_);
    scratch_ = -1;
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

}  // namespace qf
