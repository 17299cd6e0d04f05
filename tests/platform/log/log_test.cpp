/*
 * Checks that log messages reach capture objects and sinks with level and text unchanged. A
 * capture records from its construction to its destruction, and several can record at once. Echo
 * to stderr is a global switch, so each test turns it back on at the end.
 */
#include "platform/log/log.h"

#include <gtest/gtest.h>

namespace {

TEST(LogTest, LevelsAndExactTextsReachTheCapture) {
    zv::Log::SetEchoToStderr(false);
    zv::LogCapture capture;
    zv::Log::Message("SOUND: \"tap\" played");
    zv::Log::Warning("  padded  ");
    zv::Log::Error("broken");
    zv::Log::Message("broken");
    ASSERT_EQ(capture.entries().size(), 4u);
    EXPECT_EQ(capture.entries()[0].level, zv::LogLevel::Message);
    EXPECT_EQ(capture.entries()[0].text, "SOUND: \"tap\" played");
    EXPECT_TRUE(capture.Contains(zv::LogLevel::Warning, "  padded  "));
    // Text is matched whole, so a part of the padded warning does not count.
    EXPECT_FALSE(capture.Contains("padded"));
    EXPECT_TRUE(capture.Contains(zv::LogLevel::Error, "broken"));
    EXPECT_FALSE(capture.Contains(zv::LogLevel::Warning, "broken"));
    // Without a level, the error and the plain message both count.
    EXPECT_EQ(capture.Count("broken"), 2);
    capture.Clear();
    EXPECT_TRUE(capture.entries().empty());
    zv::Log::SetEchoToStderr(true);
}

TEST(LogTest, CapturesNestAndStopWhenGone) {
    zv::Log::SetEchoToStderr(false);
    zv::LogCapture outer;
    {
        zv::LogCapture inner;
        zv::Log::Message("both");
        EXPECT_EQ(inner.Count("both"), 1);
    }
    zv::Log::Message("outer only");
    EXPECT_EQ(outer.entries().size(), 2u);
    int seen = 0;
    int id = zv::Log::AddSink([&](const zv::LogEntry&) { ++seen; });
    zv::Log::Message("x");
    zv::Log::RemoveSink(id);
    zv::Log::Message("y");
    EXPECT_EQ(seen, 1);
    zv::Log::SetEchoToStderr(true);
}

}  // namespace
