// The remote-config service: in-app defaults, a fetch of the server's values, an
// activation step that makes the fetched values the active ones, and typed reads.
// Every completion runs on the main thread, one or more frames after the call.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <variant>

#include "platform/time/clock.h"

namespace zv {

// One value as the server sent it. Readings follow the usual remote-config rules:
//   LongValue:    integers as they are; floats truncated toward zero (saturated at the
//                 64-bit range); booleans 1 and 0; strings holding a number (after
//                 trimming blanks) parsed the same way; anything else 0.
//   BooleanValue: true for JSON true, for the strings "true", "1", "yes", "on" in any
//                 letter case (blanks trimmed) and for non-zero numbers; false otherwise.
class RemoteValue {
  public:
    using Data = std::variant<std::monostate, bool, int64_t, double, std::string>;

    RemoteValue() = default;
    explicit RemoteValue(Data data) : data_(std::move(data)) {}

    int64_t LongValue() const;
    bool BooleanValue() const;
    double DoubleValue() const;
    // Text form: strings as they are, numbers and booleans as JSON would write them
    // (infinities "inf" and "-inf": a number beyond double range reads as one).
    std::string StringValue() const;

    const Data& data() const { return data_; }
    bool operator==(const RemoteValue&) const = default;

  private:
    Data data_;
};

using RemoteValues = std::map<std::string, RemoteValue>;

// Reads a JSON object of key → number, boolean or string; a number beyond double range
// (1e400) reads as an infinity of its sign instead of refusing the text. Keys holding anything else
// (null, arrays, objects) are left out, with one warning for all of them naming the first
// few: logged, or handed back in `warning` (for a caller off the main thread). Returns
// false, with the reason in `error`, when the text is not a JSON object. Touches no game
// state, so it may run on any thread.
bool ParseRemoteValues(const std::string& jsonText, RemoteValues* out, std::string* error,
                       std::string* warning = nullptr);

enum class FetchStatus { Success, Failure, Pending, NoFetchYet };
const char* FetchStatusName(FetchStatus status);

struct RemoteConfigInfo {
    FetchStatus lastFetchStatus = FetchStatus::NoFetchYet;
    // UTC ticks of the last successful fetch; 0 before there was one.
    Ticks lastFetchTime = 0;
    // The same moment as text ("2025-12-23 10:00:00 UTC"), "" before there was one.
    std::string LastFetchTimeText() const;
};

class IRemoteConfig {
  public:
    virtual ~IRemoteConfig() = default;
    // In-app defaults: active wherever the fetched values have no entry.
    virtual void SetDefaultsAsync(const RemoteValues& defaults, std::function<void()> done) = 0;
    // Asks the server unless the last successful fetch is younger than the expiration
    // (0 always asks). `done` runs however the fetch ended; Info() tells how.
    virtual void FetchAsync(int64_t cacheExpirationSeconds, std::function<void()> done) = 0;
    virtual RemoteConfigInfo Info() const = 0;
    // Makes the last fetched values active; true when that changed the active set.
    virtual void ActivateAsync(std::function<void(bool)> done) = 0;
    // The active values: defaults overlaid by the activated fetch.
    virtual RemoteValues AllValues() const = 0;
};

}  // namespace zv
