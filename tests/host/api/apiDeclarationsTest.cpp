// The stand-in's public declarations are those of the API version it is built for, so code the
// real headers refuse does not compile against the stand-in either. Most checks are made when
// this file compiles; the enumerator numbering is checked when it runs.
#include <maya/MDataHandle.h>
#include <maya/MFn.h>
#include <maya/MFnAttribute.h>
#include <maya/MFnCamera.h>
#include <maya/MFnComponent.h>
#include <maya/MFnComponentListData.h>
#include <maya/MFnCompoundAttribute.h>
#include <maya/MFnDagNode.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnEnumAttribute.h>
#include <maya/MFnMesh.h>
#include <maya/MFnMeshData.h>
#include <maya/MFnMessageAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnNurbsCurve.h>
#include <maya/MFnNurbsCurveData.h>
#include <maya/MFnNurbsSurface.h>
#include <maya/MFnNurbsSurfaceData.h>
#include <maya/MFnSet.h>
#include <maya/MFnSingleIndexedComponent.h>
#include <maya/MFnTypedAttribute.h>
#include <maya/MGlobal.h>
#include <maya/MIntArray.h>
#include <maya/MItDependencyGraph.h>
#include <maya/MItDependencyNodes.h>
#include <maya/MItMeshEdge.h>
#include <maya/MItMeshPolygon.h>
#include <maya/MItMeshVertex.h>
#include <maya/MObject.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MRenderCallback.h>
#include <maya/MSelectionList.h>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <type_traits>
#include <utility>

