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

// A handle on one value in a node's data block, as compute reads and writes it.
class OPENMAYA_EXPORT MDataHandle {
public:
    MDataHandle();

    bool isNumeric() const;
    bool isGeneric(bool& isNumeric, bool& isNull) const;
    MObject attribute();

    bool& asBool() const;
    char& asChar();
    short& asShort();
    int& asInt() const;
    float& asFloat() const;
    double& asDouble();
    MFloatVector& asFloatVector() const;
    MVector& asVector();
    float2& asFloat2() const;
    float3& asFloat3();
    double3& asDouble3();
    MString& asString();
    MMatrix& asMatrix();
    MObject data();
    MObject asMesh();
    MObject asNurbsCurve();
    MObject asNurbsSurface();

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
    void set2Float(float x, float y);
    void set3Float(float x, float y, float z);
    void set3Double(double x, double y, double z);

    void setClean();
    MDataHandle child(const MObject& attribute);

private:
    // The value the handle works on, held by the data block of the running compute; the
    // as-accessors return references into it and the block stores it back when it is cleaned.
    host::HandleSlot* slot_ = nullptr;
    friend struct host::DataHandleAccess;
};

#endif
