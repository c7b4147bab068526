#ifndef INKLINE_APPS_OUTPUTPATHS_H
#define INKLINE_APPS_OUTPUTPATHS_H

#include <string>

namespace inkline {

// The output path for a frame: the first run of '#' replaced by the frame number padded with
// zeros to the run's length; a frame with a fraction keeps it ("0012.5"). A pattern without
// '#' is the path itself.
std::string framePath(const std::string& pattern, double frame);

// The pictures' path when none is given: the scene's file name without its extension, in the
// current folder, with ".####" before ".png" when several frames are rendered.
std::string defaultOutputPattern(const std::string& scene, size_t frameCount);

// Whether two paths name the same existing file.
bool sameFile(const std::string& a, const std::string& b);

}  // namespace inkline

#endif
