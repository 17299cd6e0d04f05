/*
 * Writes a text report with a backtrace when the process dies from a fatal signal or
 * std::terminate, and collects the reports left by earlier runs. Install does the work that needs
 * allocation up front: it makes the folder, marks old reports, fills the global buffers and hooks
 * the handlers. Both handlers go through WriteReport, where g_reporting lets one report through
 * per Install. The hooks are process-wide, so g_installedBy names the one instance that answers
 * for them, and its destructor puts the earlier handlers back.
 */
#include "platform/sandbox/sandbox_crash_reporter.h"

#include <cxxabi.h>
#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>
#include <filesystem>

#include "platform/log/log.h"

namespace zv {

namespace {

constexpr int kSignals[] = {SIGSEGV, SIGABRT, SIGFPE, SIGILL, SIGBUS};
constexpr int kSignalCount = sizeof(kSignals) / sizeof(kSignals[0]);
constexpr size_t kPathMax = 4096;
constexpr const char* kSeenSuffix = ".seen.txt";

// Everything the handlers touch is preformatted here at Install, so that the signal path
// only formats numbers and calls write(2).
char g_prefix[kPathMax];  // "<dataDir>/crashes/crash-"
size_t g_prefixLength = 0;
char g_executable[kPathMax];  // frames are "exe(+offset)": addr2line -e <exe> -f -C <offset>
// Set by ordinary code and read inside a signal handler, hence volatile sig_atomic_t.
volatile sig_atomic_t g_uncaughtFatal = 0;
std::atomic<bool> g_reporting{false};  // the first crash writes; a crash while writing does not
SandboxCrashReporter* g_installedBy = nullptr;
// Same index as kSignals: entry i is the action that was in place for kSignals[i].
struct sigaction g_previous[kSignalCount];
std::terminate_handler g_previousTerminate = nullptr;
alignas(16) char g_altStack[64 * 1024];
// True only while g_altStack is the registered stack, so the destructor does not switch off one
// that belongs to other code.
bool g_altStackOurs = false;

// A fixed buffer that formats without allocating (usable in a signal handler).
struct Text {
    // Room for a full path plus the fixed report text. Add keeps one byte for the terminator and
    // silently cuts what does not fit.
    char data[kPathMax + 512];
    size_t length = 0;

