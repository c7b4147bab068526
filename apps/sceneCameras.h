#ifndef INKLINE_APPS_SCENECAMERAS_H
#define INKLINE_APPS_SCENECAMERAS_H

#include <string>
#include <vector>

namespace inkline {

// The scene's cameras, each by its transform's shortest unique name, in node order.
std::vector<std::string> cameraNames();

// Whether the name is that of a camera shape or of a transform above one.
bool isCameraName(const std::string& name);

}  // namespace inkline

#endif
