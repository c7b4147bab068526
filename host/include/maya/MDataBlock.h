#ifndef INKLINE_HOST_MAYA_MDATABLOCK_H
#define INKLINE_HOST_MAYA_MDATABLOCK_H

#include <maya/MArrayDataHandle.h>
#include <maya/MDGContext.h>
#include <maya/MDataHandle.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

namespace host {
class DataBlockState;
struct DataBlockAccess;
}  // namespace host

INKLINE_API_NAMESPACE_OPEN

// The data of one node during its compute: inputs are evaluated on request, outputs are
// written and marked clean.
class OPENMAYA_EXPORT MDataBlock {
public:
    MDataHandle inputValue(const MPlug& plug, MStatus* ReturnStatus = nullptr);
    MDataHandle inputValue(const MObject& attribute, MStatus* ReturnStatus = nullptr);
    MDataHandle outputValue(const MPlug& plug, MStatus* ReturnStatus = nullptr);
    MDataHandle outputValue(const MObject& attribute, MStatus* ReturnStatus = nullptr);
    MArrayDataHandle inputArrayValue(const MPlug& plug, MStatus* ReturnStatus = nullptr);
    MArrayDataHandle inputArrayValue(const MObject& attribute, MStatus* ReturnStatus = nullptr);
    MArrayDataHandle outputArrayValue(const MPlug& plug, MStatus* ReturnStatus = nullptr);
    MArrayDataHandle outputArrayValue(const MObject& attribute, MStatus* ReturnStatus = nullptr);
    // Comes after the writes through the output handle, since a handle's value is stored back when
    // it is cleaned.
    MStatus setClean(const MPlug& plug);
    MStatus setClean(const MObject& attribute);
    bool isClean(const MPlug& plug);
    bool isClean(const MObject& attribute);
    MDGContext context(MStatus* ReturnStatus = nullptr);

private:
    // Private, so plug-in code cannot build a block from a state; host code does so through the
    // DataBlockAccess friend.
    explicit MDataBlock(host::DataBlockState* state) : state_(state) {}
    // Not owned: the class declares no destructor to free it, so the state must outlive the block
    // and its copies.
    host::DataBlockState* state_;
    friend struct host::DataBlockAccess;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
