#ifndef INKLINE_PLUGIN_VECTOROUTLINES_H
#define INKLINE_PLUGIN_VECTOROUTLINES_H

#include "base/cameraInfo.h"
#include "base/vectorStroke.h"

#include <string>
#include <vector>

// Writes the frame's strokes as an SVG 1.1 file at `path`: the image size as its view box, one
// group per shader and pen coloured by the pen's brush, one element per stroke in image
// coordinates (y down) whose line width follows the brush width and, where the pressure drives
// the width or the scale, the pressure; the parts the clipping map hides are left out. The
// strokes are the seen runs of their chains already (the stroke builder cut out what the
// frame's surfaces hide), so the picture and the file show the same lines. The file appears
// whole or not at all: it is written under a temporary name beside it and then
// renamed. Only a path ending in ".svg" is written, since the path comes from the scene. Gives
// false with a one-line reason naming the file.
bool writeVectorOutlines(const std::vector<tVectorStroke>& strokes, const tCameraInfo& info,
                         const std::string& path, std::string& error);

#endif
