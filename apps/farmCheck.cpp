/*
 * Judges a render by the picture files it left, and makes the small pictures that show the result.
 * judgeFrames() works in two passes: it first decodes each file and counts the sizes met, then
 * marks the pictures that differ from the commonest size. Every picture passes through
 * readFramePicture(), which brings PNG and OpenEXR to the same four 8-bit channels, and
 * thumbnail() and contactSheet() index their pixels by that layout. The sweep and the stem work
 * from the file name pattern alone and decode nothing.
 */
#include "farmCheck.h"

#include "outputPaths.h"

#include <host/stagedFile.h>

#include <OpenEXR/ImfArray.h>
#include <OpenEXR/ImfRgbaFile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

#include <sys/stat.h>

namespace inkline {

namespace fs = std::filesystem;

namespace {

bool readExrPicture(const std::string& path, host::Image& image, std::string& error) {
    try {
        Imf::RgbaInputFile file(path.c_str());
        // A file cut short still opens: its missing lines would read as black.
        if (!file.isComplete()) {
            error = path + ": unreadable OpenEXR picture: it is cut short";
            return false;
        }
        // The data window is inclusive at both ends and need not start at zero, hence the + 1 in
        // the sizes.
        const Imath::Box2i window = file.dataWindow();
        const int width = window.max.x - window.min.x + 1;
        const int height = window.max.y - window.min.y + 1;
        Imf::Array2D<Imf::Rgba> pixels(height, width);
        // OpenEXR addresses pixels by their data window coordinates, so the base is moved back
        // until the window's corner falls on the first element. With a corner at (10, 20) and a
        // width of 100 the base lies 2010 pixels before the array, and pixel (10, 20) adds 10 + 20
        // * 100 to reach index 0.
        file.setFrameBuffer(&pixels[0][0] - window.min.x - window.min.y * width, 1, width);
        file.readPixels(window.min.y, window.max.y);
        image.width = static_cast<unsigned>(width);
        image.height = static_cast<unsigned>(height);
        image.bytesPerChannel = 1;
        image.channels.resize(static_cast<size_t>(width) * height * 4);
        const auto byte = [](float value) {
            // NaN and both infinities become 0, since clamping lets NaN through and lround() has
            // no defined result for it. Finite values round to the nearest step: 0.5 gives 127.5,
            // stored as 128.
            const float clamped = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
            return static_cast<uint16_t>(std::lround(clamped * 255.0f));
        };
        size_t i = 0;
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) {
                const Imf::Rgba& pixel = pixels[y][x];
                image.channels[i++] = byte(pixel.r);
                image.channels[i++] = byte(pixel.g);
                image.channels[i++] = byte(pixel.b);
                image.channels[i++] = byte(pixel.a);
            }
        }
        return true;
    } catch (const std::exception& failure) {
        error = path + ": unreadable OpenEXR picture: " + failure.what();
        return false;
    }
}

}  // namespace

bool readFramePicture(const std::string& path, host::Image& image, std::string& error) {
    if (pictureFormatOf(path) == PictureFormat::Exr) return readExrPicture(path, image, error);
    if (!host::readPng(path, image, &error)) return false;
    if (image.bytesPerChannel == 2) {
        // The high byte is kept, so 65535 becomes 255 and 0x12FF becomes 0x12, cut off and not
        // rounded.
        for (uint16_t& value : image.channels) value = static_cast<uint16_t>(value >> 8);
        image.bytesPerChannel = 1;
    }
    return true;
}

