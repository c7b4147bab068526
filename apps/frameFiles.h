#ifndef INKLINE_APPS_FRAMEFILES_H
#define INKLINE_APPS_FRAMEFILES_H

#include <string>

namespace inkline {

// Why the command cannot write the file `path`, in a line that names it: its folder does not
// exist or cannot be written to, or the path is a folder or some other file that is not a
// regular one. Empty when it can be written, as far as can be told before writing.
std::string outputProblem(const std::string& path);

// Whether `path` holds a complete frame file of a picture `width` x `height` pixels big, as
// this command writes it: a PNG or OpenEXR picture that decodes whole at that size, or an SVG
// document of that size that is whole to its end (chosen by the extension). A file that is
// empty, cut short, damaged or of another size is not one, nor is anything but a regular file.
bool isCompleteFrameFile(const std::string& path, unsigned width, unsigned height);

}  // namespace inkline

#endif
