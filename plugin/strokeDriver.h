#ifndef INKLINE_PLUGIN_STROKEDRIVER_H
#define INKLINE_PLUGIN_STROKEDRIVER_H

#include "base/cameraInfo.h"
#include "base/frameRecord.h"

// The frame's outline pass: lists the outline-shaded shapes that are visible in the render
// region, converts them to polygon meshes, detects each one's outline edges and builds their
// strokes (recorded in the frame's createdStrokes), then removes the temporary meshes. Reads
// the shaders the frame recorded and its times. Reports progress and timing on the standard
// output stream. Stops after the current shape when the user interrupts.
void generateStrokes(tFrameRecord& frame, const tCameraInfo& info);

// Deletes every stroke in the frame's createdStrokes and empties it.
void removeStrokes(tFrameRecord& frame);

#endif