std::vector<FrameJudgement> judgeFrames(
    const std::string& pattern, const std::vector<double>& frames,
    const std::function<void(size_t, const host::Image&)>& keepThumbnail) {
    std::vector<FrameJudgement> judged;
    std::map<std::pair<unsigned, unsigned>, size_t> sizes;
    for (size_t i = 0; i < frames.size(); ++i) {
        FrameJudgement frame;
        frame.frame = frames[i];
        frame.path = framePath(pattern, frames[i]);
        struct stat file;
        // stat() follows symbolic links, so a link to a picture counts as the picture, while a
        // folder of that name counts as missing.
        if (stat(frame.path.c_str(), &file) != 0 || !S_ISREG(file.st_mode)) {
            frame.state = FrameState::Missing;
            frame.reason = frame.path + ": missing";
        } else {
            host::Image image;
            if (readFramePicture(frame.path, image, frame.reason)) {
                frame.state = FrameState::Complete;
                frame.width = image.width;
                frame.height = image.height;
                ++sizes[{image.width, image.height}];
                // The common size is not known yet, so the callback also receives pictures that
                // the second pass marks as WrongSize. A caller that keeps something from them has
                // to drop it afterwards.
                if (keepThumbnail) keepThumbnail(i, image);
            } else {
                frame.state = FrameState::Unreadable;
            }
        }
        judged.push_back(frame);
    }
    // With no readable picture there is no size to compare with, and max_element() below would
    // return an end iterator.
    if (sizes.empty()) return judged;
    // On a tie the first entry wins, and the map is ordered by width, then height. Two frames of
    // 960x540 against two of 1920x1080 make 960x540 the common size.
    const auto common = std::max_element(sizes.begin(), sizes.end(), [](auto& a, auto& b) {
                            return a.second < b.second;
                        })->first;
    for (FrameJudgement& frame : judged) {
        if (frame.state != FrameState::Complete ||
            std::make_pair(frame.width, frame.height) == common)
            continue;
        frame.state = FrameState::WrongSize;
        frame.reason = frame.path + ": " + std::to_string(frame.width) + "x" +
                       std::to_string(frame.height) + ", where the render's frames are " +
                       std::to_string(common.first) + "x" + std::to_string(common.second);
    }
    return judged;
}

std::vector<std::string> sweepStagedFiles(const std::string& pattern,
                                          const std::vector<double>& frames) {
    // The frames' file names by folder, whose staged names the sweep looks for.
    std::map<std::string, std::vector<std::string>> outputs;
    // Grouping by folder lets each folder be listed once, however many frames it holds.
    for (const double frame : frames) {
        const fs::path path(framePath(pattern, frame));
        outputs[path.parent_path().string()].push_back(path.filename().string());
    }
    std::vector<std::string> removed;
    for (const auto& [folder, names] : outputs) {
        std::error_code error;
        // A folder that cannot be opened gives an empty listing through the error code, so it is
        // passed over. The empty folder name of a bare file pattern stands for the current one.
        for (const auto& entry : fs::directory_iterator(folder.empty() ? "." : folder, error)) {
            const std::string name = entry.path().filename().string();
            if (!entry.is_regular_file(error)) continue;
            const bool staged = std::any_of(names.begin(), names.end(), [&](const auto& output) {
                return host::isStagedNameOf(name, output);
            });
            if (staged && fs::remove(entry.path(), error)) removed.push_back(entry.path().string());
        }
    }
    // Directory order is unspecified; sorting keeps the report the same from run to run.
    std::sort(removed.begin(), removed.end());
    return removed;
}

host::Image thumbnail(const host::Image& image, unsigned width) {
    host::Image small;
    if (image.width == 0 || image.height == 0) return small;
    small.width = std::min(width, image.width);
    // The height follows the width actually used, so a picture is never enlarged: 1920x1080 at 160
    // gives 90 rows. A very flat one, such as 1000x2, would round to 0 rows and is held at 1.
    small.height =
        std::max(1u, static_cast<unsigned>(std::lround(static_cast<double>(image.height) *
                                                       small.width / image.width)));
    small.bytesPerChannel = image.bytesPerChannel;
    small.channels.assign(static_cast<size_t>(small.width) * small.height * 4, 0);
    for (unsigned y = 0; y < small.height; ++y) {
        const unsigned y0 = y * image.height / small.height;
        const unsigned y1 = std::max(y0 + 1, (y + 1) * image.height / small.height);
        for (unsigned x = 0; x < small.width; ++x) {
            // One box ends where the next begins, so each source pixel is counted in exactly one
            // box. Going from 10 pixels to 4, the boxes start at 0, 2, 5 and 7, and the last ends
            // at 10.
            const unsigned x0 = x * image.width / small.width;
            const unsigned x1 = std::max(x0 + 1, (x + 1) * image.width / small.width);
            for (int c = 0; c < 4; ++c) {
                uint64_t sum = 0;
                for (unsigned sy = y0; sy < y1; ++sy)
                    for (unsigned sx = x0; sx < x1; ++sx)
                        sum += image.channels[(static_cast<size_t>(sy) * image.width + sx) * 4 + c];
                const uint64_t count = static_cast<uint64_t>(y1 - y0) * (x1 - x0);
                // Adding half the count rounds to nearest: a sum of 10 over 4 pixels gives (10 +
                // 2) / 4 = 3.
                small.channels[(static_cast<size_t>(y) * small.width + x) * 4 + c] =
                    static_cast<uint16_t>((sum + count / 2) / count);
            }
        }
    }
    return small;
}

