#ifndef INKLINE_HOST_EXTRAS_MODELFILES_H
#define INKLINE_HOST_EXTRAS_MODELFILES_H

#include <string>

namespace host {

// Whether "file -import" reads the file as a model: its extension (in any case) is one the
// model import library reads (OBJ, PLY, STL, glTF, Collada, FBX, 3DS, ...).
bool isModelFile(const std::string& path);

// How long reading one model may take before it is stopped as failed (120 s unless set): a
// malformed file can keep the import library busy for ever.
void setModelReadTimeLimit(double seconds);

}  // namespace host

#endif
