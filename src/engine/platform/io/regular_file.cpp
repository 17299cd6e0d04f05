/*
 * Opens, reads and writes files on POSIX descriptors, reporting failure as false or -1, with a
 * reason where the caller passed an error string. Reading and appending share openRegular, which
 * checks the type on the open descriptor; CreateFreshFile removes the old name instead. A
 * descriptor handed out is the caller's to close.
 */
#include "platform/io/regular_file.h"

#include <errno.h>
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

namespace {

bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

std::string reason(const std::string& path, int err) {
    if (err == ELOOP) return path + " is a symbolic link (not followed)";
    // A FIFO with no reader gives ENXIO when opened for writing without blocking; a directory
    // gives EISDIR when opened for writing.
    if (err == ENXIO || err == EISDIR) return path + " is not a regular file";
    return path + ": " + strerror(err);
}

// Opens without blocking (a FIFO would wait for a writer) and checks the type of what was
// opened, so nothing can be swapped in between a check and the open.
int openRegular(const std::string& path, int flags, std::string* error) {
    int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) {
        fail(error, reason(path, errno));
        return -1;
    }
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        fail(error, path + " is not a regular file");
        return -1;
    }
    // Reads and writes of a regular file may block as usual from here on.
    int fl = fcntl(fd, F_GETFL);
    if (fl >= 0) fcntl(fd, F_SETFL, fl & ~O_NONBLOCK);
    return fd;
}

}  // namespace

// Collects into a local string and moves it over at the end, so a read that fails halfway leaves
// `text` empty rather than cut short.
bool ReadRegularFile(const std::string& path, std::string& text, std::string* error) {
    text.clear();
    int fd = openRegular(path, O_RDONLY, error);
    if (fd < 0) return false;
    std::string out;
    char buf[65536];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            // Saved first, since close may overwrite errno.
            int err = errno;
            ::close(fd);
            return fail(error, reason(path, err));
        }
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    text = std::move(out);
    return true;
}

int OpenRegularFileForAppend(const std::string& path, std::string* error) {
    return openRegular(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW, error);
}

int CreateFreshFile(const std::string& path, std::string* error) {
    // A missing file is fine here: there is just nothing to remove.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) {
        fail(error, reason(path, errno));
        return -1;
    }
    // O_EXCL makes the open fail if something took the name since the unlink, so a descriptor
    // returned is for a file created by this call.
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) fail(error, reason(path, errno));
    return fd;
}

// One write may take only part: if 4 of 10 bytes go out, the next call starts at byte 4 with 6
// left. A result of 0 counts as failure, which keeps the loop from spinning. After false, some of
// the data may already be in the file.
bool WriteAll(int fd, const std::string& data) {
    size_t done = 0;
    while (done < data.size()) {
        ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

}  // namespace zv
