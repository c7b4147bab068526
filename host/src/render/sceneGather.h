#ifndef INKLINE_HOST_RENDER_SCENEGATHER_H
#define INKLINE_HOST_RENDER_SCENEGATHER_H

#include "render/surfaceRenderer.h"

#include <host/render.h>
#include <host/renderFrame.h>

#include <string>
#include <vector>

namespace host::renderer {

// The camera a render looks through, chosen as RenderSettings describes, with its world matrix
// and lens. Gives false with a one-line reason naming the camera (or saying none was found).
bool findRenderCamera(const RenderSettings& settings, CameraDescription& camera,
                      std::string& cameraName, std::string& error);

// Every renderable, visible mesh instance of the scene in world space, NURBS and subdivision
// surfaces tessellated for the frame, with the shading group of every triangle; faces in no
// shading group are left out. A shape that
// cannot be turned into triangles is left out with a one-line warning naming it.
SurfaceScene gatherSurfaces(std::vector<std::string>& warnings);

}  // namespace host::renderer

#endif
