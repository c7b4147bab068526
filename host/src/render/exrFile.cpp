/*
 * Writes RGBA layers and an optional depth channel as a ZIP-compressed OpenEXR file, and checks
 * that a file on disk is whole. writeExr scales an integer picture to one float layer and passes
 * it to writeExrLayers, which checks sizes and names before it stages a file, lets the library
 * write through DescriptorStream, and commits last. frameDepth gives depth in the row order and
 * size of a full picture, as the writers take it. Exceptions thrown while the library writes or
 * reads become a false return.
 */
#include <host/exrFile.h>

#include <host/stagedFile.h>

#include <OpenEXR/ImfChannelList.h>
#include <OpenEXR/ImfFrameBuffer.h>
#include <OpenEXR/ImfHeader.h>
#include <OpenEXR/ImfIO.h>
#include <OpenEXR/ImfInputFile.h>
#include <OpenEXR/ImfOutputFile.h>

#include <Imath/half.h>

#include <cerrno>
#include <cstring>
#include <exception>
#include <limits>
#include <stdexcept>
#include <vector>

#include <unistd.h>

namespace host {

namespace {

// The library's output stream over the staged file's descriptor, so the file written is the
// one made exclusively, not whatever a name leads to by the time it is opened again.
class DescriptorStream : public Imf::OStream {
public:
    DescriptorStream(int descriptor, const std::string& name)
        : Imf::OStream(name.c_str()), descriptor_(descriptor) {}

