#ifndef INKLINE_HOST_DG_PACKEDELEMENTS_H
#define INKLINE_HOST_DG_PACKEDELEMENTS_H

#include "core/object.h"
#include "dg/plugData.h"
#include "dg/plugRef.h"

#include <cstddef>
#include <vector>

namespace host {

// A run of consecutive array elements, first, first + 1, ..., kept as one object in the array's
// storage (its `data`) instead of one PlugData each. Scene files set big arrays (a mesh's
// points, edges and faces) in index ranges; an element each would cost tens of times the
// memory and most of the reading time. The run turns into ordinary elements the first time a
// plug reaches into the array, so everything but the readers that know the run sees plain
// elements. An array's storage holds either a run or elements, never both.
class PackedElements : public Object {
public:
    MFn::Type apiType() const override { return MFn::kInvalid; }

    virtual size_t count() const = 0;
    // Fills the element at `position` in the run, set up with its attribute's defaults.
    virtual void fill(size_t position, PlugData& element) const = 0;

    unsigned int first = 0;
};

// Numeric elements (numbers, or compounds of numbers such as float3): the numbers of each
// element one after another, leaves of compounds in order, as stored (clamped and rounded).
class PackedNumbers : public PackedElements {
public:
    size_t count() const override {
        return leavesPerElement ? numbers.size() / leavesPerElement : 0;
    }
    void fill(size_t position, PlugData& element) const override;

    size_t leavesPerElement = 1;
    std::vector<double> numbers;
};

// The run the array storage holds, or null.
const PackedElements* packedElementsOf(const PlugData& array);
// Turns a run held by the array storage into ordinary elements; nothing when it holds none.
void expandPackedElements(PlugData& array, const Attribute& attribute);

// The numeric leaves of each element of an array attribute, in the order values fill them, when
// its elements can be packed as numbers (numbers, enums and compounds of them, nothing below
// them an array); empty otherwise.
std::vector<const Attribute*> packableLeaves(const Attribute& arrayAttribute);

// The storage of an array plug (no element chosen), leaving a run it holds packed; null when
// the plug has no storage.
PlugData* arrayStorage(const PlugRef& arrayPlug);

// Whether the array storage has any element, packed or not, and the highest index among them.
bool lastElementIndex(const PlugData& array, unsigned int& last);

// Appends the numbers of a stored element, leaves of compounds in order.
void collectLeaves(const PlugData& element, std::vector<double>& leaves);

// Calls visit(index, leaves, leafCount) for each element of a numeric array storage in index
// order, packed or not; `leaves` are the element's numbers, leaves of compounds in order.
template <class Visit>
void forEachNumericElement(const PlugData& array, Visit visit) {
    if (const PackedElements* run = packedElementsOf(array)) {
        if (const auto* numbers = dynamic_cast<const PackedNumbers*>(run)) {
            const size_t width = numbers->leavesPerElement;
            for (size_t position = 0; position < numbers->count(); ++position)
                visit(numbers->first + static_cast<unsigned int>(position),
                      numbers->numbers.data() + position * width, width);
        }
        return;
    }
    std::vector<double> leaves;
    for (const auto& [index, element] : array.elements) {
        leaves.clear();
        collectLeaves(element, leaves);
        visit(index, leaves.data(), leaves.size());
    }
}

}  // namespace host

#endif
