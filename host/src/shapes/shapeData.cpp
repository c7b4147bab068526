#include "shapes/shapeData.h"

#include <algorithm>

namespace host {

void Component::add(const std::vector<int>& ids) {
    elements.insert(elements.end(), ids.begin(), ids.end());
    std::sort(elements.begin(), elements.end());
    elements.erase(std::unique(elements.begin(), elements.end()), elements.end());
}

std::vector<int> Component::elementsWithin(int count) const {
    std::vector<int> result;
    if (complete) {
        result.resize(static_cast<size_t>(std::max(count, 0)));
        for (int i = 0; i < count; ++i) result[static_cast<size_t>(i)] = i;
        return result;
    }
    for (int id : elements)
        if (id >= 0 && id < count) result.push_back(id);
    return result;
}

}  // namespace host