    // The system call may take fewer bytes than asked or be interrupted by a signal, so the loop
    // goes on until all n are out. A return of zero counts as failure, or the loop could spin
    // without progress. Throwing carries the error through the library to the catch in
    // writeExrLayers.
    void write(const char c[], int n) override {
        while (n > 0) {
            const ssize_t written = ::write(descriptor_, c, static_cast<size_t>(n));
            if (written < 0 && errno == EINTR) continue;
            if (written <= 0) throw std::runtime_error(std::strerror(errno));
            c += written;
            n -= static_cast<int>(written);
            position_ += static_cast<uint64_t>(written);
        }
    }
    uint64_t tellp() override { return position_; }
    // Needed because the library goes back to fill in its table of block offsets after the pixels
    // are written. position_ changes only once the seek has succeeded, so tellp stays true to the
    // descriptor.
    void seekp(uint64_t position) override {
        if (lseek(descriptor_, static_cast<off_t>(position), SEEK_SET) < 0)
            throw std::runtime_error(std::strerror(errno));
        position_ = position;
    }

private:
    int descriptor_;
    uint64_t position_ = 0;
};

bool fail(std::string* error, const std::string& text) {
    if (error) *error = text;
    return false;
}

}  // namespace

// Spreads the rendered region over the full picture; pixels outside it, or the whole picture when
// there is no depth buffer, stay at infinity. The region must lie within resX by resY, as the copy
// does not clip.
std::vector<float> frameDepth(const MRenderData& data) {
    std::vector<float> depth(static_cast<size_t>(data.resX) * data.resY,
                             std::numeric_limits<float>::infinity());
    if (!data.depthArr) return depth;
    for (int row = 0; row < data.ysize; ++row) {
        // The buffer runs from the bottom row up, the picture from the top down.
        const size_t pictureRow = static_cast<size_t>(data.resY - 1 - (data.bottom + row));
        // With resY 100 and bottom 10, buffer row 0 lands in picture row 89 and row 1 in row 88.
        std::memcpy(&depth[pictureRow * data.resX + data.left],
                    &data.depthArr[static_cast<size_t>(row) * data.xsize],
                    sizeof(float) * data.xsize);
    }
    return depth;
}

// Maps the full integer range to 0 to 1: 255 in an 8-bit picture and 65535 in a 16-bit one both
// give 1.0. Any depth other than 2 bytes is scaled as 8-bit, so writeExr rejects other depths
// first.
std::vector<float> channelFractions(const Image& image) {
    const float maximum = image.bytesPerChannel == 2 ? 65535.0f : 255.0f;
    std::vector<float> values;
    values.reserve(image.channels.size());
    for (const uint16_t value : image.channels) values.push_back(value / maximum);
    return values;
}

bool writeExr(const std::string& path, const Image& image, const std::vector<float>& depth,
              ExrChannelType type, std::string* error, const std::function<bool()>& keep) {
    const size_t pixels = static_cast<size_t>(image.width) * image.height;
    if (image.width == 0 || image.height == 0 ||
        (image.bytesPerChannel != 1 && image.bytesPerChannel != 2) ||
        image.channels.size() != pixels * 4)
        return fail(error, path + ": not a complete 8- or 16-bit RGBA picture");
    ExrLayer picture;
    picture.rgba = channelFractions(image);
    return writeExrLayers(path, image.width, image.height, {picture}, depth, type, error, keep);
}

bool writeExrLayers(const std::string& path, unsigned width, unsigned height,
                    const std::vector<ExrLayer>& layers, const std::vector<float>& depth,
                    ExrChannelType type, std::string* error, const std::function<bool()>& keep) {
    const size_t pixels = static_cast<size_t>(width) * height;
    if (width == 0 || height == 0 || layers.empty())
        return fail(error, path + ": an empty picture");
    // Layer names become channel prefixes, so two equal names would give the same channels and the
    // later layer would replace the earlier.
    for (size_t l = 0; l < layers.size(); ++l)
        for (size_t other = 0; other < l; ++other)
            if (layers[other].name == layers[l].name)
                return fail(error, path + ": two layers named '" + layers[l].name + "'");
    // The library reads through bare pointers and strides and cannot see a vector's length, so a
    // short layer would be read past its end. A 4 by 2 picture needs 32 floats in each layer and 8
    // in the depth.
    for (const ExrLayer& layer : layers)
        if (layer.rgba.size() != pixels * 4)
            return fail(
                error, path + ": the layer '" + layer.name + "' does not match the picture's size");
    if (!depth.empty() && depth.size() != pixels)
        return fail(error, path + ": the depth does not match the picture's size");

    // The library writes each channel in the type of its buffer.
    const bool half = type == ExrChannelType::Half;
    // Declared outside the try block because the frame buffer keeps raw pointers into these
    // vectors until the pixels are written. Floats too large for a half become infinity.
    std::vector<std::vector<Imath::half>> halves;
    if (half) {
        halves.reserve(layers.size());
        for (const ExrLayer& layer : layers)
            halves.emplace_back(layer.rgba.begin(), layer.rgba.end());
    }
    const size_t sampleBytes = half ? sizeof(Imath::half) : sizeof(float);

    // Opened only after the checks, so rejected input never stages a file.
    StagedFile staged;
    if (!staged.open(path, error)) return false;
    try {
        Imf::Header header(static_cast<int>(width), static_cast<int>(height));
        header.compression() = Imf::ZIP_COMPRESSION;
        const Imf::PixelType colourType = half ? Imf::HALF : Imf::FLOAT;
        Imf::FrameBuffer frame;
        const char* const names[4] = {"R", "G", "B", "A"};
        for (size_t l = 0; l < layers.size(); ++l) {
            // The const_cast is there because a Slice takes a plain char pointer for reading and
            // writing alike; output only reads from it.
            char* const colours =
                half ? reinterpret_cast<char*>(halves[l].data())
                     : reinterpret_cast<char*>(const_cast<float*>(layers[l].rgba.data()));
            // A layer named "spec" gives "spec.R" to "spec.A"; one with an empty name gives plain
            // "R" to "A".
            const std::string prefix = layers[l].name.empty() ? "" : layers[l].name + ".";
            for (int c = 0; c < 4; ++c) {
                const std::string name = prefix + names[c];
                header.channels().insert(name, Imf::Channel(colourType));
                // The samples are interleaved, so each channel starts c samples in and steps over
                // four. For halves at width 640, B starts at byte 4, with 8 bytes between pixels
                // and 5120 between rows.
                frame.insert(name, Imf::Slice(colourType, colours + sampleBytes * c,
                                              sampleBytes * 4, sampleBytes * 4 * width));
            }
        }
        // Depth stays 32-bit float even when the colours are written as halves.
        if (!depth.empty()) {
            header.channels().insert("Z", Imf::Channel(Imf::FLOAT));
            frame.insert("Z", Imf::Slice(Imf::FLOAT,
                                         reinterpret_cast<char*>(const_cast<float*>(depth.data())),
                                         sizeof(float), sizeof(float) * width));
        }
        // The stream must outlive the output file, whose destructor still writes the offset table
        // through it. That happens as the block ends, hence the commit after it.
        DescriptorStream stream(staged.descriptor(), path);
        Imf::OutputFile file(stream, header);
        file.setFrameBuffer(frame);
        file.writePixels(static_cast<int>(height));
    } catch (const std::exception& exception) {
        return fail(error, path + ": cannot write: " + exception.what());
    }
    return staged.commit(keep, error);
}

bool isCompleteExr(const std::string& path, unsigned width, unsigned height) {
    try {
        Imf::InputFile file(path.c_str());
        // The window's maximum is inclusive: a width of 640 means max.x is 639. Widening before
        // adding 1 keeps the largest int from overflowing.
        const Imath::Box2i window = file.header().dataWindow();
        if (window.min.x != 0 || window.min.y != 0 ||
            static_cast<long long>(window.max.x) + 1 != width ||
            static_cast<long long>(window.max.y) + 1 != height || !file.isComplete() ||
            !file.header().channels().findChannel("A"))
            return false;
        // Every block is decoded, so a damaged one is found too.
        std::vector<float> alpha(static_cast<size_t>(width) * height);
        Imf::FrameBuffer frame;
        // Reading alpha alone is enough to decode everything, since a compressed block holds all
        // channels of its rows.
        frame.insert("A", Imf::Slice(Imf::FLOAT, reinterpret_cast<char*>(alpha.data()),
                                     sizeof(float), sizeof(float) * width));
        file.setFrameBuffer(frame);
        file.readPixels(window.min.y, window.max.y);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace host
