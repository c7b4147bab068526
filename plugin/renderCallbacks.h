#ifndef INKLINE_PLUGIN_RENDERCALLBACKS_H
#define INKLINE_PLUGIN_RENDERCALLBACKS_H

// MRenderCallback.h uses the host's export macros without including MTypes.h, which defines
// them, so MTypes.h comes first.
#include <maya/MTypes.h>

#include "base/frameRecord.h"

#include <maya/MRenderCallback.h>
#include <maya/MRenderData.h>

// The record of the frame being rendered, which the handlers own and hand down to the pass.
tFrameRecord& renderFrameRecord();

// The handlers of a software render's scene messages. They take the host's client data
// (unused) and return nothing.

// Before the render starts: refreshes the verbose flag and puts a temporary stroke and brush
// into the scene, unless the outline pass is disabled.
void beforeSoftwareRender(void* clientData);
// After each frame, and after an interrupted render: releases the frame's records and, unless
// strokes are kept, the frame's strokes.
void afterSoftwareFrameRender(void* clientData);
// After the render: deletes the temporary stroke and brush, unless the pass is disabled.
void afterSoftwareRender(void* clientData);

// Runs the outline pass on each rendered frame, before the host draws its strokes.
class tStrokeRenderCallback : public MRenderCallback {
public:
    ~tStrokeRenderCallback() override;
    bool renderCallback(const MRenderData& data) override;
};

// Sets the whole image buffer of the frame to zero bytes, alpha included; the depth buffer
// stays.
void eraseImageBuffer(const MRenderData& data);

#endif
