/*
 * Writes the text into a staged file in as many calls as it takes, and commits only once every
 * byte is in.
 */
#include "stagedText.h"

#include <host/stagedFile.h>

#include <cerrno>
#include <cstring>

#include <unistd.h>

namespace inkline {

bool writeStagedText(const std::string& path, const std::string& text, std::string& error) {
    host::StagedFile staged;
    if (!staged.open(path, &error)) return false;
    for (size_t done = 0; done < text.size();) {
        const ssize_t count = write(staged.descriptor(), text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) {
            error = path + ": cannot write: " + std::strerror(errno);
            return false;
        }
        // write may take fewer bytes than asked: after 4096 of 10000, the next call starts at
        // offset 4096.
        done += static_cast<size_t>(count);
    }
    return staged.commit({}, &error);
}

}  // namespace inkline
