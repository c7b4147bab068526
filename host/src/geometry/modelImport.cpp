#include "geometry/modelImport.h"

#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace host::geometry {

namespace {

// A float position's exact bits, for joining equal points.
struct PositionKey {
    std::uint32_t bits[3];
    bool operator==(const PositionKey& other) const {
        return std::memcmp(bits, other.bits, sizeof bits) == 0;
    }
};

struct PositionKeyHash {
    std::size_t operator()(const PositionKey& key) const {
        std::size_t hash = 1469598103934665603ull;
        for (const std::uint32_t b : key.bits) hash = (hash ^ b) * 1099511628211ull;
        return hash;
    }
};

PositionKey keyOf(const aiVector3D& p) {
    // Equal zeros of either sign are one position.
    const float values[3] = {p.x == 0.0f ? 0.0f : p.x, p.y == 0.0f ? 0.0f : p.y,
                             p.z == 0.0f ? 0.0f : p.z};
    PositionKey key;
    std::memcpy(key.bits, values, sizeof key.bits);
    return key;
}

// The importer's column-vector matrix in the host's row-vector form.
Matrix4 toMatrix(const aiMatrix4x4& m) {
    const float* rows[4] = {m[0], m[1], m[2], m[3]};
    Matrix4 result;
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) result.m[c][r] = rows[r][c];
    }
    return result;
}

std::string oneLine(std::string text) {
    for (char& c : text) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
}

// The mesh of one importer mesh in world space, or nothing when it has no polygon.
std::optional<Mesh> convertMesh(const aiMesh& source, const Matrix4& world, std::string& error) {
    std::unordered_map<PositionKey, int, PositionKeyHash> joined;
    std::vector<int> vertexOf(source.mNumVertices);
    std::vector<Vec3> points;
    for (unsigned i = 0; i < source.mNumVertices; ++i) {
        const aiVector3D& p = source.mVertices[i];
        const auto [entry, added] = joined.emplace(keyOf(p), static_cast<int>(points.size()));
        if (added) points.push_back(world.transformPoint({p.x, p.y, p.z}));
        vertexOf[i] = entry->second;
    }
    std::vector<int> counts;
    std::vector<int> ids;
    for (unsigned f = 0; f < source.mNumFaces; ++f) {
        const aiFace& face = source.mFaces[f];
        if (face.mNumIndices < 3) continue;
        counts.push_back(static_cast<int>(face.mNumIndices));
        for (unsigned k = 0; k < face.mNumIndices; ++k) {
            const unsigned index = face.mIndices[k];
            ids.push_back(index < source.mNumVertices ? vertexOf[index] : -1);
        }
    }
    if (counts.empty()) return std::nullopt;
    return Mesh::fromPolygons(std::move(points), counts, ids, error);
}

}  // namespace

std::optional<std::vector<ImportedMesh>> importModel(const std::string& path, std::string& error) {
    Assimp::Importer importer;
    // No triangulation and no normal generation: the polygons stay as the file has them.
    const aiScene* scene = importer.ReadFile(path, aiProcess_ValidateDataStructure);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        error = path + ": cannot read model: " + oneLine(importer.GetErrorString());
        return std::nullopt;
    }

    std::vector<ImportedMesh> result;
    struct Pending {
        const aiNode* node;
        aiMatrix4x4 parentWorld;
    };
    std::vector<Pending> stack{{scene->mRootNode, aiMatrix4x4()}};
    while (!stack.empty()) {
        const Pending current = stack.back();
        stack.pop_back();
        const aiMatrix4x4 world = current.parentWorld * current.node->mTransformation;
        const Matrix4 worldMatrix = toMatrix(world);
        for (unsigned i = 0; i < current.node->mNumMeshes; ++i) {
            const unsigned index = current.node->mMeshes[i];
            if (index >= scene->mNumMeshes) continue;
            const aiMesh& source = *scene->mMeshes[index];
            std::string problem;
            auto mesh = convertMesh(source, worldMatrix, problem);
            if (!mesh) {
                if (problem.empty()) continue;
                error = path + ": mesh " + std::to_string(index) + ": " + problem;
                return std::nullopt;
            }
            std::string name = current.node->mName.C_Str();
            if (source.mName.length > 0) name += std::string("/") + source.mName.C_Str();
            result.push_back({std::move(name), std::move(*mesh), worldMatrix});
        }
        // Children are pushed last first so that they come out in file order.
        for (unsigned c = current.node->mNumChildren; c-- > 0;) {
            stack.push_back({current.node->mChildren[c], world});
        }
    }
    if (result.empty()) {
        error = path + ": the model holds no polygons";
        return std::nullopt;
    }
    return result;
}

}  // namespace host::geometry
