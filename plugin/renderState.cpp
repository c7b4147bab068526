/*
 * Defines variables shared during a software render, with one helper that finds a shader's
 * position by name and one that frees the pixel records.
 */
#include "plugin/renderState.h"

bool verboseFlag = false;
MDagPath tempStrokePath;
MString tempBrushName;
MDagPathArray createdStrokes;
MStringArray renderedShaderNames;
tRenderedPixel* renderedPixels = nullptr;
unsigned int renderedPixelCount = 0;
unsigned int renderedPixelWidth = 0;
unsigned int renderedPixelHeight = 0;
bool renderedPixelsNeeded = true;
std::mutex renderedRecordMutex;
tIndicatorData* indicatorData = nullptr;
int indicatorCount = 0;
MDagPathArray indicatorPaths;
double currentTime = 0.0;
double byFrame = 0.0;
double startFrame = 0.0;
double endFrame = 0.0;

int findRenderedShader(MString name, MStringArray list) {
    for (unsigned int i = 0; i < list.length(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

// The count and grid size go to zero with the pointer; calling this again is harmless, since
// deleting null does nothing.
void releaseRenderedPixels() {
    delete[] renderedPixels;
    renderedPixels = nullptr;
    renderedPixelCount = 0;
    renderedPixelWidth = 0;
    renderedPixelHeight = 0;
}
