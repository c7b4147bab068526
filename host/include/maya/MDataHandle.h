#ifndef INKLINE_HOST_MAYA_MDATAHANDLE_H
#define INKLINE_HOST_MAYA_MDATAHANDLE_H

#include <maya/MFloatVector.h>
#include <maya/MMatrix.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>
#include <maya/MVector.h>

namespace host {
struct HandleSlot;
struct DataHandleAccess;
}  // namespace host

INKLINE_API_NAMESPACE_OPEN

// A handle on one value in a node's data block, as compute reads and writes it.
class OPENMAYA_EXPORT MDataHandle {
public:
    MDataHandle();

    bool isNumeric() const;
#if MAYA_API_VERSION >= 20220000
    bool isGeneric(bool& isNumeric, bool& isNull) const;
    MObject attribute();
#endif

    bool& asBool() const;
    char& asChar() const;
    short& asShort() const;
    int& asInt() const;
    float& asFloat() const;
    double& asDouble() const;
    MFloatVector& asFloatVector() const;
    MVector& asVector() const;
    float2& asFloat2() const;
    float3& asFloat3() const;
    double3& asDouble3() const;
    MString& asString() const;
    MMatrix& asMatrix() const;
    MObject data() const;
    MObject asMesh() const;
    MObject asNurbsCurve() const;
    MObject asNurbsSurface() const;

    void set(bool value);
    void set(char value);
    void set(short value);
    void set(int value);
    void set(float value);
    void set(double value);
    void set(const MMatrix& value);
    void set(float x, float y);
    void set(float x, float y, float z);
    void set(double x, double y, double z);
    void set(const MFloatVector& value);
    void set(const MVector& value);
    void set(const MString& value);
    MStatus set(const MObject& data);
#if MAYA_API_VERSION >= 20220000
    void set2Float(float x, float y);
    void set3Float(float x, float y, float z);
    void set3Double(double x, double y, double z);
#endif

    void setClean();
    MDataHandle child(const MObject& attribute);

private:
    // The value the handle works on, held by the data block of the running compute; the
    // as-accessors return references into it and the block stores it back when it is cleaned.
    host::HandleSlot* slot_ = nullptr;
    friend struct host::DataHandleAccess;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