host::Image contactSheet(const std::vector<host::Image>& thumbnails, unsigned columns) {
    host::Image sheet;
    const auto first = std::find_if(thumbnails.begin(), thumbnails.end(),
                                    [](const host::Image& image) { return image.width > 0; });
    if (first == thumbnails.end() || columns == 0) return sheet;
    constexpr unsigned kGap = 2;
    const unsigned cellWidth = first->width, cellHeight = first->height;
    // Rows round up, and a gap runs round every cell. Ten thumbnails in 8 columns need (10 + 7) /
    // 8 = 2 rows; at 160 wide the sheet takes 8 * 160 + 9 * 2 = 1298 pixels.
    const unsigned rows = static_cast<unsigned>((thumbnails.size() + columns - 1) / columns);
    const unsigned shown = std::min<unsigned>(columns, static_cast<unsigned>(thumbnails.size()));
    sheet.width = shown * cellWidth + (shown + 1) * kGap;
    sheet.height = rows * cellHeight + (rows + 1) * kGap;
    sheet.bytesPerChannel = 1;
    sheet.channels.resize(static_cast<size_t>(sheet.width) * sheet.height * 4);
    for (size_t i = 0; i < sheet.channels.size(); i += 4) {
        sheet.channels[i] = sheet.channels[i + 1] = sheet.channels[i + 2] = 40;
        sheet.channels[i + 3] = 255;
    }
    for (size_t n = 0; n < thumbnails.size(); ++n) {
        const host::Image& cell = thumbnails[n];
        const unsigned left = kGap + static_cast<unsigned>(n % columns) * (cellWidth + kGap);
        const unsigned top = kGap + static_cast<unsigned>(n / columns) * (cellHeight + kGap);
        // A thumbnail larger than the cell is cropped and a smaller one leaves grey beside it. An
        // empty image runs the loops zero times, which leaves its slot blank.
        for (unsigned y = 0; y < std::min(cell.height, cellHeight); ++y) {
            for (unsigned x = 0; x < std::min(cell.width, cellWidth); ++x) {
                const uint16_t* from =
                    &cell.channels[(static_cast<size_t>(y) * cell.width + x) * 4];
                uint16_t* to =
                    &sheet.channels[(static_cast<size_t>(top + y) * sheet.width + left + x) * 4];
                // Over the background, as a viewer shows a picture with alpha.
                const unsigned alpha = from[3];
                for (int c = 0; c < 3; ++c)
                    to[c] = static_cast<uint16_t>((from[c] * 255u + to[c] * (255u - alpha)) / 255u);
            }
        }
    }
    return sheet;
}

std::string sequenceStem(const std::string& pattern) {
    const fs::path path(pattern);
    std::string name = path.stem().string();
    name.erase(std::remove(name.begin(), name.end(), '#'), name.end());
    // Taking out the marks can leave two dots together: "shot.####.beauty.exr" becomes
    // "shot..beauty" and then "shot.beauty". Separators left at the end go next.
    for (size_t twice; (twice = name.find("..")) != std::string::npos;) name.erase(twice, 1);
    while (!name.empty() && (name.back() == '.' || name.back() == '_' || name.back() == '-'))
        name.pop_back();
    if (name.empty()) name = "frames";
    // Parents are dropped until no mark remains, so "out/####/beauty/shot.exr" ends in "out".
    std::string folder = path.parent_path().string();
    // A folder named per frame is no place for the whole sequence's files.
    while (folder.find('#') != std::string::npos) folder = fs::path(folder).parent_path().string();
    return (folder.empty() ? std::string() : folder + "/") + name;
}

}  // namespace inkline
