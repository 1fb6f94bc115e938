// Catching a library's standard error: what it prints is caught whole, and standard error
// is given back afterwards.
#include "host/desktop/stderr_capture.hpp"

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

namespace qf {
namespace {

TEST(StderrCapture, CatchesStdioAndRawWritesAndGivesStandardErrorBack) {
    std::string outer;
    {
        StderrCapture capture;
        std::fprintf(stderr, "ALSA lib conf.c: cannot find card '0'\n");
        ASSERT_EQ(::write(STDERR_FILENO, "raw\n", 4), 4);
        {
            StderrCapture inner;  // a capture inside a capture catches only its own span
            std::fprintf(stderr, "inner\n");
            EXPECT_EQ(inner.finish(), "inner");
            EXPECT_EQ(inner.finish(), "");
        }
        std::fprintf(stderr, "after the inner one\n");
        outer = capture.finish();
    }
    EXPECT_EQ(outer, "ALSA lib conf.c: cannot find card '0'\nraw\nafter the inner one");
}

}  // namespace
}  // namespace qf
