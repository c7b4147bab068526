#ifndef INKLINE_APPS_OUTPUTPATHS_H
#define INKLINE_APPS_OUTPUTPATHS_H

#include <optional>
#include <string>

namespace inkline {

// The output path for a frame: every run of '#' replaced by the frame number padded with zeros
// to the run's length; a frame with a fraction keeps it ("0012.5"). A pattern without '#' is
// the path itself.
std::string framePath(const std::string& pattern, double frame);

// The pictures' path when none is given: the scene's file name without its extension, in the
// current folder, with ".####" before ".png" when the frames are numbered (several frames, or
// a range given on the command line, so that each frame of a range has a file of its own).
std::string defaultOutputPattern(const std::string& scene, bool numbered);

// The path's extension with its dot, in lower case (".png"); empty when it has none.
std::string lowerCaseExtension(const std::string& path);

// The picture file types the command writes, chosen by the output's extension.
enum class PictureFormat { Png, Exr };

// The format an output path's extension names (.png, .exr, in any case); none for any other
// extension or none at all.
std::optional<PictureFormat> pictureFormatOf(const std::string& path);

// Whether two paths name the same existing file.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace inkline

#endif