    void Add(const char* s) {
        while (*s && length < sizeof data - 1) data[length++] = *s++;
        data[length] = 0;
    }
    void Add(const char* s, size_t n) {
        for (size_t i = 0; i < n && length < sizeof data - 1; ++i) data[length++] = s[i];
        data[length] = 0;
    }
    // Collects digits lowest first, pads with zeros up to width, then appends them in reverse:
    // Number(7, 2) stores '7', '0' and adds "07". The do-while makes 0 come out as "0", and the
    // largest 64-bit value has 20 digits, so 24 are enough.
    void Number(unsigned long long v, int width = 1) {
        char digits[24];
        int n = 0;
        do {
            digits[n++] = static_cast<char>('0' + v % 10);
            v /= 10;
        } while (v && n < 24);
        while (n < width && n < 24) digits[n++] = '0';
        while (n) Add(&digits[--n], 1);
    }
    void Hex(uintptr_t v) {
        Add("0x");
        // Two hex digits for each byte of the address, the most it can need.
        char digits[2 * sizeof v];
        int n = 0;
        do {
            digits[n++] = "0123456789abcdef"[v & 15];
            v >>= 4;
        } while (v);
        while (n) Add(&digits[--n], 1);
    }
};

struct Utc {
    long long year;
    unsigned month, day, hour, minute, second;
};

// Civil UTC time from Unix seconds, by arithmetic only (gmtime is not signal-safe).
Utc UtcFromUnix(long long t) {
    long long days = t / 86400;
    long long rest = t % 86400;
    // Division truncates toward zero, so times before 1970 need a correction: t = -1 gives days 0
    // and rest -1, which become day -1 and 86399, or 23:59:59 on 31 December 1969.
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    // Counts days from 1 March of year 0, so the leap day falls at the end of a year and one
    // formula covers the month lengths. Day 0 gives z 719468, era 4, doe 135080, yoe 369, doy 306
    // and mp 10, which is 1 January; the year is 369 + 1600 + 1 = 1970, the extra 1 because
    // January and February belong to the March year before.
    long long z = days + 719468;
    long long era = (z >= 0 ? z : z - 146096) / 146097;
    long long doe = z - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    Utc u;
    u.day = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
    u.month = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    u.year = yoe + era * 400 + (u.month <= 2);
    u.hour = static_cast<unsigned>(rest / 3600);
    u.minute = static_cast<unsigned>(rest / 60 % 60);
    u.second = static_cast<unsigned>(rest % 60);
    return u;
}

// write may take fewer bytes than asked, so the loop goes on from where it stopped. An interrupted
// call is repeated; any other error gives up and leaves the report short.
void WriteAll(int fd, const char* data, size_t length) {
    while (length > 0) {
        ssize_t n = write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        length -= static_cast<size_t>(n);
    }
}

// Writes one report. Only async-signal-safe calls from here on.
void WriteReport(const char* kind, const char* reason, bool fatal, bool hasAddress, uintptr_t address) {
    // The flag stays set after the report, so the SIGABRT raised by abort() in OnTerminate does
    // not produce a second file.
    if (g_reporting.exchange(true)) return;

    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    Utc u = UtcFromUnix(static_cast<long long>(now.tv_sec));
    unsigned long long pid = static_cast<unsigned long long>(getpid());

    Text path;
    path.Add(g_prefix, g_prefixLength);
    path.Number(static_cast<unsigned long long>(u.year), 4);
    path.Number(u.month, 2);
    path.Number(u.day, 2);
    path.Add("T");
    path.Number(u.hour, 2);
    path.Number(u.minute, 2);
    path.Number(u.second, 2);
    path.Add("Z-");
    path.Number(pid);
    path.Add(".txt");

    // A fresh file only: nothing already there under this name (a symlink, a FIFO planted in
    // a folder another user can write) is followed, opened or waited on.
    int fd = open(path.data, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // Without a file the crash goes unrecorded, but the caller still ends the process.
    if (fd < 0) return;

    Text head;
    head.Add("Zevora crash report\ntime: ");
    head.Number(static_cast<unsigned long long>(u.year), 4);
    head.Add("-");
    head.Number(u.month, 2);
    head.Add("-");
    head.Number(u.day, 2);
    head.Add("T");
    head.Number(u.hour, 2);
    head.Add(":");
    head.Number(u.minute, 2);
    head.Add(":");
    head.Number(u.second, 2);
    head.Add("Z\npid: ");
    head.Number(pid);
    head.Add("\nexecutable: ");
    head.Add(g_executable);
    head.Add("\nkind: ");
    head.Add(kind);
    head.Add("\nreason: ");
    WriteAll(fd, head.data, head.length);
    // Written straight from its own memory, since an exception message can be longer than the Text
    // buffer.
    WriteAll(fd, reason, strlen(reason));

    Text tail;
    // A separate flag is needed because 0x0 is a real address to report, the usual one for a null
    // pointer access.
    if (hasAddress) {
        tail.Add("\naddress: ");
        tail.Hex(address);
    }
    tail.Add("\nuncaught errors fatal: ");
    tail.Add(g_uncaughtFatal ? "true" : "false");
    tail.Add("\nfatal: ");
    tail.Add(fatal ? "true" : "false");
    tail.Add("\nbacktrace:\n");
    WriteAll(fd, tail.data, tail.length);

    void* frames[64];
    int count = backtrace(frames, 64);
    // Writes the frames directly to the descriptor; backtrace_symbols would allocate its result.
    backtrace_symbols_fd(frames, count, fd);
    close(fd);
}

const char* SignalReason(int sig) {
    switch (sig) {
        case SIGSEGV:
            return "SIGSEGV (segmentation fault)";
        case SIGABRT:
            return "SIGABRT (aborted)";
        case SIGFPE:
            return "SIGFPE (floating-point exception)";
        case SIGILL:
            return "SIGILL (illegal instruction)";
        case SIGBUS:
            return "SIGBUS (bus error)";
    }
    return "fatal signal";
}

void OnFatalSignal(int sig, siginfo_t* info, void*) {
    // abort() has no faulting address, so si_addr is not reported for SIGABRT.
    bool hasAddress = sig != SIGABRT && info != nullptr;
    WriteReport("signal", SignalReason(sig), true, hasAddress,
                hasAddress ? reinterpret_cast<uintptr_t>(info->si_addr) : 0);
    // Die the way the signal would have killed us: default action, signal raised again.
    struct sigaction def {};
    def.sa_handler = SIG_DFL;
    sigemptyset(&def.sa_mask);
    sigaction(sig, &def, nullptr);
    // The signal is blocked while its handler runs, so it stays pending and kills the process when
    // this function returns.
    raise(sig);
}

// Runs in the terminate handler, not in a signal handler, so it may allocate strings. Rethrowing
// the exception is how it reaches what(); anything not derived from std::exception is described by
// its type alone.
std::string DescribeCurrentException() {
    std::exception_ptr current = std::current_exception();
    if (!current) return "std::terminate called without an active exception";
    std::string type = "unknown type";
    if (std::type_info* t = abi::__cxa_current_exception_type()) {
        int status = 0;
        // Turns a name such as St13runtime_error into std::runtime_error. The result is malloc'ed
        // and must be freed; if demangling fails, the raw name is used.
        char* demangled = abi::__cxa_demangle(t->name(), nullptr, nullptr, &status);
        type = (status == 0 && demangled) ? demangled : t->name();
        std::free(demangled);
    }
    try {
        std::rethrow_exception(current);
    } catch (const std::exception& e) {
        return "uncaught exception (" + type + "): " + e.what();
    } catch (...) {
        return "uncaught exception (" + type + ")";
    }
}

[[noreturn]] void OnTerminate() {
    std::string reason = DescribeCurrentException();
    bool isException = std::current_exception() != nullptr;
    // A terminate without an exception is a program error: always fatal.
    WriteReport(isException ? "uncaught exception" : "terminate", reason.c_str(),
                isException ? g_uncaughtFatal != 0 : true, false, 0);
    std::abort();  // SIGABRT sees the report already written and only dies
}

}  // namespace

SandboxCrashReporter::SandboxCrashReporter(std::string dataDir) : dataDir_(std::move(dataDir)) {}

SandboxCrashReporter::~SandboxCrashReporter() {
    // An instance that never installed, or whose place another one took, must leave the handlers
    // alone.
    if (g_installedBy != this) return;
    for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &g_previous[i], nullptr);
    std::set_terminate(g_previousTerminate);
    if (g_altStackOurs) {
        stack_t off{};
        off.ss_flags = SS_DISABLE;
        sigaltstack(&off, nullptr);
        g_altStackOurs = false;
    }
    g_installedBy = nullptr;
}

bool SandboxCrashReporter::Install(const std::string& dataDir) {
    // A non-empty argument replaces the folder given to the constructor; an empty one keeps it.
    if (!dataDir.empty()) dataDir_ = dataDir;
    if (dataDir_.empty()) {
        Log::Error("CRASH: no data directory; crash reports are off");
        return false;
    }
    namespace fs = std::filesystem;
    fs::path dir = fs::path(dataDir_) / "crashes";
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Log::Error("CRASH: cannot create " + dir.string() + ": " + ec.message() + "; crash reports are off");
        return false;
    }
    std::string prefix = (dir / "crash-").string();
    // Leaves 64 bytes for the time, process id, extension and terminator, so WriteReport never has
    // to cut a path.
    if (prefix.size() + 64 >= kPathMax) {
        Log::Error("CRASH: data directory path too long; crash reports are off");
        return false;
    }

