#ifndef INKLINE_HOST_RENDER_SCENEGATHER_H
#define INKLINE_HOST_RENDER_SCENEGATHER_H

#include "render/surfaceRenderer.h"

#include <string>
#include <vector>

namespace host::renderer {

// Every rendered mesh instance of the scene in world space, NURBS and subdivision surfaces
// tessellated for the frame, with the shading group of every triangle; faces in no shading
// group are left out. A shape is rendered with its primaryVisibility on, and each instance of
// it whose DAG path is visible throughout: no node on the path hidden, an intermediate object,
// or on a hidden display layer or non-renderable render layer of its own. A shape that cannot
// be turned into triangles is left out with a one-line warning naming it. The triangles are
// made on `threads` threads; the scene is the same whatever their number.
SurfaceScene gatherSurfaces(std::vector<std::string>& warnings, int threads = 1);

}  // namespace host::renderer

#endif
