#include <host/stagedFile.h>

#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace host {

namespace {

constexpr size_t kRandomLetters = 8;

bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

std::string folderOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string baseOf(const std::string& path) {
    const size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A whole-file write lock on an open descriptor, held until it is closed; false when another
// process holds one.
bool lockWhole(int descriptor) {
    struct flock lock {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    return fcntl(descriptor, F_SETLK, &lock) == 0;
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
        for (size_t i = 0; i < kRandomLetters; ++i) name += kLetters[letter(random)];
        const int descriptor =
            ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST) return descriptor;
    }
    return -1;
}

// After a rename the folder's entry is on the disk only once the folder is flushed too.
void flushFolder(const std::string& folder) {
    const int descriptor =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) return;
    fsync(descriptor);
    close(descriptor);
}

// Tests that must act on a process while it writes a picture (a farm's cancel arriving then)
// name that picture in INKLINE_TEST_HOLD_WRITING and create "<picture>.hold": the process
// that stages the picture takes the hold file away and stops itself with the staged file open,
// once, so the test acts at that point instead of racing the write.
void holdIfATestAsks(const std::string& path) {
    const char* held = std::getenv("INKLINE_TEST_HOLD_WRITING");
    if (!held || path != held) return;
    if (unlink((path + ".hold").c_str()) == 0) std::raise(SIGSTOP);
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
    std::string name;
    const int descriptor = createUniqueFile(folderOf(path) + "." + baseOf(path) + ".", name);
    if (descriptor < 0) return fail(error, path + ": cannot write: " + std::strerror(errno));
    lockWhole(descriptor);
    path_ = path;
    temporary_ = name;
    descriptor_ = descriptor;
    holdIfATestAsks(path);
    return true;
}

bool StagedFile::commit(const std::function<bool()>& keep, std::string* error) {
    if (descriptor_ < 0) return fail(error, path_ + ": cannot write: no file is staged");
    // A machine that stops after the rename must not leave a name for a file whose data never
    // reached the disk.
    const bool flushed = fsync(descriptor_) == 0;
    const int flushError = errno;
    const int closed = close(descriptor_);
    descriptor_ = -1;
    if (!flushed || closed != 0) {
        const std::string reason = std::strerror(flushed ? errno : flushError);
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
    flushFolder(folderOf(path_));
    return true;
}

void StagedFile::discard() {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = -1;
    if (!temporary_.empty()) unlink(temporary_.c_str());
    temporary_.clear();
}

bool isStagedNameOf(const std::string& name, const std::string& output) {
    const std::string prefix = "." + output + ".";
    if (name.size() != prefix.size() + kRandomLetters || name.compare(0, prefix.size(), prefix))
        return false;
    for (size_t i = prefix.size(); i < name.size(); ++i)
        if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
    return true;
}

int sweepStagedLeftovers(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string folder = folderOf(path);
    const std::string output = baseOf(path);
    std::error_code error;
    int removed = 0;
    for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
        const std::string name = entry.path().filename().string();
        if (!isStagedNameOf(name, output) || !entry.is_regular_file(error) ||
            entry.is_symlink(error))
            continue;
        const std::string candidate = folder + name;
        const int descriptor =
            ::open(candidate.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (descriptor < 0) continue;
        // A writer that is still at work holds its lock; a killed one held it no longer.
        if (lockWhole(descriptor) && unlink(candidate.c_str()) == 0) ++removed;
        close(descriptor);
    }
    return removed;
}

}  // namespace host
