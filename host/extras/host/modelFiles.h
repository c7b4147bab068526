#ifndef INKLINE_HOST_EXTRAS_MODELFILES_H
#define INKLINE_HOST_EXTRAS_MODELFILES_H

#include <string>
#include <vector>

namespace host {

// Whether "file -import" reads the file as a model: its extension (in any case) is one the
// model import library reads (OBJ, PLY, STL, glTF, Collada, FBX, 3DS, ...).
bool isModelFile(const std::string& path);

// Imports a model file into the current scene as "file -import" does, one transform and mesh
// per mesh of the file. Gives the transforms' names, or false with the importer's one-line
// reason naming the file in error.
bool importModel(const std::string& path, std::vector<std::string>& transforms,
                 std::string& error);

// How long reading one model may take before it is stopped as failed (120 s unless set): a
// malformed file can keep the import library busy for ever.
void setModelReadTimeLimit(double seconds);

}  // namespace host

#endif
