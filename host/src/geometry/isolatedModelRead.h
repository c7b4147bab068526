#ifndef INKLINE_HOST_GEOMETRY_ISOLATEDMODELREAD_H
#define INKLINE_HOST_GEOMETRY_ISOLATEDMODELREAD_H

#include "geometry/modelDescription.h"

#include <string>

namespace host::geometry {

// What a model read may take before it is stopped.
struct ModelReadLimits {
    // The most time a read may take; a file is given about 5 s plus 1 s per 10 MB of it,
    // up to this.
    double seconds = 120.0;
    // Address space of the reading process; not applied in builds with the address or thread
    // sanitizer, whose shadow memory needs far more.
    unsigned long long bytes = 8ull << 30;
};

// The time a read of a file of that size is given, at most capSeconds.
double modelReadSeconds(unsigned long long fileBytes, double capSeconds);

// The limits model reads take unless they are given others.
ModelReadLimits& defaultModelReadLimits();

// Reads a model file through the import library in a child process, so that whatever the
// library does with a malformed file (crash, abort, endless loop, runaway memory) ends that
// process and not this one. Gives false with one line naming the file and what went wrong.
bool readModelIsolated(const std::string& path, ModelDescription& model, std::string& error,
                       const ModelReadLimits& limits = defaultModelReadLimits());

// The extensions the import library reads, as modelFileExtensions gives them, asked of the
// library in a child process once; empty when that fails.
const std::string& modelExtensions();

}  // namespace host::geometry

#endif
