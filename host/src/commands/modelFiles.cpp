#include <host/modelFiles.h>

#include "geometry/isolatedModelRead.h"
#include "geometry/modelImport.h"

namespace host {

bool isModelFile(const std::string& path) { return geometry::isModelFormat(path); }

void setModelReadTimeLimit(double seconds) {
    geometry::defaultModelReadLimits().seconds = seconds;
}

}  // namespace host
