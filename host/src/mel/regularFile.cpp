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

const char* const tooLarge = "is larger than 2 GB, too large for a scene or script";

}  // namespace

bool isRegularFile(const std::string& path, std::string& error) {
    struct stat status {};
    if (::stat(path.c_str(), &status) != 0) {
        error = std::strerror(errno);
        return false;
    }
    return refuseUnlessRegular(status, error);
}

TextFileReader::~TextFileReader() {
    if (fd_ >= 0) ::close(fd_);
}

bool TextFileReader::open(const std::string& path, std::string& error) {
    if (!isRegularFile(path, error)) return false;
    // Without blocking, in case the path became a FIFO since the check; what is opened is
    // checked again before anything is read.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    struct stat status {};
    if (::fstat(fd_, &status) != 0) {
        error = std::strerror(errno);
        return false;
    }
    if (!refuseUnlessRegular(status, error)) return false;
    if (static_cast<unsigned long long>(status.st_size) > kMaxTextFileBytes) {
        error = tooLarge;
        return false;
    }
    return true;
}

bool TextFileReader::read(std::string& text, std::size_t bytes, std::string& error) {
    const std::size_t start = text.size();
    text.resize(start + bytes);
    std::size_t filled = 0;
    while (filled < bytes) {
        const ssize_t count = ::read(fd_, &text[start + filled], bytes - filled);
        if (count == 0) {
            atEnd_ = true;
            break;
        }
        if (count < 0) {
            if (errno == EINTR) continue;
            error = std::strerror(errno);
            text.resize(start);
            return false;
        }
        filled += static_cast<std::size_t>(count);
    }
    text.resize(start + filled);
    // Text never holds a zero byte: a binary file (or a sparse one) is refused at its first
    // block, not after all of it is read and parsed.
    if (std::memchr(text.data() + start, '\0', filled)) {
        error = "is not a text file";
        return false;
    }
    readBytes_ += filled;
    if (readBytes_ > kMaxTextFileBytes) {
        error = tooLarge;
        return false;
    }
    return true;
}

}  // namespace host
