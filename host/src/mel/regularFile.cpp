#include "mel/regularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace host {

namespace {

bool refuseUnlessRegular(const struct stat& status, std::string& error) {
    if (S_ISREG(status.st_mode)) return true;
    error = S_ISDIR(status.st_mode) ? "is a folder" : "is not a regular file";
    return false;
}

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

}  // namespace

bool isRegularFile(const std::string& path, std::string& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return refuseUnlessRegular(status, error);
}

bool readRegularFile(const std::string& path, std::string& content, std::string& error) {
    if (!isRegularFile(path, error)) return false;
    // Without blocking, in case the path became a FIFO since the check; what is opened is
    // checked again before anything is read.
    Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
    if (file.fd < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(file.fd, &status) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!refuseUnlessRegular(status, error)) return false;
    if (static_cast<unsigned long long>(status.st_size) > kMaxTextFileBytes) {
        error = "is larger than 2 GB, too large for a scene or script";
        return false;
    }
    std::string result;
    result.reserve(static_cast<size_t>(status.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t count = ::read(file.fd, buffer, sizeof buffer);
        if (count == 0) break;
        if (count < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            return false;
        }
        // Text never holds a zero byte: a binary file (or a sparse one) is refused at its first
        // block, not after all of it is read and parsed.
        if (std::memchr(buffer, '\0', static_cast<size_t>(count))) {
            error = "is not a text file";
            return false;
        }
        if (result.size() + static_cast<size_t>(count) > kMaxTextFileBytes) {
            error = "is larger than 2 GB, too large for a scene or script";
            return false;
        }
        result.append(buffer, static_cast<size_t>(count));
    }
    content = std::move(result);
    return true;
}

}  // namespace host
