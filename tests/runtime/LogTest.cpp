#include "kite/runtime/Log.h"

#include <gtest/gtest.h>

TEST(Log, WritesALineToStandardOutput)
{
    testing::internal::CaptureStdout();
    kite::log("frame %d", 7);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "frame 7\n");
}
