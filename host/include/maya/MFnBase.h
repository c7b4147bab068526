#ifndef INKLINE_HOST_MAYA_MFNBASE_H
#define INKLINE_HOST_MAYA_MFNBASE_H

#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

// Base of the function sets: holds the object the set is attached to.
class OPENMAYA_EXPORT MFnBase {
public:
    MFnBase();
    virtual ~MFnBase();

    virtual MFn::Type type() const;
    bool hasObj(MFn::Type type) const;
    bool hasObj(const MObject& object) const;
    MObject object(MStatus* ReturnStatus = nullptr) const;
    virtual MStatus setObject(MObject& object);
    virtual MStatus setObject(const MObject& object);

protected:
    // Attaches when the object is alive and of the function set's type.
    MStatus attach(const MObject& object);
    MObject object_;
};

#endif
