#ifndef INKLINE_HOST_EXTRAS_RENDERSTATE_H
#define INKLINE_HOST_EXTRAS_RENDERSTATE_H

#include <maya/MRenderUtil.h>

namespace host {

// What MRenderUtil::mayaRenderState reports from now on; the render commands set it for the
// length of a render and reset it to kNotRendering after.
void setRenderState(MRenderUtil::MRenderState state);

}  // namespace host

#endif
