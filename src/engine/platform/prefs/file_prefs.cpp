/*
 * Turns a map of preference values into one checksummed file and back, and replaces that file
 * whole on each commit. Open reads and checks the file, then fills both the base class's view and
 * stored_, the copy of what the disk holds. Commit builds the next full map from stored_ plus the
 * pending changes, writes it to a fresh file, and only after the rename makes it the new stored_.
 * A failure before that leaves stored_ and the old file as they were, so the next save can apply
 * the same changes again.
 */
#include "platform/prefs/file_prefs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/io/regular_file.h"
#include "platform/log/log.h"
#include "platform/prefs/save_failure_reason.h"

namespace zv {

namespace {

constexpr char kMagic[] = "ZVPREFS1\n";
constexpr char kEnd[] = "END ";

// XOR comes before the multiply, which is what makes this the 1a variant; swapping them would
// change the checksums and make existing files read as damaged.
uint64_t Fnv1a(const char* data, size_t size) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (size_t i = 0; i < size; ++i) {
        h ^= static_cast<uint8_t>(data[i]);
        h *= 0x100000001b3ull;
    }
    return h;
}

std::string Hex64(uint64_t v) {
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016" PRIx64, v);
    return buf;
}

// Reads a decimal number up to `stop`; false when it is not one.
bool ReadNumber(const std::string& s, size_t& i, char stop, uint64_t max, uint64_t& out) {
    size_t start = i;
    out = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9' && i - start < 20) {
        uint64_t next = out * 10 + static_cast<uint64_t>(s[i] - '0');
        // Stopping at max keeps out small enough that multiplying by ten cannot wrap for the
        // limits Decode passes, which are offsets in the file.
        if (next > max || next < out) return false;
        out = next;
        ++i;
    }
    // At least one digit and the exact stop character are required, so 12 followed by a newline
    // fails when a space is expected. On success i rests just past the stop.
    if (i == start || i >= s.size() || s[i] != stop) return false;
    ++i;
    return true;
}

}  // namespace

// Each record is a type letter, two byte lengths, then key and text with nothing between them. The
// lengths let both hold spaces, newlines or zero bytes. The int32 5 under key hp is written as i 2
// 1, a newline, hp5 and a newline.
std::string FilePrefs::Encode(const std::map<std::string, PrefValue>& values) {
    std::string out = kMagic;
    out += std::to_string(values.size()) + "\n";
    for (const auto& [key, value] : values) {
        char type = 's';
        std::string text;
        if (const int32_t* i = std::get_if<int32_t>(&value)) {
            type = 'i';
            text = std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            type = 'f';
            // Going through the bits avoids decimal rounding: 1.0 becomes 3f800000, and Decode
            // requires the same eight characters.
            uint32_t bits = 0;
            std::memcpy(&bits, f, sizeof bits);
            char buf[9];
            std::snprintf(buf, sizeof buf, "%08" PRIx32, bits);
            text = buf;
        } else {
            text = std::get<std::string>(value);
        }
        out += type;
        out += " " + std::to_string(key.size()) + " " + std::to_string(text.size()) + "\n";
        out += key;
        out += text;
        out += "\n";
    }
    // The hash is computed before anything is appended, so it covers the magic, the count and the
    // records but not the trailer.
    out += kEnd + Hex64(Fnv1a(out.data(), out.size())) + "\n";
    return out;
}

// On false, values may hold the records read before the bad one, so callers must use it only on
// true.
bool FilePrefs::Decode(const std::string& s, std::map<std::string, PrefValue>& values, std::string& why) {
    values.clear();
    size_t magic = std::strlen(kMagic);
    if (s.compare(0, magic, kMagic) != 0) {
        why = "not a store file";
        return false;
    }
    // Searching from the end matters because a stored string may itself contain the marker; the
    // real trailer is the last one, as its hex digits are lowercase.
    size_t endAt = s.rfind(kEnd);
    if (endAt == std::string::npos || endAt < magic ||
        s.compare(endAt, std::string::npos, kEnd + Hex64(Fnv1a(s.data(), endAt)) + "\n") != 0) {
        why = "checksum does not match";
        return false;
    }
    size_t i = magic;
    uint64_t count = 0;
    if (!ReadNumber(s, i, '\n', endAt, count)) {
        why = "bad record count";
        return false;
    }
    for (uint64_t n = 0; n < count; ++n) {
        if (i + 2 > endAt || s[i + 1] != ' ') {
            why = "bad record " + std::to_string(n);
            return false;
        }
        char type = s[i];
        i += 2;
        uint64_t keyLen = 0, valueLen = 0;
        // Both lengths are capped at endAt, so their sum cannot wrap, and the range test runs
        // before the index into s.
        if (!ReadNumber(s, i, ' ', endAt, keyLen) || !ReadNumber(s, i, '\n', endAt, valueLen) ||
            i + keyLen + valueLen + 1 > endAt || s[i + keyLen + valueLen] != '\n') {
            why = "bad record " + std::to_string(n);
            return false;
        }
        std::string key = s.substr(i, keyLen), text = s.substr(i + keyLen, valueLen);
        i += keyLen + valueLen + 1;
        if (type == 's') {
            values[key] = text;
        } else if (type == 'i') {
            char* end = nullptr;
            errno = 0;
            long long v = std::strtoll(text.c_str(), &end, 10);
            if (text.empty() || *end != 0 || errno != 0 || v < INT32_MIN || v > INT32_MAX) {
                why = "bad whole number for \"" + key + "\"";
                return false;
            }
            values[key] = static_cast<int32_t>(v);
        } else if (type == 'f' && text.size() == 8) {
            uint32_t bits = static_cast<uint32_t>(std::strtoul(text.c_str(), nullptr, 16));
            float f = 0;
            std::memcpy(&f, &bits, sizeof f);
            values[key] = f;
        } else {
            why = "bad record " + std::to_string(n);
            return false;
        }
    }
    if (i != endAt) {
        why = "records do not fill the file";
        return false;
    }
    return true;
}

