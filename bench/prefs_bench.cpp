// The preference store's costs: a save of a burst of changes (what quitting after a level
// does), and reads of values that are pending or already saved.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/log/log.h"
#include "platform/prefs/sqlite_prefs.h"

namespace {

// Gives a benchmark run its own store in a new temporary folder and removes both afterwards, so no
// saved values carry over between runs.
struct BenchStore {
    BenchStore() {
        std::string tmpl = (std::filesystem::temp_directory_path() / "zevora-bench-XXXXXX").string();
        // mkdtemp replaces the X characters in place, which is why it needs the string's writable
        // buffer.
        dir = mkdtemp(tmpl.data());
        prefs = zv::SqlitePrefs::Open(dir + "/prefs.db");
    }
    ~BenchStore() {
        // Members are destroyed only after this body ends, so the store is released explicitly
        // before its folder is deleted.
        prefs.reset();
        std::error_code ec;
        // The error_code form reports failure without throwing out of the destructor.
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
    std::unique_ptr<zv::SqlitePrefs> prefs;
};

void BM_PrefsSave100ChangedKeys(benchmark::State& state) {
    BenchStore store;
    std::vector<std::string> keys;
    for (int i = 0; i < 100; ++i) keys.push_back("KEY_" + std::to_string(i));
    int32_t round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // A new round changes the values, so each timed save has 34 integers, 33 floats and 33
        // strings that differ from those last saved.
        ++round;
        for (int i = 0; i < 100; ++i) {
            if (i % 3 == 0)
                store.prefs->SetInt(keys[i], round + i);
            else if (i % 3 == 1)
                store.prefs->SetFloat(keys[i], static_cast<float>(round) * 0.25f);
            else
                store.prefs->SetString(keys[i], "{\"round\":" + std::to_string(round) + "}");
        }
        state.ResumeTiming();
        if (!store.prefs->Save()) state.SkipWithError("save failed");
    }
}
BENCHMARK(BM_PrefsSave100ChangedKeys)->Unit(benchmark::kMicrosecond);

void BM_PrefsGetInt(benchmark::State& state) {
    const bool pending = state.range(0) != 0;
    BenchStore store;
    for (int i = 0; i < 100; ++i) store.prefs->SetInt("KEY_" + std::to_string(i), i);
    store.prefs->Save();
    const std::string key = "MONEY_MONEY";
    store.prefs->SetInt(key, 1000);
    // Skipping this save leaves the key pending while the other 100 are already stored; the
    // argument 1 selects that case.
    if (!pending) store.prefs->Save();
    for (auto _ : state) benchmark::DoNotOptimize(store.prefs->GetInt(key));
    state.SetLabel(pending ? "pending" : "saved");
}
BENCHMARK(BM_PrefsGetInt)->Arg(1)->Arg(0);

}  // namespace
