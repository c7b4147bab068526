/*
 * Defines the state shared during a render, with the functions that keep its related parts in
 * step. Emptying the shader names also advances a generation, so that positions remembered from
 * the old list can be recognised as stale. The pixel pointer, count and grid size are reset
 * together, and the lookup checks a pixel against all of them.
 */
#include "base/renderState.h"

bool verboseFlag = false;
MDagPath tempStrokePath;
MString tempBrushName;
MDagPathArray createdStrokes;
MStringArray renderedShaderNames;
std::atomic<unsigned int> renderedShaderGeneration{0};
tRenderedPixel* renderedPixels = nullptr;
unsigned int renderedPixelCount = 0;
unsigned int renderedPixelWidth = 0;
unsigned int renderedPixelHeight = 0;
bool renderedPixelsNeeded = true;
std::mutex renderedRecordMutex;
tIndicatorData* indicatorData = nullptr;
int indicatorCount = 0;
MDagPathArray indicatorPaths;
bool vectorStrokesWanted = false;
std::vector<tVectorStroke> vectorStrokes;
double currentTime = 0.0;
double byFrame = 0.0;
double startFrame = 0.0;
double endFrame = 0.0;

int findRenderedShader(MString name, MStringArray list) {
    for (unsigned int i = 0; i < list.length(); ++i)
        if (list[i] == name) return static_cast<int>(i);
    return -1;
}

void clearRenderedShaderNames() {
    renderedShaderNames.clear();
    renderedShaderGeneration.fetch_add(1, std::memory_order_acq_rel);
}

// Leaves renderedPixelsNeeded as it is; calling this with no buffer is harmless, as deleting null
// does nothing.
void releaseRenderedPixels() {
    delete[] renderedPixels;
    renderedPixels = nullptr;
    renderedPixelCount = 0;
    renderedPixelWidth = 0;
    renderedPixelHeight = 0;
}

const tRenderedPixel* renderedPixelAt(int x, int y) {
    if (!renderedPixels || x < 0 || y < 0) return nullptr;
    const unsigned int column = static_cast<unsigned int>(x);
    const unsigned int row = static_cast<unsigned int>(y);
    if (column >= renderedPixelWidth || row >= renderedPixelHeight) return nullptr;
    // Widened before multiplying, so a large grid cannot wrap in 32 bits. With a width of 640, x =
    // 5 and y = 2 give record 1285.
    const unsigned long long record =
        static_cast<unsigned long long>(row) * renderedPixelWidth + column;
    if (record >= renderedPixelCount) return nullptr;
    return &renderedPixels[record];
}
