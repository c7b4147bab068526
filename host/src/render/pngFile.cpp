/*
 * Writes and reads RGBA pictures as PNG files through libpng, with samples of 8 or 16 bits.
 * Writing checks the picture, lays its samples out as bytes, encodes them into a staged file and
 * commits that only after encoding, flushing and closing have all succeeded. Reading checks the
 * signature, has libpng turn every colour type into RGBA, then widens the bytes into the picture's
 * channels. A libpng error jumps back into the encoding or decoding function, which frees libpng's
 * structures and returns false with the message left in the caller's string.
 */
#include <host/render.h>

#include <host/stagedFile.h>

#include <png.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <unistd.h>

namespace host {

namespace {

// Closes the stream on early returns; writePng takes the stream back and closes it by hand,
// because a deleter cannot report a failed close.
struct FileCloser {
    void operator()(FILE* file) const {
        if (file) std::fclose(file);
    }
};
using FilePointer = std::unique_ptr<FILE, FileCloser>;

// libpng reports errors through longjmp by default; these handlers keep its message and jump
// back into the function that set the jump point, which then cleans up.
void pngError(png_structp png, png_const_charp message) {
    auto* text = static_cast<std::string*>(png_get_error_ptr(png));
    if (text) *text = message;
    // libpng requires that an error handler never returns, so the jump is the only way out.
    png_longjmp(png, 1);
}

// Warnings are dropped, where libpng's default handler would print them to stderr.
void pngWarning(png_structp, png_const_charp) {}

// Gives false so that a caller can report and return in one statement; `error` may be null.
bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

// Everything that may be jumped over lives outside this function, in the caller.
bool encode(FILE* file, const Image& image, const std::vector<png_bytep>& rows,
            std::string& message) {
    png_structp png =
        png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    // The jump point must stand before the first call below that can raise an error. A later error
    // arrives here as a nonzero setjmp result, and neither pointer has changed since, so both
    // still hold what must be freed.
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, info ? &info : nullptr);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, image.width, image.height, image.bytesPerChannel * 8,
                 PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    // The renderer's values are display colours: say so, with the gAMA and cHRM chunks that
    // readers without sRGB support take instead.
    png_set_sRGB_gAMA_and_cHRM(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
    png_write_info(png, info);
    png_write_image(png, const_cast<png_bytepp>(rows.data()));
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    return true;
}

// The pixel and row vectors belong to the caller because a longjmp out of libpng would skip the
// destructors of vectors declared here.
bool decode(FILE* file, Image& image, std::vector<unsigned char>& pixels,
            std::vector<png_bytep>& rows, std::string& message) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &message, pngError, pngWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info || setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    const png_byte colorType = png_get_color_type(png, info);
    if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(png);
    if (png_get_bit_depth(png, info) < 8) png_set_packing(png);
    if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
    // Files without an alpha channel of their own are given opaque alpha. The filler 0xffff suits
    // both depths, as 8-bit rows take its low byte, 0xff.
    if (!(colorType & PNG_COLOR_MASK_ALPHA)) png_set_add_alpha(png, 0xffff, PNG_FILLER_AFTER);
    // Applies the conversions to `info`; the depth and row size read below then describe the
    // converted rows. A 4-bit palette picture now reports 8 bits, and a row 10 pixels wide takes
    // 40 bytes.
    png_read_update_info(png, info);

