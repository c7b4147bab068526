#ifndef INKLINE_HOST_GEOMETRY_MODELDESCRIPTION_H
#define INKLINE_HOST_GEOMETRY_MODELDESCRIPTION_H

#include "geometry/geometryTypes.h"

#include <string>
#include <vector>

namespace host::geometry {

// A model file's material as the importer reports it.
struct ModelMaterial {
    std::string name;
    float diffuse[3] = {0.5f, 0.5f, 0.5f};
    // The importer's stand-in for a file that names no material.
    bool isDefault = false;
};

// The polygons one node of a model file places, as plain lists.
struct ModelPiece {
    std::string name;     // the node's name, then "/" and its mesh's name when it has one mesh
    Matrix4 worldMatrix;  // object to world
    std::vector<Vec3> points;      // world space; points at the same object-space position joined
    std::vector<int> faceCounts;   // corners per face
    std::vector<int> faceVertices;  // the faces' corners, concatenated
    std::vector<int> faceMaterials;  // per face, an index into the model's materials
    // The edges whose faces give a corner at either end different normals, as point pairs
    // (two entries per edge).
    std::vector<int> hardEdges;
};

struct ModelDescription {
    std::vector<ModelPiece> pieces;
    std::vector<ModelMaterial> materials;
};

// Reads a model file through the import library, in this process. Gives false, and one line
// naming the file and the reason in error, when the library cannot read it.
bool readModelFile(const std::string& path, ModelDescription& model, std::string& error);

// The file extensions the import library reads, as it lists them ("*.obj;*.ply;...").
std::string modelFileExtensions();

// The model as bytes, and back; decoding gives false for bytes that are not a whole model.
std::string encodeModel(const ModelDescription& model);
bool decodeModel(const std::string& bytes, ModelDescription& model);

}  // namespace host::geometry

#endif
