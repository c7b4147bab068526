#ifndef INKLINE_HOST_MAYA_MFNBASE_H
#define INKLINE_HOST_MAYA_MFNBASE_H

#include <maya/MFn.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Base of the function sets: holds the object the set is attached to.
class OPENMAYA_EXPORT MFnBase {
public:
#if MAYA_API_VERSION >= 20220000
    MFnBase();
#endif
    virtual ~MFnBase();

    virtual MFn::Type type() const;
    bool hasObj(MFn::Type type) const;
    bool hasObj(const MObject& object) const;
    MObject object(MStatus* ReturnStatus = nullptr) const;
    virtual MStatus setObject(MObject& object);
    virtual MStatus setObject(const MObject& object);

protected:
#if MAYA_API_VERSION < 20220000
    MFnBase();
#else
    // From API 2022 function sets cannot be copied; before, a copy shared what the set holds.
    MFnBase(const MFnBase&) = delete;
    MFnBase& operator=(const MFnBase&) = delete;
#endif
    // Attaches when the object is alive and of the function set's type.
    MStatus attach(const MObject& object);
    MObject object_;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
