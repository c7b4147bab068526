#ifndef INKLINE_HOST_RENDER_STAGEDFILE_H
#define INKLINE_HOST_RENDER_STAGEDFILE_H

#include <functional>
#include <string>

namespace host {

// A picture file written in two steps, so the output path never holds half a file and nothing
// but the output path is ever written: the data goes to a new temporary file, created
// exclusively under an unpredictable name in the output's own folder, which commit() renames
// into place. An output path that exists and is not a regular file (a folder, a device, a FIFO)
// is refused before anything is made. A staged file that is not committed is removed.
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
    // Closes the temporary file and, when `keep` is unset or answers true, renames it into
    // place; otherwise the temporary file is removed and the output is left as it was, with
    // "not written" as the reason. False with a one-line reason naming the path.
    bool commit(const std::function<bool()>& keep, std::string* error);

private:
    void discard();

    std::string path_;
    std::string temporary_;
    int descriptor_ = -1;
};

}  // namespace host

#endif
