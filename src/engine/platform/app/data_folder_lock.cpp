/*
 * Takes an exclusive, non-blocking flock on a regular file and keeps its descriptor open for the
 * object's lifetime.
 */
#include "platform/app/data_folder_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zv {

std::unique_ptr<DataFolderLock> DataFolderLock::Acquire(const std::string& dataDir, bool* busy) {
    if (busy) *busy = false;
    std::string path = dataDir + "/zevora.lock";
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return nullptr;
    }
    if (flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // errno is read before close, which could overwrite it.
        if (busy) *busy = errno == EWOULDBLOCK;
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<DataFolderLock>(new DataFolderLock(fd));
}

// Closing the descriptor releases the lock; the file itself stays in the folder.
DataFolderLock::~DataFolderLock() {
    ::close(fd_);
}

}  // namespace zv