    pending_.clear();
    for (const auto& entry : fs::directory_iterator(dir, ec)) {
        std::string name = entry.path().filename().string();
        // A seen report also ends in .txt, so it has to be excluded by its longer suffix.
        if (entry.is_regular_file(ec) && name.starts_with("crash-") && name.ends_with(".txt") &&
            !name.ends_with(kSeenSuffix))
            pending_.push_back(entry.path().string());
    }
    // The directory is listed in no fixed order; names begin with a zero-padded UTC time, so
    // sorting by text puts the oldest first.
    std::sort(pending_.begin(), pending_.end());
    for (auto& path : pending_) {
        // Announced once (under the name it keeps from now on): the next start leaves it be.
        std::string seen = path.substr(0, path.size() - 4) + kSeenSuffix;
        std::error_code renameEc;
        fs::rename(path, seen, renameEc);
        // If the rename fails, path keeps the old name, so pending_ still points to the real file
        // and the next start announces it again.
        if (!renameEc) path = seen;
        Log::Warning("CRASH: a crash report is waiting: " + path);
        if (renameEc) Log::Warning("CRASH: cannot mark " + path + " as seen (" + renameEc.message() + ")");
    }

    std::memcpy(g_prefix, prefix.c_str(), prefix.size() + 1);
    g_prefixLength = prefix.size();
    // readlink adds no terminator, so one byte is kept back for it; on failure it returns -1 and
    // the executable name becomes empty.
    ssize_t exeLength = readlink("/proc/self/exe", g_executable, sizeof g_executable - 1);
    g_executable[exeLength > 0 ? exeLength : 0] = 0;
    g_reporting = false;

