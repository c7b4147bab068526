#ifndef INKLINE_HOST_MAYA_MFNATTRIBUTE_H
#define INKLINE_HOST_MAYA_MFNATTRIBUTE_H

#include <maya/MFnBase.h>
#include <maya/MObject.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function set for any attribute: names and flags.
class OPENMAYA_EXPORT MFnAttribute : public MFnBase {
public:
    MFnAttribute();
    // The non-const reference does not bind to a temporary in standard C++, so a result such as
    // parent() needs a named MObject first; setObject also has a const overload.
    MFnAttribute(MObject& object, MStatus* ReturnStatus = nullptr);
    ~MFnAttribute() override;

    MFn::Type type() const override;

    MString name(MStatus* ReturnStatus = nullptr) const;
    MString shortName(MStatus* ReturnStatus = nullptr) const;
    MObject parent(MStatus* ReturnStatus = nullptr) const;

    // A bool has no spare value for an error, so pass ReturnStatus where a failed query must be
    // told from a real answer.
    bool isReadable(MStatus* ReturnStatus = nullptr) const;
    bool isWritable(MStatus* ReturnStatus = nullptr) const;
    bool isConnectable(MStatus* ReturnStatus = nullptr) const;
    bool isStorable(MStatus* ReturnStatus = nullptr) const;
    bool isCached(MStatus* ReturnStatus = nullptr) const;
    bool isArray(MStatus* ReturnStatus = nullptr) const;
    bool indexMatters(MStatus* ReturnStatus = nullptr) const;
    bool isKeyable(MStatus* ReturnStatus = nullptr) const;
    bool isChannelBoxFlagSet(MStatus* ReturnStatus = nullptr) const;
    bool isHidden(MStatus* ReturnStatus = nullptr) const;
    bool isUsedAsColor(MStatus* ReturnStatus = nullptr) const;
    bool isDynamic(MStatus* ReturnStatus = nullptr) const;

    MStatus setReadable(bool state);
    MStatus setWritable(bool state);
    MStatus setConnectable(bool state);
    MStatus setStorable(bool state);
    MStatus setCached(bool state);
    MStatus setArray(bool state);
    MStatus setIndexMatters(bool state);
    MStatus setKeyable(bool state);
#if MAYA_API_VERSION >= 20220000
    MStatus setChannelBox(bool state);
#endif
    MStatus setHidden(bool state);
    MStatus setUsedAsColor(bool state);
};

INKLINE_API_NAMESPACE_CLOSE

#endif
