#ifndef INKLINE_HOST_MAYA_MARRAYDATAHANDLE_H
#define INKLINE_HOST_MAYA_MARRAYDATAHANDLE_H

#include <maya/MDataHandle.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

namespace host {
struct HandleSlot;
struct DataHandleAccess;
}  // namespace host

INKLINE_API_NAMESPACE_OPEN

// A handle on an array attribute in a node's data block: walks its elements.
class OPENMAYA_EXPORT MArrayDataHandle {
public:
    MArrayDataHandle(const MDataHandle& in, MStatus* ReturnStatus = nullptr);

    MDataHandle inputValue(MStatus* ReturnStatus = nullptr);
    MDataHandle outputValue(MStatus* ReturnStatus = nullptr);
    MStatus next();
    unsigned int elementCount(MStatus* ReturnStatus = nullptr);
    unsigned int elementIndex(MStatus* ReturnStatus = nullptr);
    MStatus jumpToElement(unsigned int index);
    MStatus jumpToArrayElement(unsigned int position);
    MStatus setClean();

private:
    host::HandleSlot* slot_ = nullptr;
    unsigned int position_ = 0;  // physical position among the existing elements
    friend struct host::DataHandleAccess;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