std::unique_ptr<FilePrefs> FilePrefs::Open(const std::string& path) {
    std::unique_ptr<FilePrefs> prefs(new FilePrefs(path));
    std::error_code ec;
    // A save cut off before its rename leaves only its fresh file; the store is the old one.
    std::filesystem::remove(path + ".new", ec);
    if (!std::filesystem::exists(path, ec)) return prefs;
    std::string bytes, why;
    std::map<std::string, PrefValue> values;
    if (ReadRegularFile(path, bytes, &why) && Decode(bytes, values, why)) {
        // stored_ takes a copy first because the next line moves the map away. Commit later
        // applies changes on top of it.
        prefs->stored_ = values;
        prefs->ResetStored(std::move(values));
        return prefs;
    }
    // Kept beside the store, never deleted: a later look may still recover it.
    std::string moved;
    for (int n = 1; n < 1000 && moved.empty(); ++n) {
        std::string candidate = path + ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(candidate, ec)) moved = candidate;
    }
    // The comma runs the rename and then tests ec. When no name was free or the rename failed, the
    // damaged file stays until a commit renames over it.
    if (moved.empty() || (std::filesystem::rename(path, moved, ec), ec)) {
        Log::Error("PREFS: store file " + path + " is damaged (" + why + ") and could not be moved aside" +
                   (ec ? " (" + ec.message() + ")" : std::string()) + "; a fresh store starts over it");
    } else {
        Log::Error("PREFS: store file " + path + " is damaged (" + why + "); moved it to " + moved +
                   " and started a fresh store");
        prefs->movedAside_ = moved;
    }
    return prefs;
}

namespace {
// The reason a player reads for each simulated failure, as the desktop's store words it.
const char* SimulatedReason(const std::string& kind) {
    if (kind == "full") return "the disk is full";
    if (kind == "readonly") return "the save file cannot be written";
    if (kind == "io") return "the disk reported an error";
    return nullptr;
}

std::string ReasonFor(int error) {
    return SaveFailureReasonForErrno(error).value_or(std::string("the save file cannot be written (") +
                                                     std::strerror(error) + ")");
}
}  // namespace

bool FilePrefs::IsWriteFailureKind(const std::string& kind) {
    return kind.empty() || SimulatedReason(kind) != nullptr;
}

bool FilePrefs::SimulateWriteFailure(const std::string& kind) {
    if (!IsWriteFailureKind(kind)) return false;
    simulatedFailure_ = kind;
    return true;
}

std::string FilePrefs::FailureReason() const {
    return lastFailure_.empty() ? "the progress store cannot be written" : lastFailure_;
}

bool FilePrefs::Commit(bool clearAll, const Changes& changes) {
    // With clearAll the pending writes land on an empty map: stored a and b plus a change to c
    // leaves only c.
    std::map<std::string, PrefValue> next = clearAll ? std::map<std::string, PrefValue>{} : stored_;
    for (const auto& [key, value] : changes) {
        if (value)
            next[key] = *value;
        else
            next.erase(key);
    }
    // One line per run of failures: the game saves often and a full disk stays full.
    auto fail = [this](const std::string& why, std::string reason) {
        lastFailure_ = std::move(reason);
        if (!failureLogged_)
            Log::Error("PREFS: save failed at " + path_ + " (" + why +
                       "); changes are kept for the next save");
        failureLogged_ = true;
        return false;
    };
    std::string fresh = path_ + ".new", why;
    int fd = CreateFreshFile(fresh, &why);
    if (fd < 0) return fail(why, ReasonFor(errno));
    // The data must be on disk before the rename, or a power cut could leave the store's name on
    // incomplete contents. errno is saved next, before close can change it.
    bool written = WriteAll(fd, Encode(next)) && ::fsync(fd) == 0;
    int error = written ? 0 : errno;
    if (::close(fd) != 0 && written) {
        written = false;
        error = errno;
    }
    // The simulated failure comes after a real write, so it runs the same cleanup as a genuine one
    // and the old store is untouched.
    if (written && !simulatedFailure_.empty()) {
        written = false;
        why = std::string("simulated: ") + SimulatedReason(simulatedFailure_);
    } else if (!written) {
        why = std::strerror(error);
    }
    if (!written || std::rename(fresh.c_str(), path_.c_str()) != 0) {
        if (written) {
            error = errno;
            why = std::strerror(error);
        }
        std::error_code ec;
        std::filesystem::remove(fresh, ec);
        return fail(why, simulatedFailure_.empty() ? ReasonFor(error) : SimulatedReason(simulatedFailure_));
    }
    stored_ = std::move(next);
    if (failureLogged_)
        Log::Message("PREFS: saving works again at " + path_ + "; the kept changes are saved");
    failureLogged_ = false;
    lastFailure_.clear();
    // By now the file and stored_ agree, so the callback can copy the file as it stands.
    if (onCommitted) onCommitted();
    return true;
}

}  // namespace zv