namespace {

using std::declval;

// Detects whether an expression in T compiles.
#define INKLINE_DETECT(name, expression) \
    template <class T, class = void>     \
    struct name : std::false_type {};    \
    template <class T>                   \
    struct name<T, std::void_t<decltype(expression)>> : std::true_type {};

// Before 7.0 MItDependencyNodes has only item(); MItDependencyGraph has thisNode(), not const.
INKLINE_DETECT(ThisNodeOnMutable, declval<T&>().thisNode())
INKLINE_DETECT(ThisNodeOnConst, declval<const T&>().thisNode())
INKLINE_DETECT(ItemOnConst, declval<const T&>().item())
INKLINE_DETECT(IsDoneOnMutable, declval<T&>().isDone())
INKLINE_DETECT(IsDoneOnConst, declval<const T&>().isDone())
static_assert(ItemOnConst<MItDependencyNodes>::value);
// The probe's result is compared with the version test rather than just asserted, so it binds in
// both directions: at 700 or later thisNode() must exist, and at 650, say, the right side is false
// and the same call must not compile.
static_assert(ThisNodeOnMutable<MItDependencyNodes>::value == (MAYA_API_VERSION >= 700));
static_assert(ThisNodeOnMutable<MItDependencyGraph>::value);
// A probe is false for any expression that does not compile, whether const is the cause or the
// name does not exist. The check on a mutable iterator just above proves the name and the call,
// which leaves const as the reason for this one. The other pairs below work the same way, so
// change both halves together.
static_assert(!ThisNodeOnConst<MItDependencyGraph>::value);
static_assert(IsDoneOnMutable<MItDependencyGraph>::value);
// A helper that takes a const MItDependencyGraph& therefore cannot even ask whether the walk is
// over; it has to take the iterator by non-const reference.
static_assert(!IsDoneOnConst<MItDependencyGraph>::value);

// Path queries of a DAG function set and two mesh iterator queries are not const.
INKLINE_DETECT(GetPathOnConst, declval<const T&>().getPath(declval<MDagPath&>()))
INKLINE_DETECT(GetPathOnMutable, declval<T&>().getPath(declval<MDagPath&>()))
INKLINE_DETECT(GetAllPathsOnConst, declval<const T&>().getAllPaths(declval<MDagPathArray&>()))
INKLINE_DETECT(GetAllPathsOnMutable, declval<T&>().getAllPaths(declval<MDagPathArray&>()))
INKLINE_DETECT(FullPathNameOnConst, declval<const T&>().fullPathName())
INKLINE_DETECT(FullPathNameOnMutable, declval<T&>().fullPathName())
INKLINE_DETECT(IndexOnConst, declval<const T&>().index())
INKLINE_DETECT(IndexOnMutable, declval<T&>().index())
INKLINE_DETECT(VertexIndexOnConst, declval<const T&>().index(0))
INKLINE_DETECT(VertexIndexOnMutable, declval<T&>().index(0))
INKLINE_DETECT(GetNormalOnConst, declval<const T&>().getNormal(declval<MVector&>()))
INKLINE_DETECT(GetNormalOnMutable, declval<T&>().getNormal(declval<MVector&>()))
static_assert(GetPathOnMutable<MFnDagNode>::value && !GetPathOnConst<MFnDagNode>::value);
// Both probes pass the same mutable MDagPathArray, so the constness of the function set is the
// only difference between them.
static_assert(GetAllPathsOnMutable<MFnDagNode>::value && !GetAllPathsOnConst<MFnDagNode>::value);
static_assert(FullPathNameOnMutable<MFnDagNode>::value && !FullPathNameOnConst<MFnDagNode>::value);
// index() and index(int) are separate overloads, and one could become const without the other, so
// each has its own pair of checks.
static_assert(IndexOnMutable<MItMeshEdge>::value && !IndexOnConst<MItMeshEdge>::value);
static_assert(VertexIndexOnMutable<MItMeshEdge>::value && !VertexIndexOnConst<MItMeshEdge>::value);
// Only the form of getNormal that takes a single MVector is probed; these checks say nothing of
// its other overloads.
static_assert(GetNormalOnMutable<MItMeshPolygon>::value &&
              !GetNormalOnConst<MItMeshPolygon>::value);

// The scalar and vector reads of a data handle are const.
INKLINE_DETECT(AsIntOnConst, declval<const T&>().asInt())
INKLINE_DETECT(AsBoolOnConst, declval<const T&>().asBool())
INKLINE_DETECT(AsFloatOnConst, declval<const T&>().asFloat())
INKLINE_DETECT(AsFloat2OnConst, declval<const T&>().asFloat2())
INKLINE_DETECT(AsFloatVectorOnConst, declval<const T&>().asFloatVector())
static_assert(AsIntOnConst<MDataHandle>::value && AsBoolOnConst<MDataHandle>::value &&
              AsFloatOnConst<MDataHandle>::value && AsFloat2OnConst<MDataHandle>::value &&
              AsFloatVectorOnConst<MDataHandle>::value);

// Function sets attach to a non-const object only: neither a const one nor a temporary.
template <class... FunctionSets>
constexpr bool attachToMutableObjectsOnly() {
    // The three tests stand for a named object, a const object and a temporary. A constructor
    // taking const MObject& or MObject by value would accept all three and fail the second and
    // third tests, while one taking MObject& accepts the first alone. The fold joins the classes
    // with &&, so a single class that differs makes the result false, and an empty list gives
    // true.
    return ((std::is_constructible_v<FunctionSets, MObject&> &&
             !std::is_constructible_v<FunctionSets, const MObject&> &&
             !std::is_constructible_v<FunctionSets, MObject>)&&...);
}
// The answer is one bool for the whole list, so a failure does not say which class caused it;
// instantiating the template with fewer classes narrows it down. A new function set is covered
// only once it is added here.
static_assert(
    attachToMutableObjectsOnly<
        MFnAttribute, MFnCamera, MFnComponent, MFnComponentListData, MFnCompoundAttribute,
        MFnDagNode, MFnDependencyNode, MFnEnumAttribute, MFnMesh, MFnMeshData, MFnMessageAttribute,
        MFnNumericAttribute, MFnNurbsCurve, MFnNurbsCurveData, MFnNurbsSurface, MFnNurbsSurfaceData,
        MFnSet, MFnSingleIndexedComponent, MFnTypedAttribute>());

// A DAG node's parent, and a mesh iterator's component, are non-const objects too; their
// default is the shared null object, which is not const for that reason.
INKLINE_DETECT(CreateUnderConstParent,
               declval<T&>().create(declval<const MString&>(), declval<const MObject&>()))
INKLINE_DETECT(CreateUnderParent,
               declval<T&>().create(declval<const MString&>(), declval<MObject&>()))
INKLINE_DETECT(CreateNamedUnderConstParent,
               declval<T&>().create(declval<const MTypeId&>(), declval<const MString&>(),
                                    declval<const MObject&>()))
static_assert(CreateUnderParent<MFnDagNode>::value && !CreateUnderConstParent<MFnDagNode>::value);
// The overload that starts with a type id is declared apart from the one that starts with a
// string, so the result for one says nothing of the other and its parent is probed separately.
static_assert(!CreateNamedUnderConstParent<MFnDagNode>::value);
// Without extra parentheses, decltype gives the type kNullObj is declared with, const included.
// Were it const, it could not bind to an MObject& parameter as the default.
static_assert(!std::is_const_v<decltype(MObject::kNullObj)>);
// Checks the constructors of mesh iterators: a path alone must do, which shows that the component
// may be left out, a path with a mutable component must do, and a path with a const component must
// be refused. A temporary component is not tried, unlike in attachToMutableObjectsOnly.
template <class... Iterators>
constexpr bool iterateMutableComponentsOnly() {
    return ((std::is_constructible_v<Iterators, const MDagPath&> &&
             std::is_constructible_v<Iterators, const MDagPath&, MObject&> &&
             !std::is_constructible_v<Iterators, const MDagPath&, const MObject&>)&&...);
}
// MItMeshVertex is checked nowhere else here, so taking it out of this list would leave its
// declarations untested.
static_assert(iterateMutableComponentsOnly<MItMeshEdge, MItMeshPolygon, MItMeshVertex>());

// Selection: a non-const list to set, no ordering flag to get, no merge or namespace flag to add,
// and the path query with an optional component.
INKLINE_DETECT(SetActiveFromConst, T::setActiveSelectionList(declval<const MSelectionList&>()))
INKLINE_DETECT(SetActiveFromMutable, T::setActiveSelectionList(declval<MSelectionList&>()))
INKLINE_DETECT(GetActiveOrdered, T::getActiveSelectionList(declval<MSelectionList&>(), true))
INKLINE_DETECT(GetActive, T::getActiveSelectionList(declval<MSelectionList&>()))
static_assert(SetActiveFromMutable<MGlobal>::value && !SetActiveFromConst<MGlobal>::value);
// The call with one argument has to compile, so the refusal of the second call can only come from
// the extra flag. A flag with a default value would still be caught, since a default does not stop
// a caller from passing one.
static_assert(GetActive<MGlobal>::value && !GetActiveOrdered<MGlobal>::value);
// The commas in these calls sit inside parentheses, so the preprocessor keeps each call as one
// macro argument. A comma between template arguments outside parentheses would split it and break
// the macro.
INKLINE_DETECT(AddNameWithFlag, declval<T&>().add(declval<const MString&>(), true))
INKLINE_DETECT(AddNodeWithFlag, declval<T&>().add(declval<const MObject&>(), true))
INKLINE_DETECT(AddPathWithFlag,
               declval<T&>().add(declval<const MDagPath&>(), declval<const MObject&>(), true))
INKLINE_DETECT(AddPlugWithFlag, declval<T&>().add(declval<const MPlug&>(), true))
INKLINE_DETECT(AddPath, declval<T&>().add(declval<const MDagPath&>()))
static_assert(AddPath<MSelectionList>::value);
// Each overload of add is probed by itself, as a flag could be added to one and not to the rest.
// For a path the flag comes third, after the component.
static_assert(!AddNameWithFlag<MSelectionList>::value && !AddNodeWithFlag<MSelectionList>::value &&
              !AddPathWithFlag<MSelectionList>::value && !AddPlugWithFlag<MSelectionList>::value);
// Both forms are called on a const list, so code that receives a selection by const reference can
// still read paths from it, while making it the active selection needs a mutable list.
INKLINE_DETECT(GetDagPath, declval<const T&>().getDagPath(0u, declval<MDagPath&>()))
INKLINE_DETECT(GetDagPathAndComponent,
               declval<const T&>().getDagPath(0u, declval<MDagPath&>(), declval<MObject&>()))
static_assert(GetDagPath<MSelectionList>::value && GetDagPathAndComponent<MSelectionList>::value);

// Return types.
static_assert(std::is_same_v<decltype(MRenderCallback::addCallback(nullptr, 0)), void>);
// A call inside decltype is never run, so nothing is registered or removed here; the null
// arguments only select the declaration. With a void result, code that tries to store or test a
// status does not compile.
static_assert(std::is_same_v<decltype(MRenderCallback::removeCallback(nullptr)), void>);
// is_same_v allows no conversion, so a count returned as int would fail here although most callers
// would still compile.
static_assert(std::is_same_v<
              decltype(declval<MPlug&>().getExistingArrayAttributeIndices(declval<MIntArray&>())),
              unsigned>);
// An element comes back by value even from a mutable array. Assigning to plugs[0] would change a
// temporary and leave the array as it was.
static_assert(std::is_same_v<decltype(declval<MPlugArray&>()[0]), MPlug>);
static_assert(std::is_same_v<decltype(declval<const MPlugArray&>()[0]), MPlug>);
static_assert(std::is_same_v<decltype(declval<const MIntArray&>()[0]), int>);
// Here the mutable array gives a reference, so ints[0] = 5 writes the element in place, unlike
// with MPlugArray. The const array above gives a plain int.
static_assert(std::is_same_v<decltype(declval<MIntArray&>()[0]), int&>);

#undef INKLINE_DETECT

// The type numbers that moved between versions, as the real headers number them.
TEST(ApiDeclarationsTest, TypeNumbersAreThoseOfTheVersion) {
    // One row per type: the value compiled in from MFn.h and the numbers expected on either side
    // of version 500.
    struct Case {
        const char* name;
        MFn::Type type;
        int before500;  // 4.0 and 4.5
        int from500;
    };
    // In each row the second number is one above the first, so an enumerator numbered for the
    // wrong side of 500 is off by exactly one. For kMesh, a build at 450 expects 286 and a build
    // at 500 expects 287.
    const Case cases[] = {
        {"kShape", MFn::kShape, 239, 240},
        {"kCamera", MFn::kCamera, 241, 242},
        {"kMesh", MFn::kMesh, 286, 287},
        {"kShadingEngine", MFn::kShadingEngine, 310, 311},
        {"kPluginDependNode", MFn::kPluginDependNode, 437, 438},
    };
    // A build reads only one of the two columns, so checking both takes one build below version
    // 500 and one at or above it.
    for (const Case& c : cases)
        EXPECT_EQ(c.type, MAYA_API_VERSION >= 500 ? c.from500 : c.before500) << c.name;
}

// The host keys its type hierarchy by number, so two names on one number would merge two types.
TEST(ApiDeclarationsTest, EveryTypeHasItsOwnNumber) {
    // The list is kept by hand: a type added to MFn is compared with the others only once it has a
    // row here. The array takes its size from the rows, so the conditional one at the end needs no
    // count adjusted.
    const std::pair<const char*, MFn::Type> types[] = {
        {"kAmbientLight", MFn::kAmbientLight},
        {"kAttribute", MFn::kAttribute},
        {"kBase", MFn::kBase},
        {"kBlinn", MFn::kBlinn},
        {"kBrush", MFn::kBrush},
        {"kCamera", MFn::kCamera},
        {"kCameraView", MFn::kCameraView},
        {"kComponent", MFn::kComponent},
        {"kComponentListData", MFn::kComponentListData},
        {"kCompoundAttribute", MFn::kCompoundAttribute},
        {"kCurve", MFn::kCurve},
        {"kDagNode", MFn::kDagNode},
        {"kData", MFn::kData},
        {"kDependencyNode", MFn::kDependencyNode},
        {"kDirectionalLight", MFn::kDirectionalLight},
        {"kDisplayLayer", MFn::kDisplayLayer},
        {"kDisplayLayerManager", MFn::kDisplayLayerManager},
        {"kDoubleArrayData", MFn::kDoubleArrayData},
        {"kDoubleIndexedComponent", MFn::kDoubleIndexedComponent},
        {"kEnumAttribute", MFn::kEnumAttribute},
        {"kFileTexture", MFn::kFileTexture},
        {"kGroupId", MFn::kGroupId},
        {"kGroupParts", MFn::kGroupParts},
        {"kGroupTransform", MFn::kGroupTransform},
        {"kIntArrayData", MFn::kIntArrayData},
        {"kInvalid", MFn::kInvalid},
        {"kJoint", MFn::kJoint},
        {"kLambert", MFn::kLambert},
        {"kLast", MFn::kLast},
        {"kLight", MFn::kLight},
        {"kLightLink", MFn::kLightLink},
        {"kLocator", MFn::kLocator},
        {"kMakeNurbsPlane", MFn::kMakeNurbsPlane},
        {"kMakeNurbsSphere", MFn::kMakeNurbsSphere},
        {"kMakeNurbsSurface", MFn::kMakeNurbsSurface},
        {"kMaterialInfo", MFn::kMaterialInfo},
        {"kMatrixAttribute", MFn::kMatrixAttribute},
        {"kMatrixData", MFn::kMatrixData},
        {"kMesh", MFn::kMesh},
        {"kMeshData", MFn::kMeshData},
        {"kMeshEdgeComponent", MFn::kMeshEdgeComponent},
        {"kMeshPolygonComponent", MFn::kMeshPolygonComponent},
        {"kMeshVertComponent", MFn::kMeshVertComponent},
        {"kMessageAttribute", MFn::kMessageAttribute},
        {"kModel", MFn::kModel},
        {"kNamedObject", MFn::kNamedObject},
        {"kNumericAttribute", MFn::kNumericAttribute},
        {"kNumericData", MFn::kNumericData},
        {"kNurbsCurve", MFn::kNurbsCurve},
        {"kNurbsCurveData", MFn::kNurbsCurveData},
        {"kNurbsSurface", MFn::kNurbsSurface},
        {"kNurbsSurfaceData", MFn::kNurbsSurfaceData},
        {"kObjectSet", MFn::kObjectSet},
        {"kOrthoCamera", MFn::kOrthoCamera},
        {"kPartition", MFn::kPartition},
        {"kPfxGeometry", MFn::kPfxGeometry},
        {"kPhong", MFn::kPhong},
        {"kPlace2dTexture", MFn::kPlace2dTexture},
        {"kPluginData", MFn::kPluginData},
        {"kPluginDependNode", MFn::kPluginDependNode},
        {"kPluginLocatorNode", MFn::kPluginLocatorNode},
        {"kPluginShape", MFn::kPluginShape},
        {"kPluginTransformNode", MFn::kPluginTransformNode},
        {"kPointArrayData", MFn::kPointArrayData},
        {"kPointLight", MFn::kPointLight},
        {"kPolyCreator", MFn::kPolyCreator},
        {"kPolyCube", MFn::kPolyCube},
        {"kPolyCylinder", MFn::kPolyCylinder},
        {"kPolyModifier", MFn::kPolyModifier},
        {"kPolyPlane", MFn::kPolyPlane},
        {"kPolyPrimitive", MFn::kPolyPrimitive},
        {"kPolySphere", MFn::kPolySphere},
        {"kPolyTorus", MFn::kPolyTorus},
        {"kRenderGlobals", MFn::kRenderGlobals},
        {"kRenderLayer", MFn::kRenderLayer},
        {"kRenderLayerManager", MFn::kRenderLayerManager},
        {"kResolution", MFn::kResolution},
        {"kScript", MFn::kScript},
        {"kSet", MFn::kSet},
        {"kShader", MFn::kShader},
        {"kShadingEngine", MFn::kShadingEngine},
        {"kShadingNodeGeneric", MFn::kShadingNodeGeneric},
        {"kShape", MFn::kShape},
        {"kSingleIndexedComponent", MFn::kSingleIndexedComponent},
        {"kStringArrayData", MFn::kStringArrayData},
        {"kStringData", MFn::kStringData},
        {"kStroke", MFn::kStroke},
        {"kSubdiv", MFn::kSubdiv},
        {"kSubdivData", MFn::kSubdivData},
        {"kSurface", MFn::kSurface},
        {"kSurfaceCVComponent", MFn::kSurfaceCVComponent},
        {"kSurfaceShader", MFn::kSurfaceShader},
        {"kTexture2d", MFn::kTexture2d},
        {"kTime", MFn::kTime},
        {"kTransform", MFn::kTransform},
        {"kTypedAttribute", MFn::kTypedAttribute},
        {"kUnitAttribute", MFn::kUnitAttribute},
        {"kUnknown", MFn::kUnknown},
        {"kUnknownDag", MFn::kUnknownDag},
        {"kUnknownTransform", MFn::kUnknownTransform},
        {"kVectorArrayData", MFn::kVectorArrayData},
        {"kWorld", MFn::kWorld},
#if MAYA_API_VERSION >= 500
        {"kViewColorManager", MFn::kViewColorManager},
#endif
    };
    // Maps each number to the first name seen with it, so that a clash can report both names.
    std::map<int, std::string> nameOfNumber;
    for (const auto& [name, type] : types) {
        // emplace does not overwrite: for a number already present, added is false and position
        // points to the earlier entry. If kCamera and kMesh were both 287, kCamera would be stored
        // first and kMesh would fail with the message that it has the number 287 of kCamera.
        const auto [position, added] = nameOfNumber.emplace(type, name);
        // EXPECT_TRUE lets the loop go on, so one run reports all clashes. Three names on one
        // number give two failures, both naming the first. A row entered twice fails too, with the
        // same name on both sides.
        EXPECT_TRUE(added) << name << " has the number " << type << " of " << position->second;
    }
}

}  // namespace
