/*
 * Forwards the host's model-file functions to the importer and the command code.
 */
#include <host/modelFiles.h>

#include "commands/meshNodes.h"
#include "geometry/isolatedModelRead.h"
#include "geometry/modelImport.h"

namespace host {

bool isModelFile(const std::string& path) { return geometry::isModelFormat(path); }

bool importModel(const std::string& path, std::vector<std::string>& transforms,
                 std::string& error) {
    return commands::importModelFile(path, transforms, error);
}

// Changes the shared default limits, so the new time stays in force after this call.
void setModelReadTimeLimit(double seconds) {
    geometry::defaultModelReadLimits().seconds = seconds;
}

}  // namespace host
