#ifndef INKLINE_HOST_CORE_TYPEHIERARCHY_H
#define INKLINE_HOST_CORE_TYPEHIERARCHY_H

#include <maya/MFn.h>

#include <unordered_map>
#include <vector>

namespace host {

// The function-set type tree: which MFn types each type derives from, so that a filter or a
// function set of a base type matches every derived type.
class TypeHierarchy {
public:
    TypeHierarchy();

    // True when type is base or derives from it.
    bool isA(MFn::Type type, MFn::Type base) const;
    // The enumerator's name without the k prefix, "Invalid" for unknown numbers.
    const char* name(MFn::Type type) const;

private:
    void add(MFn::Type type, const char* name, std::vector<MFn::Type> bases);

    struct Entry {
        const char* name;
        std::vector<MFn::Type> bases;
    };
    std::unordered_map<int, Entry> entries_;
};

const TypeHierarchy& typeHierarchy();

}  // namespace host

#endif
