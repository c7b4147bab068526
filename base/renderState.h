#ifndef INKLINE_BASE_RENDERSTATE_H
#define INKLINE_BASE_RENDERSTATE_H

#include "base/indicatorData.h"
#include "base/renderedPixel.h"
#include "base/vectorStroke.h"

#include <maya/MDagPath.h>
#include <maya/MDagPathArray.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>

#include <atomic>
#include <mutex>
#include <vector>

// State shared by the render handlers, the stroke builders and the outline shader during a
// software render. It lives from library load to unload.

extern bool verboseFlag;

// The temporary stroke and brush that stay in the scene for the whole render.
extern MDagPath tempStrokePath;
extern MString tempBrushName;

// Every stroke the outline pass created and has not deleted yet.
extern MDagPathArray createdStrokes;

// Outline shaders shaded in the current frame, in the order they were first shaded. Empty it
// only through clearRenderedShaderNames: the shader keeps per-thread positions in it.
extern MStringArray renderedShaderNames;
// Changes whenever positions in renderedShaderNames that the shader remembered may be stale.
extern std::atomic<unsigned int> renderedShaderGeneration;

// The rendered-pixel buffer of the current frame: renderedPixelWidth x renderedPixelHeight
// records, row after row, or null. renderedPixelCount is its number of records.
extern tRenderedPixel* renderedPixels;
extern unsigned int renderedPixelCount;
extern unsigned int renderedPixelWidth;
extern unsigned int renderedPixelHeight;
extern bool renderedPixelsNeeded;

// Serialises the shader's writes to the names and the pixel buffer: the host may shade from
// several threads.
extern std::mutex renderedRecordMutex;

// The indicators gathered for the current frame.
extern tIndicatorData* indicatorData;
extern int indicatorCount;
extern MDagPathArray indicatorPaths;

// While vectorStrokesWanted is on, every stroke built gets its record in vectorStrokes, for
// the frame's vector output.
extern bool vectorStrokesWanted;
extern std::vector<tVectorStroke> vectorStrokes;

// Time values of the frame being rendered.
extern double currentTime;
extern double byFrame;
extern double startFrame;
extern double endFrame;

// Position of the first entry of `list` equal to `name`, or -1.
int findRenderedShader(MString name, MStringArray list);

// Empties renderedShaderNames. Call with renderedRecordMutex held.
void clearRenderedShaderNames();

// Frees the rendered-pixel buffer (if any) and forgets its size.
void releaseRenderedPixels();

// The record of column x, row y of the rendered-pixel buffer's grid (row-major,
// renderedPixelWidth records per row), or null when there is no buffer or the pixel lies
// outside its grid. Readers go through this so that no index passes the record count.
const tRenderedPixel* renderedPixelAt(int x, int y);

#endif
