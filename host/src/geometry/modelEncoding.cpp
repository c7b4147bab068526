/*
 * Packs a model description into one byte string and unpacks it again. Both directions walk the
 * fields in the same order and nothing in the bytes names a field, so a change to one side needs
 * the same change to the other. Values are raw copies of memory, which ties the bytes to the byte
 * order and type layout of the program that wrote them. Strings and lists carry their length in
 * front, which the reading side tests against what is left.
 */
#include "geometry/modelDescription.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace host::geometry {

namespace {

class Writer {
public:
    template <typename T>
    void value(const T& v) {
        static_assert(std::is_trivially_copyable<T>::value, "plain values only");
        bytes.append(reinterpret_cast<const char*>(&v), sizeof v);
    }
    void text(const std::string& s) {
        // Widened to 64 bits so that the prefix does not depend on the size of size_t; "ab" takes
        // 8 + 2 bytes.
        value<std::uint64_t>(s.size());
        bytes += s;
    }
    template <typename T>
    void list(const std::vector<T>& items) {
        value<std::uint64_t>(items.size());
        for (const T& item : items) value(item);
    }
    std::string bytes;
};

class Reader {
public:
    explicit Reader(const std::string& bytes) : bytes_(bytes) {}

    template <typename T>
    bool value(T& v) {
        // position_ never passes the end, so the subtraction cannot wrap. With 3 bytes left, a
        // 4-byte float is refused and nothing moves.
        if (bytes_.size() - position_ < sizeof v) return false;
        std::memcpy(&v, bytes_.data() + position_, sizeof v);
        position_ += sizeof v;
        return true;
    }
    bool text(std::string& s) {
        std::uint64_t size = 0;
        if (!value(size) || size > bytes_.size() - position_) return false;
        s.assign(bytes_, position_, size);
        position_ += size;
        return true;
    }
    template <typename T>
    bool list(std::vector<T>& items) {
        // The test below divides because multiplying size by sizeof(T) could overflow: with 40
        // bytes left, 10 four-byte ints pass and 11 do not.
        std::uint64_t size = 0;
        // A count the remaining bytes cannot hold is a broken message, not an allocation.
        if (!value(size) || size > (bytes_.size() - position_) / sizeof(T)) return false;
        items.resize(size);
        for (T& item : items)
            if (!value(item)) return false;
        return true;
    }
    bool atEnd() const { return position_ == bytes_.size(); }

private:
    const std::string& bytes_;
    size_t position_ = 0;
};

}  // namespace

std::string encodeModel(const ModelDescription& model) {
    Writer out;
    out.value<std::uint64_t>(model.materials.size());
    for (const ModelMaterial& material : model.materials) {
        out.text(material.name);
        for (const float c : material.diffuse) out.value(c);
        out.value<std::uint8_t>(material.isDefault);
    }
    out.value<std::uint64_t>(model.pieces.size());
    for (const ModelPiece& piece : model.pieces) {
        out.text(piece.name);
        out.value(piece.worldMatrix);
        out.list(piece.points);
        out.list(piece.faceCounts);
        out.list(piece.faceVertices);
        out.list(piece.faceMaterials);
        out.list(piece.hardEdges);
    }
    return out.bytes;
}

bool decodeModel(const std::string& bytes, ModelDescription& model) {
    Reader in(bytes);
    model = ModelDescription();
    std::uint64_t materials = 0;
    // A material takes more than one byte, so a count above the whole length cannot be true.
    if (!in.value(materials) || materials > bytes.size()) return false;
    model.materials.resize(materials);
    for (ModelMaterial& material : model.materials) {
        // Read as a byte and compared with 0, since not every byte value is a valid bool.
        std::uint8_t isDefault = 0;
        if (!in.text(material.name)) return false;
        for (float& c : material.diffuse)
            if (!in.value(c)) return false;
        if (!in.value(isDefault)) return false;
        material.isDefault = isDefault != 0;
    }
    std::uint64_t pieces = 0;
    if (!in.value(pieces) || pieces > bytes.size()) return false;
    model.pieces.resize(pieces);
    for (ModelPiece& piece : model.pieces)
        if (!in.text(piece.name) || !in.value(piece.worldMatrix) || !in.list(piece.points) ||
            !in.list(piece.faceCounts) || !in.list(piece.faceVertices) ||
            !in.list(piece.faceMaterials) || !in.list(piece.hardEdges))
            return false;
    // Leftover bytes are a failure too. Whenever the result is false, the model may be partly
    // filled.
    return in.atEnd();
}

}  // namespace host::geometry
