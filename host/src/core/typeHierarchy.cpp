/*
 * Builds the table of function-set types once and answers from it whether one type derives from
 * another and what a type is called. The constructor fills a map from type number to name and
 * direct bases, isA climbs those bases recursively, and typeHierarchy() hands out the single
 * shared instance. Since that instance is const, the table doesn't change once it is built.
 */
#include "core/typeHierarchy.h"

namespace host {

// Entries hold only their direct bases, and these are looked up when isA runs, so the order of the
// add calls carries no meaning. The links must stay free of cycles, because isA keeps no record of
// visited types and would recurse without end.
TypeHierarchy::TypeHierarchy() {
    using T = MFn;
    // kInvalid has no base, not even kBase, so an invalid type matches nothing but kInvalid
    // itself.
    add(T::kInvalid, "Invalid", {});
    add(T::kBase, "Base", {});
    add(T::kNamedObject, "NamedObject", {T::kBase});
    add(T::kDependencyNode, "DependencyNode", {T::kNamedObject});

    // Attributes, data and components hang directly under kBase, so a kNamedObject or
    // kDependencyNode test on them is false.
    add(T::kAttribute, "Attribute", {T::kBase});
    // Only the first element spells out std::pair. It fixes the element type of the list, with the
    // name as const char*, so the braced elements after it can have names of other lengths.
    for (auto [type, name] : {std::pair{T::kCompoundAttribute, "CompoundAttribute"},
                              {T::kEnumAttribute, "EnumAttribute"},
                              {T::kMessageAttribute, "MessageAttribute"},
                              {T::kNumericAttribute, "NumericAttribute"},
                              {T::kTypedAttribute, "TypedAttribute"},
                              {T::kUnitAttribute, "UnitAttribute"},
                              {T::kMatrixAttribute, "MatrixAttribute"}})
        add(type, name, {T::kAttribute});

    add(T::kData, "Data", {T::kBase});
    for (auto [type, name] : {std::pair{T::kNumericData, "NumericData"},
                              {T::kStringData, "StringData"},
                              {T::kMatrixData, "MatrixData"},
                              {T::kMeshData, "MeshData"},
                              {T::kNurbsCurveData, "NurbsCurveData"},
                              {T::kNurbsSurfaceData, "NurbsSurfaceData"},
                              {T::kComponentListData, "ComponentListData"},
                              {T::kPointArrayData, "PointArrayData"},
                              {T::kDoubleArrayData, "DoubleArrayData"},
                              {T::kIntArrayData, "IntArrayData"},
                              {T::kStringArrayData, "StringArrayData"},
                              {T::kVectorArrayData, "VectorArrayData"},
                              {T::kSubdivData, "SubdivData"},
                              {T::kPluginData, "PluginData"}})
        add(type, name, {T::kData});

    // The index count separates the components: a single-indexed function set matches vertices,
    // edges and polygons, while surface CVs answer to the double-indexed type.
    add(T::kComponent, "Component", {T::kBase});
    add(T::kSingleIndexedComponent, "SingleIndexedComponent", {T::kComponent});
    add(T::kDoubleIndexedComponent, "DoubleIndexedComponent", {T::kComponent});
    add(T::kMeshVertComponent, "MeshVertComponent", {T::kSingleIndexedComponent});
    add(T::kMeshEdgeComponent, "MeshEdgeComponent", {T::kSingleIndexedComponent});
    add(T::kMeshPolygonComponent, "MeshPolygonComponent", {T::kSingleIndexedComponent});
    add(T::kSurfaceCVComponent, "SurfaceCVComponent", {T::kDoubleIndexedComponent});

    // A kSet filter finds object sets and shading engines alike, but kObjectSet doesn't match a
    // shading engine, as the two are siblings.
    add(T::kSet, "Set", {T::kDependencyNode});
    add(T::kObjectSet, "ObjectSet", {T::kSet});
    add(T::kShadingEngine, "ShadingEngine", {T::kSet});
    add(T::kPartition, "Partition", {T::kDependencyNode});
    add(T::kDisplayLayer, "DisplayLayer", {T::kDependencyNode});
    add(T::kRenderLayer, "RenderLayer", {T::kDependencyNode});
    add(T::kDisplayLayerManager, "DisplayLayerManager", {T::kDependencyNode});
    add(T::kRenderLayerManager, "RenderLayerManager", {T::kDependencyNode});

    // Blinn, Phong, PhongExplorer and Anisotropy sit under kLambert, so a Lambert function set
    // attaches to them too. The ramp and surface shaders are directly under kShader and match only
    // that.
    add(T::kShader, "Shader", {T::kDependencyNode});
    add(T::kLambert, "Lambert", {T::kShader});
    add(T::kBlinn, "Blinn", {T::kLambert});
    add(T::kPhong, "Phong", {T::kLambert});
    add(T::kPhongExplorer, "PhongExplorer", {T::kLambert});
    add(T::kAnisotropy, "Anisotropy", {T::kLambert});
    add(T::kRampShader, "RampShader", {T::kShader});
    add(T::kSurfaceShader, "SurfaceShader", {T::kShader});
    add(T::kTexture2d, "Texture2d", {T::kDependencyNode});
    add(T::kFileTexture, "FileTexture", {T::kTexture2d});
    add(T::kChecker, "Checker", {T::kTexture2d});
    add(T::kRamp, "Ramp", {T::kTexture2d});
    add(T::kPlace2dTexture, "Place2dTexture", {T::kDependencyNode});
    add(T::kMaterialInfo, "MaterialInfo", {T::kDependencyNode});
    add(T::kShadingNodeGeneric, "ShadingNodeGeneric", {T::kDependencyNode});

    for (auto [type, name] : {std::pair{T::kGroupId, "GroupId"},
                              {T::kGroupParts, "GroupParts"},
                              {T::kTime, "Time"},
                              {T::kScript, "Script"},
                              {T::kLightLink, "LightLink"},
                              {T::kRenderGlobals, "RenderGlobals"},
                              {T::kResolution, "Resolution"},
                              {T::kUnknown, "Unknown"}})
        add(type, name, {T::kDependencyNode});

    // Transforms and shapes are separate branches below kDagNode. The world is a DAG node but not
    // a transform, so a kTransform filter passes over it.
    add(T::kDagNode, "DagNode", {T::kDependencyNode});
    add(T::kWorld, "World", {T::kDagNode});
    add(T::kTransform, "Transform", {T::kDagNode});
    add(T::kJoint, "Joint", {T::kTransform});
    add(T::kGroupTransform, "GroupTransform", {T::kTransform});
    add(T::kUnknownDag, "UnknownDag", {T::kDagNode});
    add(T::kUnknownTransform, "UnknownTransform", {T::kTransform});

    add(T::kShape, "Shape", {T::kDagNode});
    add(T::kSurface, "Surface", {T::kShape});
    add(T::kMesh, "Mesh", {T::kSurface});
    add(T::kNurbsSurface, "NurbsSurface", {T::kSurface});
    add(T::kSubdiv, "Subdiv", {T::kSurface});
    add(T::kCurve, "Curve", {T::kShape});
    add(T::kNurbsCurve, "NurbsCurve", {T::kCurve});
    add(T::kLocator, "Locator", {T::kShape});
    add(T::kLight, "Light", {T::kShape});
    add(T::kDirectionalLight, "DirectionalLight", {T::kLight});
    add(T::kPointLight, "PointLight", {T::kLight});
    add(T::kAmbientLight, "AmbientLight", {T::kLight});
    add(T::kSpotLight, "SpotLight", {T::kLight});
    add(T::kAreaLight, "AreaLight", {T::kLight});
    add(T::kCamera, "Camera", {T::kShape});
    add(T::kPfxGeometry, "PfxGeometry", {T::kShape});
    add(T::kStroke, "Stroke", {T::kPfxGeometry});
    add(T::kBrush, "Brush", {T::kDependencyNode});
#if MAYA_API_VERSION >= 500
    add(T::kViewColorManager, "ViewColorManager", {T::kDependencyNode});
#endif
    add(T::kCameraView, "CameraView", {T::kDependencyNode});
    add(T::kOrthoCamera, "OrthoCamera", {T::kCamera});

    // A polyCube matches kPolyPrimitive and kPolyCreator, while a modifier matches kPolyCreator
    // but not kPolyPrimitive.
    add(T::kPolyCreator, "PolyCreator", {T::kDependencyNode});
    add(T::kPolyPrimitive, "PolyPrimitive", {T::kPolyCreator});
    for (auto [type, name] : {std::pair{T::kPolyCube, "PolyCube"},
                              {T::kPolyPlane, "PolyPlane"},
                              {T::kPolySphere, "PolySphere"},
                              {T::kPolyCylinder, "PolyCylinder"},
                              {T::kPolyTorus, "PolyTorus"}})
        add(type, name, {T::kPolyPrimitive});
    add(T::kPolyModifier, "PolyModifier", {T::kPolyCreator});
    add(T::kMakeNurbsSurface, "MakeNurbsSurface", {T::kDependencyNode});
    add(T::kMakeNurbsSphere, "MakeNurbsSphere", {T::kMakeNurbsSurface});
    add(T::kMakeNurbsPlane, "MakeNurbsPlane", {T::kMakeNurbsSurface});

    // Plug-in nodes match the plug-in dependency-node filter whatever their kind, so one filter
    // finds every node a plug-in registered.
    add(T::kPluginDependNode, "PluginDependNode", {T::kDependencyNode});
    // Two bases let one node pass both kinds of filter: a plug-in locator matches kLocator, kShape
    // and kDagNode through the first, and kPluginDependNode through the second. Both branches meet
    // again at kDependencyNode, which does no harm as isA stops at its first hit.
    add(T::kPluginLocatorNode, "PluginLocatorNode", {T::kLocator, T::kPluginDependNode});
    add(T::kPluginShape, "PluginShape", {T::kShape, T::kPluginDependNode});
    add(T::kPluginTransformNode, "PluginTransformNode", {T::kTransform, T::kPluginDependNode});
}

// A repeated type replaces its earlier entry, name and bases together. The name is kept as a bare
// pointer, so it must outlive the table, as the string literals above do.
void TypeHierarchy::add(MFn::Type type, const char* name, std::vector<MFn::Type> bases) {
    entries_[type] = Entry{name, std::move(bases)};
}

// A depth-first climb that succeeds on the first branch reaching base. For kPluginShape against
// kPluginDependNode it first follows kShape up to kBase without a match, then tries the second
// base and finds it. A type equals itself before any lookup, so even an unregistered number
// matches itself, but nothing else.
bool TypeHierarchy::isA(MFn::Type type, MFn::Type base) const {
    if (type == base) return true;
    auto found = entries_.find(type);
    if (found == entries_.end()) return false;
    for (MFn::Type parent : found->second.bases)
        if (isA(parent, base)) return true;
    return false;
}

const char* TypeHierarchy::name(MFn::Type type) const {
    auto found = entries_.find(type);
    return found == entries_.end() ? "Invalid" : found->second.name;
}

// The local static is built on the first call, so code that runs during static initialisation can
// already use it. The language guarantees a single construction even if several threads arrive at
// once.
const TypeHierarchy& typeHierarchy() {
    static const TypeHierarchy hierarchy;
    return hierarchy;
}

}  // namespace host
