/*
 * Checks that RunStatics::ResetAll restores statics registered through ResetEachRun or wrapped in
 * RunStatic.
 */
#include "content/run_statics.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace zevora {
namespace {

int g_stage = 0;
const char* g_name = nullptr;
const ResetEachRun resetStage(g_stage, 0);
const ResetEachRun resetName(g_name, nullptr);

// The set is created on the first call, so it must be used before ResetAll for the test to prove
// anything.
std::set<std::string>& warned() {
    static RunStatic<std::set<std::string>> w;
    return w.value;
}

TEST(RunStatics, EveryRegisteredStaticStartsTheNextRunFresh) {
    g_stage = 2;
    g_name = "left over";
    warned().insert("a");
    warned().insert("a");
    EXPECT_EQ(warned().size(), 1u);
    RunStatics::ResetAll();
    EXPECT_EQ(g_stage, 0);
    EXPECT_EQ(g_name, nullptr);
    EXPECT_TRUE(warned().empty());
}

}  // namespace
}  // namespace zevora
