/*
 * Maintains sorted component id sets and packs polygon faces into flat arrays. PackedFaces::append
 * extends those arrays and records where each face starts, and fill uses these offsets to cut one
 * face out again. Uv ids are either absent altogether or parallel to the edge references, which
 * appendUvIds preserves when two runs are joined.
 */
#include "shapes/shapeData.h"

#include <algorithm>

namespace host {

void Component::add(const std::vector<int>& ids) {
    // Adding {5, 1} to {2, 5} gives {1, 2, 5, 5} after sorting and {1, 2, 5} after unique, which
    // drops only neighbouring repeats and so needs the sort first.
    elements.insert(elements.end(), ids.begin(), ids.end());
    std::sort(elements.begin(), elements.end());
    elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
}

std::vector<int> Component::elementsWithin(int count) const {
    std::vector<int> result;
    if (complete) {
        // A negative count gives an empty result instead of a huge size.
        result.resize(static_cast<size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i) result[static_cast<size_t>(i)] = i;
        return result;
    }
    for (int id : elements)
        if (id >= 0 && id < count) result.push_back(id);
    return result;
}

// position must be below count(). With face counts {4, 3} the starts are {0, 4}, so position 1
// copies references 4 to 6.
void PackedFaces::fill(size_t position, PlugData& element) const {
    auto face = std::make_shared<PolyFacesData>();
    const int count = faces.faceCounts[position];
    const auto refs = faces.edgeRefs.begin() + static_cast<std::ptrdiff_t>(firstRefs[position]);
    face->faceCounts.push_back(count);
    face->edgeRefs.assign(refs, refs + count);
    if (!faces.uvIds.empty()) {
        const auto uvs = faces.uvIds.begin() + static_cast<std::ptrdiff_t>(firstRefs[position]);
        face->uvIds.assign(uvs, uvs + count);
    }
    element.data = std::move(face);
}

void PackedFaces::append(const PolyFacesData& more) {
    // Read before the new references are inserted, so the starts index the joined array.
    size_t start = faces.edgeRefs.size();
    for (int count : more.faceCounts) {
        firstRefs.push_back(start);
        start += static_cast<size_t>(count);
    }
    faces.faceCounts.insert(faces.faceCounts.end(), more.faceCounts.begin(), more.faceCounts.end());
    // Must precede the edgeRefs insert, since the padding is sized by the old reference count.
    appendUvIds(faces, more);
    faces.edgeRefs.insert(faces.edgeRefs.end(), more.edgeRefs.begin(), more.edgeRefs.end());
}

void appendUvIds(PolyFacesData& to, const PolyFacesData& more) {
    if (more.uvIds.empty() && to.uvIds.empty()) return;
    // Faces without uvs on either side take -1 for each corner.
    to.uvIds.resize(to.edgeRefs.size(), -1);
    // If to has 4 references without uvs and more brings 7 8 9, the result is four -1 entries
    // followed by 7 8 9.
    if (more.uvIds.empty())
        to.uvIds.insert(to.uvIds.end(), more.edgeRefs.size(), -1);
    else
        to.uvIds.insert(to.uvIds.end(), more.uvIds.begin(), more.uvIds.end());
}

}  // namespace host
