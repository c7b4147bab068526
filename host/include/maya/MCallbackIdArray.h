#ifndef INKLINE_HOST_MAYA_MCALLBACKIDARRAY_H
#define INKLINE_HOST_MAYA_MCALLBACKIDARRAY_H

#include <maya/MMessage.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

#include <vector>

#if MAYA_API_VERSION < 20220000
#error "MCallbackIdArray.h is not part of the API before 2022"
#endif

INKLINE_API_NAMESPACE_OPEN

// An array of message callback ids.
class OPENMAYA_EXPORT MCallbackIdArray {
public:
    MCallbackIdArray();
    MCallbackIdArray(const MCallbackIdArray& other);
    MCallbackIdArray(unsigned int initialSize, MCallbackId initialValue = 0);
    ~MCallbackIdArray();

    MCallbackIdArray& operator=(const MCallbackIdArray& other);

    // An index past the end reads 0 and writes to a scratch element that the array does not
    // keep, as with the host's other arrays.
    MCallbackId operator[](unsigned int index) const;
    MCallbackId& operator[](unsigned int index);
    unsigned int length() const;
    // kFailure for an index past the end.
    MStatus set(MCallbackId element, unsigned int index);
    MStatus append(MCallbackId element);
    // kFailure for an index past the end (inserting at the end appends).
    MStatus insert(MCallbackId element, unsigned int index);
    MStatus remove(unsigned int index);
    // New elements are 0.
    MStatus setLength(unsigned int length);
    MStatus clear();

private:
    std::vector<MCallbackId> ids_;
    MCallbackId scratch_ = 0;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
