/*
 * Holds plugs by value in a vector, so changing an element means removing it and inserting
 * another.
 */
#ifndef INKLINE_HOST_MAYA_MPLUGARRAY_H
#define INKLINE_HOST_MAYA_MPLUGARRAY_H

#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <vector>

INKLINE_API_NAMESPACE_OPEN

// An array of plugs.
class OPENMAYA_EXPORT MPlugArray {
public:
    MPlugArray();
#if MAYA_API_VERSION >= 20220000
    MPlugArray(unsigned int initialSize, const MPlug& initialValue = MPlug());
#endif

    // Returns a copy: selectAncestorLogicalIndex() on the result leaves the stored plug as it was,
    // though setValue() still addresses the node.
    MPlug operator[](unsigned int index) const;
    unsigned int length() const;
    MStatus append(const MPlug& element);
    MStatus insert(const MPlug& element, unsigned int index);
    MStatus remove(unsigned int index);
    MStatus setLength(unsigned int length);
    MStatus clear();

private:
    std::vector<MPlug> plugs_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