    image.width = png_get_image_width(png, info);
    image.height = png_get_image_height(png, info);
    image.bytesPerChannel = png_get_bit_depth(png, info) == 16 ? 2 : 1;
    const size_t rowBytes = png_get_rowbytes(png, info);
    pixels.assign(rowBytes * image.height, 0);
    rows.resize(image.height);
    // The row pointers lead into `pixels`, which must not be resized from here on.
    for (unsigned y = 0; y < image.height; ++y) rows[y] = pixels.data() + y * rowBytes;
    png_read_image(png, rows.data());
    // Reads on to the end of the file, so damage after the pixel data can still fail the read.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

}  // namespace

bool writePng(const std::string& path, const Image& image, std::string* error,
              const std::function<bool()>& keep) {
    // The loops below index by these sizes, so a mismatch has to stop here: a 2 by 3 picture needs
    // exactly 24 channels. The product is taken in size_t to keep large pictures from wrapping.
    if (image.width == 0 || image.height == 0 ||
        (image.bytesPerChannel != 1 && image.bytesPerChannel != 2) ||
        image.channels.size() != static_cast<size_t>(image.width) * image.height * 4)
        return fail(error, path + ": not a complete 8- or 16-bit RGBA picture");

    // Big-endian samples, as the file format stores them.
    const size_t rowBytes = static_cast<size_t>(image.width) * 4 * image.bytesPerChannel;
    std::vector<unsigned char> bytes(rowBytes * image.height);
    for (size_t i = 0; i < image.channels.size(); ++i) {
        if (image.bytesPerChannel == 2) {
            // 0x1234 is stored as 0x12, then 0x34.
            bytes[i * 2] = static_cast<unsigned char>(image.channels[i] >> 8);
            bytes[i * 2 + 1] = static_cast<unsigned char>(image.channels[i] & 0xff);
        } else {
            // Only the low byte is kept, so 8-bit pictures must hold values from 0 to 255.
            bytes[i] = static_cast<unsigned char>(image.channels[i]);
        }
    }
    std::vector<png_bytep> rows(image.height);
    for (unsigned y = 0; y < image.height; ++y) rows[y] = bytes.data() + y * rowBytes;

    StagedFile staged;
    if (!staged.open(path, error)) return false;
    // The stream gets a descriptor of its own, so closing it leaves the staged file's.
    const int descriptor = dup(staged.descriptor());
    FilePointer file(descriptor < 0 ? nullptr : fdopen(descriptor, "wb"));
    if (!file) {
        // The reason is copied before close, which may change errno. When dup fails, fdopen is not
        // called and errno is still dup's.
        const std::string reason = std::strerror(errno);
        if (descriptor >= 0) close(descriptor);
        return fail(error, path + ": cannot write: " + reason);
    }
    std::string message;
    const bool encoded = encode(file.get(), image, rows, message);
    // Buffered bytes may fail only now, for instance on a full disk, so the flush, the stream's
    // error flag and the close all count. release() keeps the deleter from closing the stream a
    // second time.
    const bool flushed = std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
    const int closeStatus = std::fclose(file.release());
    if (!encoded || !flushed || closeStatus != 0)
        return fail(error, path + ": cannot write: " + (message.empty() ? "write error" : message));
    return staged.commit(keep, error);
}

bool readPng(const std::string& path, Image& image, std::string* error) {
    FilePointer file(std::fopen(path.c_str(), "rb"));
    if (!file) return fail(error, path + ": cannot open: " + std::strerror(errno));
    unsigned char signature[8];
    if (std::fread(signature, 1, 8, file.get()) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return fail(error, path + ": not a PNG file");
    // decode does not tell libpng that the signature was consumed, so it must start at the first
    // byte again.
    std::rewind(file.get());
    std::string message;
    std::vector<unsigned char> pixels;
    std::vector<png_bytep> rows;
    // On failure the picture's size and depth may already have been overwritten, while its
    // channels are still the old ones.
    if (!decode(file.get(), image, pixels, rows, message))
        return fail(error, path + ": unreadable PNG: " + message);
    const size_t count = static_cast<size_t>(image.width) * image.height * 4;
    image.channels.resize(count);
    for (size_t i = 0; i < count; ++i) {
        if (image.bytesPerChannel == 2) {
            image.channels[i] = static_cast<uint16_t>(pixels[i * 2] << 8 | pixels[i * 2 + 1]);
        } else {
            // 8-bit samples keep their range of 0 to 255; bytesPerChannel tells the two scales
            // apart.
            image.channels[i] = pixels[i];
        }
    }
    return true;
}

}  // namespace host
