/*
 * Holds one process-wide render state, kNotRendering until setRenderState changes it, which
 * mayaRenderState reports to its callers as it stands.
 */
#include <maya/MRenderUtil.h>

#include <host/renderState.h>

namespace {

MRenderUtil::MRenderState& currentRenderState() {
    static MRenderUtil::MRenderState state = MRenderUtil::kNotRendering;
    return state;
}

}  // namespace

MRenderUtil::MRenderState MRenderUtil::mayaRenderState() { return currentRenderState(); }

namespace host {

void setRenderState(MRenderUtil::MRenderState state) { currentRenderState() = state; }

}  // namespace host