    // backtrace() loads its unwinder on first use, which allocates: do it now, not in a handler.
    void* warm[4];
    backtrace(warm, 4);

    // Hooked once only: a second pass would store our own handlers in g_previous, and the
    // destructor would then restore those instead of the earlier ones. A later instance just takes
    // over g_installedBy.
    if (g_installedBy == nullptr) {
        // A stack overflow leaves no stack for the handler: give it its own, unless one exists.
        stack_t current{};
        // sigaltstack works per thread, so this concerns the thread that calls Install.
        if (sigaltstack(nullptr, &current) == 0 && (current.ss_flags & SS_DISABLE)) {
            stack_t ours{};
            ours.ss_sp = g_altStack;
            ours.ss_size = sizeof g_altStack;
            g_altStackOurs = sigaltstack(&ours, nullptr) == 0;
        }
        struct sigaction action {};
        action.sa_sigaction = OnFatalSignal;
        // SA_SIGINFO supplies the fault address and SA_ONSTACK selects the alternate stack.
        // SA_RESETHAND restores the default action on entry, so the same fault inside the handler
        // ends the process instead of entering it again.
        action.sa_flags = SA_SIGINFO | SA_ONSTACK | SA_RESETHAND;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < kSignalCount; ++i) sigaction(kSignals[i], &action, &g_previous[i]);
        g_previousTerminate = std::set_terminate(OnTerminate);
    }
    g_installedBy = this;
    return true;
}

// Changes only what a report says about an uncaught exception; OnTerminate aborts either way. The
// value is global, so it applies whichever instance sets it, before or after Install.
void SandboxCrashReporter::SetUncaughtErrorsFatal(bool fatal) {
    g_uncaughtFatal = fatal ? 1 : 0;
}

bool SandboxCrashReporter::installed() const {
    return g_installedBy == this;
}

bool SandboxCrashReporter::uncaughtErrorsFatal() const {
    return g_uncaughtFatal != 0;
}

}  // namespace zv
