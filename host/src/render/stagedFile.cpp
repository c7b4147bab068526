#include "render/stagedFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// Creates a new file under `prefix` and an unpredictable ending, as mkstemp does, refusing any
// file or link already there; unlike mkstemp's, the file gets the permissions that the user's
// umask gives any new file, as the picture it becomes should have. Gives the descriptor, or -1
// with errno set.
int createUniqueFile(const std::string& prefix, std::string& name) {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device random;
    std::uniform_int_distribution<size_t> letter(0, sizeof(kLetters) - 2);
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = prefix;
        for (int i = 0; i < 8; ++i) name += kLetters[letter(random)];
        const int descriptor =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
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
    // recognise.
    const size_t slash = path.find_last_of('/');
    const std::string folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string name;
    const int descriptor = createUniqueFile(folder + "." + base + ".", name);
    if (descriptor < 0) return fail(error, path + ": cannot write: " + std::strerror(errno));
    path_ = path;
    temporary_ = name;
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
