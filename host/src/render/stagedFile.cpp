#include "render/stagedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// mkstemp makes the file readable by its owner alone; a picture gets the permissions any new
// file of the user's gets.
mode_t newFileMode() {
    const mode_t mask = umask(0);
    umask(mask);
    return static_cast<mode_t>(0666 & ~mask);
}

}  // namespace

StagedFile::~StagedFile() { discard(); }

bool StagedFile::open(const std::string& path, std::string* error) {
    discard();
    struct stat existing;
    // A link is followed: one that leads to a regular file is replaced by the picture, as
    // renaming replaces it, and its target is left alone.
    if (stat(path.c_str(), &existing) == 0 && !S_ISREG(existing.st_mode))
        return fail(error, path + ": cannot write: " +
                               (S_ISDIR(existing.st_mode)
                                    ? "it is a folder"
                                    : "it exists and is not a regular file (a device or FIFO)"));

    // The temporary name starts with a dot and the picture's name, so a leftover is easy to
    // recognise; mkstemp makes its end unpredictable and refuses any file already there.
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = folder + "." + base + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    const int descriptor = mkostemp(name.data(), O_CLOEXEC);
    if (descriptor < 0) return fail(error, path + ": cannot write: " + std::strerror(errno));
    if (fchmod(descriptor, newFileMode()) != 0) {
        const std::string reason = std::strerror(errno);
        close(descriptor);
        unlink(name.data());
        return fail(error, path + ": cannot write: " + reason);
    }
    path_ = path;
    temporary_ = name.data();
    descriptor_ = descriptor;
    return true;
}

bool StagedFile::commit(const std::function<bool()>& keep, std::string* error) {
    if (descriptor_ < 0) return fail(error, path_ + ": cannot write: no file is staged");
    const int closed = close(descriptor_);
    descriptor_ = -1;
    if (closed != 0) {
        const std::string reason = std::strerror(errno);
        discard();
        return fail(error, path_ + ": cannot write: " + reason);
    }
    if (keep && !keep()) {
        discard();
        return fail(error, path_ + ": not written");
    }
    if (std::rename(temporary_.c_str(), path_.c_str()) != 0) {
        const std::string reason = std::strerror(errno);
        discard();
        return fail(error, path_ + ": cannot write: " + reason);
    }
    temporary_.clear();
    return true;
}

void StagedFile::discard() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace host
