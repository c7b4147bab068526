/*
 * Reads a model file with Assimp and turns its node tree into flat pieces, one for each node that
 * places usable faces. The tree is walked with an explicit stack that carries each parent's world
 * matrix down; one builder per node merges its meshes, joining equal points and noticing edges
 * where the normals of adjoining faces differ. Materials are gathered before the walk because
 * faces refer to them by index. The importer owns the scene it returns, so what is kept is copied
 * into the model before the function ends.
 */
#include "geometry/modelDescription.h"

#include <assimp/material.h>
#include <assimp/postprocess.h>
#include <assimp/scene.h>
#include <assimp/Importer.hpp>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace host::geometry {

namespace {

// Corner normals closer than this (the cosine of about 0.8 degrees) are the same normal: files
// round what they store.
constexpr double kSameNormal = 0.9999;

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

// Copies the coordinates bit for bit after folding -0.0 into 0.0, which compare equal but differ
// in their sign bit. No tolerance is applied: points that differ in the last bit stay apart.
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
        // Transposes, so a translation in the last column, rows[0..2][3], lands in the last row,
        // m[3][0..2].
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

Vec3 unit(const aiVector3D& n) {
    const double length = std::sqrt(double(n.x) * n.x + double(n.y) * n.y + double(n.z) * n.z);
    // The negated test also catches a NaN length. A zero, infinite or NaN length yields a default
    // Vec3 instead of a division by it.
    if (!(length > 0.0) || !std::isfinite(length)) return {};
    return {n.x / length, n.y / length, n.z / length};
}

bool sameNormal(const Vec3& a, const Vec3& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z >= kSameNormal;
}

// Collects one node's meshes into a piece: points joined by position across them, faces of at
// least three corners, and for each edge the corner normals its faces give at its ends.
class PieceBuilder {
public:
    explicit PieceBuilder(const Matrix4& world) { piece_.worldMatrix = world; }

    // Adds one mesh of the node. joined_ and edges_ live on between calls, so a second mesh reuses
    // the points of the first where positions match, and an edge the two share is compared across
    // them.
    void add(const aiMesh& mesh, int material) {
        std::vector<int> pointOf(mesh.mNumVertices);
        for (unsigned i = 0; i < mesh.mNumVertices; ++i) {
            const aiVector3D& p = mesh.mVertices[i];
            // The current size is the id a new point would get; for a known position emplace
            // ignores it and hands back the earlier entry. The key is the untransformed position,
            // so the matrix is applied once per distinct point.
            const auto [entry, added] =
                joined_.emplace(keyOf(p), static_cast<int>(piece_.points.size()));
            if (added) piece_.points.push_back(piece_.worldMatrix.transformPoint({p.x, p.y, p.z}));
            pointOf[i] = entry->second;
        }
        for (unsigned f = 0; f < mesh.mNumFaces; ++f) {
            const aiFace& face = mesh.mFaces[f];
            if (face.mNumIndices < 3) continue;
            const unsigned corners = face.mNumIndices;
            std::vector<int> ids(corners);
            std::vector<Vec3> normals(corners);
            bool valid = true;
            for (unsigned k = 0; k < corners; ++k) {
                const unsigned index = face.mIndices[k];
                valid = valid && index < mesh.mNumVertices;
                if (!valid) break;
                ids[k] = pointOf[index];
                if (mesh.mNormals) normals[k] = unit(mesh.mNormals[index]);
            }
            // Nothing has been appended yet, so a face with a bad index drops out whole and the
            // face lists stay in step.
            if (!valid) continue;
            piece_.faceCounts.push_back(static_cast<int>(corners));
            piece_.faceVertices.insert(piece_.faceVertices.end(), ids.begin(), ids.end());
            piece_.faceMaterials.push_back(material);
            if (!mesh.mNormals) continue;
            for (unsigned k = 0; k < corners; ++k) {
                const unsigned next = (k + 1) % corners;
                noteEdgeSide(ids[k], ids[next], normals[k], normals[next]);
            }
        }
    }

    ModelPiece finish(std::string name) {
        piece_.name = std::move(name);
        // Moves the piece out, so the builder is spent after this call.
        return std::move(piece_);
    }

    bool empty() const { return piece_.faceCounts.empty(); }

private:
    struct EdgeSide {
        int from, to;  // points, as the first face walks the edge
        Vec3 fromNormal, toNormal;
        bool hard = false;
    };

