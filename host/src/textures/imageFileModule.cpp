// The module that reads texture files through the image library; see imageFile.h.
#include "textures/imageFile.h"

#include <OpenImageIO/imageio.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstddef>
#include <cstring>

namespace {

// Closes the descriptor however the read ends.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) ::close(fd);
    }
};

bool startsWith(const unsigned char* bytes, size_t size, const char* magic, size_t length) {
    return size >= length && std::memcmp(bytes, magic, length) == 0;
}

// The library's name of the format the file's first bytes announce, or null.
const char* formatBySignature(const unsigned char* bytes, size_t size) {
    struct Signature {
        const char* magic;
        size_t length;
        const char* format;
    };
    static const Signature signatures[] = {
        {"\x89PNG\r\n\x1a\n", 8, "png"},
        {"\xff\xd8\xff", 3, "jpeg"},
        {"II*\0", 4, "tiff"},
        {"MM\0*", 4, "tiff"},
        {"v/1\x01", 4, "openexr"},
        {"BM", 2, "bmp"},
        {"GIF8", 4, "gif"},
        {"#?RADIANCE", 10, "hdr"},
        {"#?RGBE", 6, "hdr"},
        {"8BPS", 4, "psd"},
        {"DDS ", 4, "dds"},
        {"\x01\xda", 2, "sgi"},
        {"FORM", 4, "iff"},
        {"\0\0\0\x0cjP  ", 8, "jpeg2000"},
        {"\xff\x4f\xff\x51", 4, "jpeg2000"},
    };
    for (const Signature& s : signatures)
        if (startsWith(bytes, size, s.magic, s.length)) return s.format;
    if (size >= 2 && bytes[0] == 'P' && bytes[1] >= '1' && bytes[1] <= '6') return "pnm";
    if (startsWith(bytes, size, "RIFF", 4) && size >= 12 && std::memcmp(bytes + 8, "WEBP", 4) == 0)
        return "webp";
    return nullptr;
}

// The format of a file whose first bytes name none (Targa has no signature), by its extension.
const char* formatByExtension(const std::string& path) {
    const size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return nullptr;
    std::string extension = path.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (extension == "tga" || extension == "tpic") return "targa";
    if (extension == "ico") return "ico";
    return nullptr;
}

// Opens the path as a regular file, checked before and on the open descriptor (a FIFO or
// device is never opened for reading, a path swapped after the check is caught), and reads its
// first bytes. False with the reason in error.
bool openRegular(const char* path, Descriptor& file, unsigned char* head, size_t& headSize,
                 std::string* error) {
    struct stat status {};
    if (::stat(path, &status) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = S_ISDIR(status.st_mode) ? "is a folder" : "is not a regular file";
        return false;
    }
    file.fd = ::open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (file.fd < 0 || ::fstat(file.fd, &status) != 0) {
        *error = std::strerror(errno);
        return false;
    }
    if (!S_ISREG(status.st_mode)) {
        *error = "is not a regular file";
        return false;
    }
    const ssize_t count = ::pread(file.fd, head, headSize, 0);
    if (count < 0) {
        *error = std::strerror(errno);
        return false;
    }
    headSize = static_cast<size_t>(count);
    return true;
}

// Whether a PNG file's chunks fit in the file and end with IEND. The image library's PNG reader
// leaks on a file cut short, so such a file is refused before it is given one.
bool pngIsWhole(int fd, std::string* error) {
    struct stat status {};
    if (::fstat(fd, &status) != 0) return false;
    const unsigned long long size = static_cast<unsigned long long>(status.st_size);
    unsigned long long offset = 8;  // the signature
    unsigned char header[8];
    while (offset + sizeof header <= size) {
        if (::pread(fd, header, sizeof header, static_cast<off_t>(offset)) !=
            static_cast<ssize_t>(sizeof header))
            break;
        const unsigned long long length = (static_cast<unsigned long long>(header[0]) << 24) |
                                          (header[1] << 16) | (header[2] << 8) | header[3];
        offset += sizeof header + length + 4;  // the chunk's data and its CRC
        if (offset > size) break;
        if (std::memcmp(header + 4, "IEND", 4) == 0) return true;
    }
    *error = "the PNG file is cut short";
    return false;
}

struct Progress {
    bool (*interrupted)();
    bool stopped = false;
};

bool stopWhenInterrupted(void* opaque, float) {
    auto* progress = static_cast<Progress*>(opaque);
    progress->stopped = progress->stopped || (progress->interrupted && progress->interrupted());
    return progress->stopped;
}

}  // namespace

extern "C" __attribute__((visibility("default"))) bool inklineReadImageFile(
    const char* path, const host::textures::ImageReadLimits* limits,
    host::textures::ImageFile* image, std::string* error) {
    Descriptor file{-1};
    unsigned char head[16];
    size_t headSize = sizeof head;
    if (!openRegular(path, file, head, headSize, error)) return false;
    const char* format = formatBySignature(head, headSize);
    if (!format) format = formatByExtension(path);
    if (!format) {
        *error = "is not an image file of a known format";
        return false;
    }
    if (std::strcmp(format, "png") == 0 && !pngIsWhole(file.fd, error)) return false;
    // The reader of that one format, given the descriptor already checked rather than the
    // path again.
    auto input = OIIO::ImageInput::create(format);
    if (!input) {
        *error = OIIO::geterror();
        if (error->empty()) *error = std::string("no reader for ") + format + " files";
        return false;
    }
    const std::string opened = "/proc/self/fd/" + std::to_string(file.fd);
    OIIO::ImageSpec noHints;
    if (!input->open(opened, noHints)) {
        *error = input->geterror();
        if (error->empty()) *error = std::string("is not a readable ") + format + " file";
        return false;
    }
    const OIIO::ImageSpec& header = input->spec();
    if (header.width <= 0 || header.height <= 0 || header.nchannels <= 0 || header.depth > 1 || header.deep) {
        *error = "the image has no flat picture";
        return false;
    }
    const unsigned long long pixels =
        static_cast<unsigned long long>(header.width) * static_cast<unsigned long long>(header.height);
    if (pixels > limits->maxPixels) {
        *error = "its " + std::to_string(header.width) + " x " + std::to_string(header.height) +
                 " pixels are more than textures may have";
        return false;
    }
    const int channels = std::min(header.nchannels, 4);
    image->width = header.width;
    image->height = header.height;
    image->channels = channels;
    image->pixels.resize(static_cast<size_t>(pixels) * static_cast<size_t>(channels));
    Progress progress{limits->interrupted};
    const bool read = input->read_image(0, 0, 0, channels, OIIO::TypeDesc::FLOAT,
                                        image->pixels.data(), OIIO::AutoStride, OIIO::AutoStride,
                                        OIIO::AutoStride, stopWhenInterrupted, &progress);
    // The message is taken even on success so that it is not left with the library.
    const std::string problem = input->geterror();
    input->close();
    if (progress.stopped) {
        image->interrupted = true;
        *error = "interrupted";
        return false;
    }
    if (!read) {
        *error = problem.empty() ? std::string("is not a readable ") + format + " file" : problem;
        return false;
    }
    return true;
}
