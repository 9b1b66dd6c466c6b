// Bounded, non-blocking reads of regular files.
#include "engine/data/FileRead.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Decides whether a path names a regular file within a size limit, and reads such a file whole.
// Describe holds the rule for both entry points: CheckReadableFile applies it to a path,
// ReadWholeFile to the file it has already opened. An empty text means no objection, and a file of
// exactly the limit passes.
std::string Describe(const struct stat& st, size_t limit) {
    if (S_ISDIR(st.st_mode)) return "a folder, not a file";
    if (!S_ISREG(st.st_mode)) return "not a regular file (a device, FIFO or socket)";
    if (static_cast<unsigned long long>(st.st_size) > limit)
        return std::to_string(st.st_size) + " bytes, more than the " + std::to_string(limit) +
               " allowed for a file of its kind";
    return {};
}

// Reads errno, so it must run right after the failed call, before close or anything else can
// overwrite it.
std::string CantOpen() { return std::string("can't be opened: ") + std::strerror(errno); }

} // namespace

std::string CheckReadableFile(const std::string& path, size_t limit) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) return CantOpen();
    return Describe(st, limit);
}

bool ReadWholeFile(const std::string& path, size_t limit, std::string& bytes, std::string& error) {
    bytes.clear();
    // Without O_NONBLOCK, opening a FIFO that has no writer would hang here, before its type could
    // be checked.
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        error = CantOpen();
        return false;
    }
    struct stat st;
    // Asking the descriptor, not the path, checks the very file that is read below, even if the
    // path is replaced meanwhile.
    if (::fstat(fd, &st) != 0) {
        error = CantOpen();
        ::close(fd);
        return false;
    }
    error = Describe(st, limit);
    if (!error.empty()) {
        ::close(fd);
        return false;
    }
    bytes.resize(static_cast<size_t>(st.st_size));
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            // Grown since the check: read on, but never past the limit.
            if (bytes.size() > limit) break;
            // The one byte beyond the limit tells a full file from an overgrown one: with a limit
            // of 10, a 10-byte file reads 0 more and passes, while an 11th byte makes got 11 and
            // fails below.
            bytes.resize(std::min(limit + 1, bytes.size() + 65536));
        }
        ssize_t n = ::read(fd, bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("can't be read: ") + std::strerror(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    ::close(fd);
    if (got > limit) {
        error = "grew past the " + std::to_string(limit) + " bytes allowed for a file of its kind while it was read";
        return false;
    }
    // Cuts off the unused growth, or the tail of a file that shrank after the check.
    bytes.resize(got);
    return true;
}
