#ifndef INKLINE_HOST_MAYA_MFN_H
#define INKLINE_HOST_MAYA_MFN_H

#include <maya/MTypes.h>

INKLINE_API_NAMESPACE_OPEN

// Function-set and object type numbers. The numbering is part of each API version: version 5.0
// added one type before kShape, so kShape and every type numbered after it is one higher
// there; those are given relative to kCamera. Plug-in code uses the names only.
class OPENMAYA_EXPORT MFn {
public:
    enum Type {
        kInvalid = 0,
        kBase = 1,
        kNamedObject = 2,
        kModel = 3,
        kDependencyNode = 4,

        kAttribute = 5,
        kCompoundAttribute = 6,
        kEnumAttribute = 7,
        kMessageAttribute = 8,
        kNumericAttribute = 9,
        kTypedAttribute = 10,
        kUnitAttribute = 11,
        kMatrixAttribute = 12,

        kData = 20,
        kNumericData = 21,
        kStringData = 22,
        kMatrixData = 23,
        kMeshData = 24,
        kNurbsCurveData = 25,
        kNurbsSurfaceData = 26,
        kComponentListData = 27,
        kPointArrayData = 28,
        kDoubleArrayData = 29,
        kIntArrayData = 30,
        kStringArrayData = 31,
        kVectorArrayData = 32,
        kSubdivData = 33,
        kPluginData = 34,

        kComponent = 40,
        kSingleIndexedComponent = 41,
        kDoubleIndexedComponent = 42,
        kMeshVertComponent = 43,
        kMeshEdgeComponent = 44,
        kMeshPolygonComponent = 45,
        kSurfaceCVComponent = 46,

        kSet = 50,
        kPartition = 52,
        kObjectSet = 53,

        kDisplayLayerManager = 62,
        kRenderLayerManager = 63,

        kShader = 70,
        kLambert = 71,
        kSurfaceShader = 72,
        kBlinn = 73,
        kPhong = 74,
        kTexture2d = 75,
        kFileTexture = 76,
        kPlace2dTexture = 77,
        kMaterialInfo = 78,
        kShadingNodeGeneric = 79,

        // Starts at 82 because kGroupId and kGroupParts, listed below, hold 80 and 81. C++ accepts
        // duplicate enumerator values silently, so a new entry has to be checked against the whole
        // enum.
        kPhongExplorer = 82,
        kAnisotropy = 83,
        kRampShader = 84,
        kChecker = 85,
        kRamp = 86,

        kGroupId = 80,
        kGroupParts = 81,
        kTime = 90,
        kScript = 91,
        kLightLink = 92,
        kRenderGlobals = 93,
        kResolution = 94,
        kUnknown = 95,
        kUnknownDag = 96,
        kUnknownTransform = 97,

        kDagNode = 107,
        kWorld = 108,
        kTransform = 110,
        kJoint = 111,
        kGroupTransform = 112,

        kSurface = 121,
        kNurbsSurface = 123,
        kCurve = 124,
        kNurbsCurve = 125,
        kSubdiv = 126,
        kLocator = 127,
        kLight = 128,
        kDirectionalLight = 129,
        kPointLight = 130,
        kAmbientLight = 131,
        kSpotLight = 132,
        kAreaLight = 133,

        kPfxGeometry = 150,
        kStroke = 151,
        kBrush = 152,

        kPolyCreator = 180,
        kPolyPrimitive = 181,
        kPolyCube = 182,
        kPolyPlane = 183,
        kPolySphere = 184,
        kPolyCylinder = 185,
        kPolyTorus = 186,
        kPolyModifier = 187,
        kMakeNurbsSurface = 190,
        kMakeNurbsSphere = 191,
        kMakeNurbsPlane = 192,

#if MAYA_API_VERSION >= 500
        // Shares 241 with kCamera of the other branch, so a raw 241 means a different type on each
        // side.
        kViewColorManager = 241,
        kCamera = 242,
#else
        kCamera = 241,
#endif
        kCameraView = kCamera + 1,
        kOrthoCamera = kCamera + 2,
        // 240 when kCamera is 242, 239 when it is 241; kMesh is then 287 or 286.
        kShape = kCamera - 2,
        kMesh = kCamera + 45,
        kShadingEngine = kCamera + 69,

        kPluginDependNode = kCamera + 196,
        kPluginLocatorNode = kCamera + 197,
        kPluginShape = kCamera + 198,
        kPluginTransformNode = kCamera + 199,

#if MAYA_API_VERSION >= 500
        kDisplayLayer = 703,
        kRenderLayer = 747,
#else
        kDisplayLayer = 700,
        kRenderLayer = 744,
#endif

        kLast = kRenderLayer + 1
    };
};

INKLINE_API_NAMESPACE_CLOSE

#endif
