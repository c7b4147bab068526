#include <host/modelFiles.h>

#include "geometry/modelImport.h"

namespace host {

bool isModelFile(const std::string& path) { return geometry::isModelFormat(path); }

}  // namespace host
