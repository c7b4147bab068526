#ifndef INKLINE_HOST_EXTRAS_STAGEDFILE_H
#define INKLINE_HOST_EXTRAS_STAGEDFILE_H

#include <functional>
#include <string>

namespace host {

// A file written in two steps, so the output path never holds half a file and nothing but the
// output path is ever written: the data goes to a new temporary file, created exclusively under
// an unpredictable name in the output's own folder (".NAME." and eight letters or digits), which
// commit() flushes to the disk and renames into place. An output path that exists and is not a
// regular file (a folder, a device, a FIFO) is refused before anything is made. A staged file
// that is not committed is removed. While it is staged the temporary file holds a write lock,
// so sweepStagedLeftovers() can tell it from the leftover of a process that was killed.
class StagedFile {
public:
    StagedFile() = default;
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;
    ~StagedFile();

    // Makes the temporary file for `path`. False with a one-line reason naming `path`.
    bool open(const std::string& path, std::string* error);
    // The temporary file's descriptor, open for writing, while the file is staged.
    int descriptor() const { return descriptor_; }
    // Flushes the temporary file to the disk, closes it and, when `keep` is unset or answers
    // true, renames it into place; otherwise the temporary file is removed and the output is
    // left as it was, with "not written" as the reason. False with a one-line reason naming the
    // path.
    bool commit(const std::function<bool()>& keep, std::string* error);

private:
    void discard();

    std::string path_;
    std::string temporary_;
    int descriptor_ = -1;
};

// Whether `name` (a file name without its folder) is a staged temporary name of the output
// file named `output` (also without its folder).
bool isStagedNameOf(const std::string& name, const std::string& output);

// Removes the temporary files that a writer of `path` killed before its commit left in the
// output's folder: regular files under a staged name of `path` that no running writer holds.
// Gives how many were removed.
int sweepStagedLeftovers(const std::string& path);

}  // namespace host

#endif