    // An edge is hard once two of its faces disagree about the normal at either end.
    void noteEdgeSide(int a, int b, const Vec3& normalA, const Vec3& normalB) {
        // Two neighbouring corners joined into one point leave no edge between them.
        if (a == b) return;
        // The lower id goes in the high half, so 3 to 7 and 7 to 3 share a key.
        const std::uint64_t key = a < b ? (std::uint64_t(a) << 32 | std::uint32_t(b))
                                        : (std::uint64_t(b) << 32 | std::uint32_t(a));
        auto [found, added] = edges_.emplace(key, EdgeSide{a, b, normalA, normalB});
        if (added) return;
        EdgeSide& side = found->second;
        if (side.hard) return;
        // The stored side keeps the direction of the first face. If that walked 3 to 7 and this
        // one walks 7 to 3, a is 7 and its normal to compare with is toNormal.
        const Vec3& atA = side.from == a ? side.fromNormal : side.toNormal;
        const Vec3& atB = side.from == a ? side.toNormal : side.fromNormal;
        if (sameNormal(atA, normalA) && sameNormal(atB, normalB)) return;
        // Marked so that a further face on this edge does not list it again.
        side.hard = true;
        piece_.hardEdges.insert(piece_.hardEdges.end(), {std::min(a, b), std::max(a, b)});
    }

    ModelPiece piece_;
    std::unordered_map<PositionKey, int, PositionKeyHash> joined_;
    std::unordered_map<std::uint64_t, EdgeSide> edges_;
};

ModelMaterial materialOf(const aiMaterial& source) {
    ModelMaterial material;
    aiString name;
    if (source.Get(AI_MATKEY_NAME, name) == aiReturn_SUCCESS) material.name = name.C_Str();
    material.isDefault = material.name == AI_DEFAULT_MATERIAL_NAME;
    aiColor3D diffuse;
    if (source.Get(AI_MATKEY_COLOR_DIFFUSE, diffuse) == aiReturn_SUCCESS) {
        material.diffuse[0] = diffuse.r;
        material.diffuse[1] = diffuse.g;
        material.diffuse[2] = diffuse.b;
    }
    return material;
}

}  // namespace

std::string modelFileExtensions() {
    std::string extensions;
    Assimp::Importer().GetExtensionList(extensions);
    return extensions;
}

bool readModelFile(const std::string& path, ModelDescription& model, std::string& error) {
    Assimp::Importer importer;
    // No triangulation and no normal generation: the polygons and normals stay as the file
    // has them.
    const aiScene* scene = importer.ReadFile(path, aiProcess_ValidateDataStructure);
    if (!scene || (scene->mFlags & AI_SCENE_FLAGS_INCOMPLETE) || !scene->mRootNode) {
        error = path + ": cannot read model: " + oneLine(importer.GetErrorString());
        return false;
    }
    // Reset only after a successful read, so a failure leaves the caller's model untouched.
    model = ModelDescription();
    for (unsigned m = 0; m < scene->mNumMaterials; ++m)
        model.materials.push_back(materialOf(*scene->mMaterials[m]));
    // Makes sure index 0 exists, which a mesh with an out-of-range material index falls back to
    // below.
    if (model.materials.empty()) {
        ModelMaterial fallback;
        fallback.isDefault = true;
        model.materials.push_back(fallback);
    }

    struct Pending {
        const aiNode* node;
        aiMatrix4x4 parentWorld;
    };
    std::vector<Pending> stack{{scene->mRootNode, aiMatrix4x4()}};
    while (!stack.empty()) {
        // A copy, because pop_back destroys the entry and the pushes below may move the stack's
        // storage.
        const Pending current = stack.back();
        stack.pop_back();
        const aiNode& node = *current.node;
        // With column vectors the right-hand factor applies first: the node's own transform, then
        // its parents'.
        const aiMatrix4x4 world = current.parentWorld * node.mTransformation;
        PieceBuilder builder(toMatrix(world));
        std::string name = node.mName.C_Str();
        for (unsigned i = 0; i < node.mNumMeshes; ++i) {
            const unsigned index = node.mMeshes[i];
            if (index >= scene->mNumMeshes) continue;
            const aiMesh& mesh = *scene->mMeshes[index];
            const unsigned material =
                mesh.mMaterialIndex < model.materials.size() ? mesh.mMaterialIndex : 0;
            builder.add(mesh, static_cast<int>(material));
            if (node.mNumMeshes == 1 && mesh.mName.length > 0)
                name += std::string("/") + mesh.mName.C_Str();
        }
        // A node without usable faces gives no piece, but its children still inherit its matrix.
        if (!builder.empty()) model.pieces.push_back(builder.finish(std::move(name)));
        // Children are pushed last first so that they come out in file order.
        for (unsigned c = node.mNumChildren; c-- > 0;) stack.push_back({node.mChildren[c], world});
    }
    return true;
}

}  // namespace host::geometry
