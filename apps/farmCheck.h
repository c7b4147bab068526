#ifndef INKLINE_APPS_FARMCHECK_H
#define INKLINE_APPS_FARMCHECK_H

#include <host/render.h>

#include <string>
#include <vector>

namespace inkline {

// What the check found of one frame's picture.
enum class FrameState {
    Complete,    // decodes whole, at the size the render's other frames have
    Missing,     // no file
    Unreadable,  // not a picture, or cut short
    WrongSize,   // a whole picture of another size than the render's
};

struct FrameJudgement {
    double frame = 0.0;
    std::string path;
    FrameState state = FrameState::Missing;
    std::string reason;  // one line naming the file, for anything but Complete
    unsigned width = 0, height = 0;
};

// Reads a PNG or OpenEXR picture whole as 8-bit RGBA (EXR values clamped to 0..1); false with
// a one-line reason naming the file when it is no such picture or is cut short.
bool readFramePicture(const std::string& path, host::Image& image, std::string& error);

// Judges every frame's picture; `keepThumbnail` is given each complete picture as it is read
// (for the contact sheet), so no more than one full picture is held at once. The render's size
// is the one most of its readable frames have.
std::vector<FrameJudgement> judgeFrames(
    const std::string& pattern, const std::vector<double>& frames,
    const std::function<void(size_t, const host::Image&)>& keepThumbnail = {});

// Removes what interrupted writers left beside the frames' pictures (".NAME." and eight
// letters, the staged files a picture is written to before it is renamed into place); gives the
// paths removed.
std::vector<std::string> sweepStagedFiles(const std::string& pattern,
                                          const std::vector<double>& frames);

// A picture scaled down to at most `width` pixels wide, by averaging the pixels it covers.
host::Image thumbnail(const host::Image& image, unsigned width);

// Lays thumbnails out in rows of `columns`, on dark grey, a slot left empty for each missing
// one; all slots take the size of the first thumbnail given.
host::Image contactSheet(const std::vector<host::Image>& thumbnails, unsigned columns);

// The name shared by a sequence's files, for the contact sheet and movie written beside them:
// "renders/shot.####.exr" gives "renders/shot".
std::string sequenceStem(const std::string& pattern);

}  // namespace inkline

#endif
