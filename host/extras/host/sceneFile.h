#ifndef INKLINE_HOST_EXTRAS_SCENEFILE_H
#define INKLINE_HOST_EXTRAS_SCENEFILE_H

#include <string>
#include <vector>

namespace host {

// Reads a scene file (.ma) into a new scene, as the host opens one: every statement runs, and a
// failing one is reported as "file:line: ..." (through the host's error display) without
// stopping the read. Nodes of types the host does not model are kept as unknown nodes, named in
// the closing summary (see SceneReadSummary). Gives true when no statement failed; otherwise
// false, with every error line, one per line, in error (when given).
bool openScene(const std::string& path, std::string* error = nullptr);

// Reads a scene file into the current scene, as "file -import" does; otherwise as openScene.
bool importScene(const std::string& path, std::string* error = nullptr);

// Further folders referenced scene files are looked for in. A reference is read from the path
// as written; else from the referencing scene's folder, the project folder of the scene opened
// (the nearest folder above it with a "workspace.mel") and these folders, each with the
// written path (when relative, or from its "scenes" folder on) and with its file name alone.
void setSceneSearchPath(std::vector<std::string> folders);

// A node type a scene file names that the host does not model.
struct UnmodelledType {
    std::string name;
    int nodeCount = 0;           // nodes of the type the file made
    bool inMeshHistory = false;  // meshes after its nodes keep the geometry from before them
    bool changesPicture = false;  // its nodes can change the rendered picture
};

// What the last scene read left out. Reading ends with one summary of it instead of a line
// per gap: a warning naming the types that can change the picture and the referenced files not
// read, and, in verbose mode, an information line with the rest.
struct SceneReadSummary {
    std::vector<UnmodelledType> unmodelledTypes;     // by name
    std::vector<std::string> unmodelledAttributes;  // "camera.ai_translator", kept as data
    std::vector<std::string> otherGaps;             // data types, default nodes, commands
    std::vector<std::string> missingReferences;     // referenced files not found or not read
};

const SceneReadSummary& lastSceneReadSummary();

// Verbose mode for reading (off by default).
void setSceneReadVerbose(bool verbose);
bool sceneReadVerbose();

// Strict mode for reading (off by default): every mesh is built as the scene is read, and
// every error shown meanwhile (a mesh's topology errors too, not only the file's failed
// commands) counts as an error of the read.
void setSceneReadStrict(bool strict);
bool sceneReadStrict();

}  // namespace host

#endif
