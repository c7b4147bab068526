#ifndef INKLINE_HOST_MAYA_MFNDATA_H
#define INKLINE_HOST_MAYA_MFNDATA_H

#include <maya/MFnBase.h>
#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Base of the data function sets; names the data types of typed attributes.
class OPENMAYA_EXPORT MFnData : public MFnBase {
public:
    // Values count up from kInvalid at 0 to kLast at 20, so a type inserted in the middle
    // renumbers those after it.
    enum Type {
        kInvalid,
        kNumeric,
        kPlugin,
        kPluginGeometry,
        kString,
        kMatrix,
        kStringArray,
        kDoubleArray,
        kIntArray,
        kPointArray,
        kVectorArray,
        kComponentList,
        kMesh,
        kLattice,
        kNurbsCurve,
        kNurbsSurface,
        kSphere,
        kDynArrayAttrs,
        kDynSweptGeometry,
        kSubdSurface,
        kLast
    };

    MFn::Type type() const override;
};

INKLINE_API_NAMESPACE_CLOSE

#endif
