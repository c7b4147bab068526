/*
 * Implements components as sorted runs of element ids, and the packing of many polygon faces into
 * shared arrays. Additions to a component pass through merge, which keeps the runs disjoint and
 * count_ in step, and the readers rely on that order. PackedFaces appends whole batches and copies
 * single faces back out, using firstRefs to find where a face's corners begin.
 */
#include "shapes/shapeData.h"

#include <algorithm>

namespace host {

// Pools old and new runs, sorts them and joins those that overlap or touch. Runs 1-3 and 7-7 with
// 4 and 5 added become 1-5 and 7-7, a count of 6. Duplicate ids vanish in the same way.
void Component::merge(std::vector<std::pair<int, int>> more) {
    more.insert(more.end(), runs_.begin(), runs_.end());
    std::sort(more.begin(), more.end());
    runs_.clear();
    count_ = 0;
    for (const auto& run : more) {
        // long long: a run may end at the largest int.
        if (!runs_.empty() && static_cast<long long>(run.first) <= runs_.back().second + 1LL) {
            runs_.back().second = std::max(runs_.back().second, run.second);
            continue;
        }
        runs_.push_back(run);
    }
    for (const auto& [first, last] : runs_) count_ += static_cast<size_t>(last - first) + 1;
}

void Component::add(const std::vector<int>& ids) {
    std::vector<std::pair<int, int>> more;
    more.reserve(ids.size());
    for (int id : ids) more.emplace_back(id, id);
    merge(std::move(more));
}

void Component::addRange(int first, int last) { merge({{first, last}}); }

void Component::assign(const std::vector<int>& ids) {
    runs_.clear();
    count_ = 0;
    add(ids);
}

// Skips whole runs by length. With runs 1-5 and 7-7, position 5 passes the first run's five ids
// and gives 7; position 6 is past the end and gives -1.
int Component::at(size_t position) const {
    for (const auto& [first, last] : runs_) {
        const size_t length = static_cast<size_t>(last - first) + 1;
        if (position < length) return first + static_cast<int>(position);
        position -= length;
    }
    return -1;
}

std::vector<int> Component::ids() const {
    std::vector<int> result;
    result.reserve(count_);
    for (const auto& [first, last] : runs_)
        for (long long id = first; id <= last; ++id) result.push_back(static_cast<int>(id));
    return result;
}

std::vector<int> Component::elementsWithin(int count) const {
    std::vector<int> result;
    if (complete) {
        result.resize(static_cast<size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i) result[static_cast<size_t>(i)] = i;
        return result;
    }
    // Clips runs to 0..count-1: runs -2..1 and 6..9 with count 8 give 0, 1, 6, 7. The long long
    // counter can step past a run that ends at the largest int.
    for (const auto& [first, last] : runs_)
        for (long long id = std::max(first, 0); id <= last && id < count; ++id)
            result.push_back(static_cast<int>(id));
    return result;
}

void PackedFaces::fill(size_t position, PlugData& element) const {
    auto face = std::make_shared<PolyFacesData>();
    const int count = faces.faceCounts[position];
    // firstRefs holds each face's start in edgeRefs: counts 4 and 3 give starts 0 and 4, so face 1
    // takes refs 4 to 6. uvIds runs parallel and shares those offsets.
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
    size_t start = faces.edgeRefs.size();
    for (int count : more.faceCounts) {
        firstRefs.push_back(start);
        start += static_cast<size_t>(count);
    }
    faces.faceCounts.insert(faces.faceCounts.end(), more.faceCounts.begin(), more.faceCounts.end());
    // Must run before edgeRefs grows, because it pads the uv ids to the old corner count.
    appendUvIds(faces, more);
    faces.edgeRefs.insert(faces.edgeRefs.end(), more.edgeRefs.begin(), more.edgeRefs.end());
}

void appendUvIds(PolyFacesData& to, const PolyFacesData& more) {
    // With no uvs on either side the list stays empty, which fill reads as a face without uvs.
    if (more.uvIds.empty() && to.uvIds.empty()) return;
    // Faces without uvs on either side take -1 for each corner.
    to.uvIds.resize(to.edgeRefs.size(), -1);
    if (more.uvIds.empty())
        to.uvIds.insert(to.uvIds.end(), more.edgeRefs.size(), -1);
    else
        to.uvIds.insert(to.uvIds.end(), more.uvIds.begin(), more.uvIds.end());
}

}  // namespace host
