#ifndef INKLINE_PLUGIN_STROKEDRIVER_H
#define INKLINE_PLUGIN_STROKEDRIVER_H

#include "base/cameraInfo.h"

// The frame's outline pass: lists the outline-shaded shapes that are visible in the render
// region, converts them to polygon meshes, detects each one's outline edges and builds their
// strokes (recorded in createdStrokes), then removes the temporary meshes. Reports progress
// and timing on the standard output stream. Stops after the current shape when the user
// interrupts.
void generateStrokes(const tCameraInfo& info);

// Deletes every stroke in createdStrokes and empties it.
void removeStrokes();

#endif
