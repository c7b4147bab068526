// The stand-in's public declarations are those of the API version it is built for, so code the
// real headers refuse does not compile against the stand-in either. Most checks are made when
// this file compiles; the enumerator numbering is checked when it runs.
#include <maya/M3dView.h>
#include <maya/MBoundingBox.h>
#include <maya/MComputation.h>
#include <maya/MDGModifier.h>
#include <maya/MDagPathArray.h>
#include <maya/MDataHandle.h>
#include <maya/MDoubleArray.h>
#include <maya/MFloatPoint.h>
#include <maya/MFloatVector.h>
#include <maya/MFnGeometryData.h>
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
#include <maya/MMatrix.h>
#include <maya/MMessage.h>
#include <maya/MObject.h>
#include <maya/MObjectArray.h>
#include <maya/MPlug.h>
#include <maya/MPlugArray.h>
#include <maya/MPoint.h>
#include <maya/MPointArray.h>
#include <maya/MPxLocatorNode.h>
#include <maya/MPxNode.h>
#include <maya/MRenderCallback.h>
#include <maya/MRenderUtil.h>
#include <maya/MSceneMessage.h>
#include <maya/MSelectionList.h>
#include <maya/MStatus.h>
#include <maya/MString.h>
#include <maya/MStringArray.h>
#include <maya/MVector.h>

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
// Comparing the detector with the version condition checks both directions. At 650 the call must
// not compile, and at 700 it must, so a missing member fails the build just as an extra one does.
static_assert(ThisNodeOnMutable<MItDependencyNodes>::value == (MAYA_API_VERSION >= 700));
static_assert(ThisNodeOnMutable<MItDependencyGraph>::value);
// The refusal on a const iterator means something only together with the line before it. That line
// proves the member exists, so what fails here is the const qualification and not the name.
static_assert(!ThisNodeOnConst<MItDependencyGraph>::value);
static_assert(IsDoneOnMutable<MItDependencyGraph>::value);
// This is the same pairing for isDone: the call compiles on a mutable walk and is refused on a
// const one. A helper that takes a graph iterator by const reference therefore cannot ask whether
// the walk is over.
static_assert(!IsDoneOnConst<MItDependencyGraph>::value);

// Path queries of a DAG function set and a mesh iterator query are not const; an edge
// iterator's indices are.
INKLINE_DETECT(GetPathOnConst, declval<const T&>().getPath(declval<MDagPath&>()))
INKLINE_DETECT(GetPathOnMutable, declval<T&>().getPath(declval<MDagPath&>()))
INKLINE_DETECT(GetAllPathsOnConst, declval<const T&>().getAllPaths(declval<MDagPathArray&>()))
INKLINE_DETECT(GetAllPathsOnMutable, declval<T&>().getAllPaths(declval<MDagPathArray&>()))
INKLINE_DETECT(FullPathNameOnConst, declval<const T&>().fullPathName())
INKLINE_DETECT(FullPathNameOnMutable, declval<T&>().fullPathName())
INKLINE_DETECT(IndexOnConst, declval<const T&>().index())
INKLINE_DETECT(VertexIndexOnConst, declval<const T&>().index(0))
INKLINE_DETECT(GetNormalOnConst, declval<const T&>().getNormal(declval<MVector&>()))
INKLINE_DETECT(GetNormalOnMutable, declval<T&>().getNormal(declval<MVector&>()))
static_assert(GetPathOnMutable<MFnDagNode>::value && !GetPathOnConst<MFnDagNode>::value);
// Both halves are needed. The mutable half shows that the call is spelled correctly, and the const
// half shows that the member is not const. A misspelt detector would pass the const half for the
// wrong reason.
static_assert(GetAllPathsOnMutable<MFnDagNode>::value && !GetAllPathsOnConst<MFnDagNode>::value);
static_assert(FullPathNameOnMutable<MFnDagNode>::value && !FullPathNameOnConst<MFnDagNode>::value);
// The edge iterator has two forms of index, one without an argument for the edge itself and one
// that takes an end of the edge, 0 here. Both must work through a const reference.
static_assert(IndexOnConst<MItMeshEdge>::value && VertexIndexOnConst<MItMeshEdge>::value);
static_assert(GetNormalOnMutable<MItMeshPolygon>::value &&
              !GetNormalOnConst<MItMeshPolygon>::value);

// The reads of a data handle are const.
INKLINE_DETECT(AsCharOnConst, declval<const T&>().asChar())
INKLINE_DETECT(AsDoubleOnConst, declval<const T&>().asDouble())
INKLINE_DETECT(AsVectorOnConst, declval<const T&>().asVector())
INKLINE_DETECT(AsMatrixOnConst, declval<const T&>().asMatrix())
INKLINE_DETECT(AsMeshOnConst, declval<const T&>().asMesh())
INKLINE_DETECT(AsStringOnConst, declval<const T&>().asString())
static_assert(AsCharOnConst<MDataHandle>::value && AsDoubleOnConst<MDataHandle>::value &&
              AsVectorOnConst<MDataHandle>::value && AsMatrixOnConst<MDataHandle>::value &&
              AsMeshOnConst<MDataHandle>::value && AsStringOnConst<MDataHandle>::value);
// These detectors ask only whether the call compiles on a const handle. They say nothing about the
// type it returns, so a changed return type would not show here.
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
    // The fold joins three conditions for each function set with &&. A constructor taking MObject&
    // meets all three, because a non-const reference binds neither to a const object nor to a
    // temporary, which is what plain MObject stands for in the third test. A constructor taking
    // const MObject& would pass the first condition and fail the other two.
    return ((std::is_constructible_v<FunctionSets, MObject&> &&
             !std::is_constructible_v<FunctionSets, const MObject&> &&
             !std::is_constructible_v<FunctionSets, MObject>)&&...);
}
// The answer is a single bool for the whole list, so a failure does not name the class that caused
// it. To find it, instantiate the template with fewer classes. A new function set is covered only
// once it is added here.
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
// The form of create that takes a type id and a name must refuse a const parent as well, so that
// node creation by id follows the same rule as creation by type name.
static_assert(!CreateNamedUnderConstParent<MFnDagNode>::value);
// decltype of the name gives its declared type, const included. Were the object const, it could
// not be the default argument of a parameter of type MObject&, and the defaulted parents and
// components would no longer compile.
static_assert(!std::is_const_v<decltype(MObject::kNullObj)>);
// A pack of iterator classes is checked for one shared set of constructors, in the same way as the
// function sets above but with a path as the first argument.
template <class... Iterators>
constexpr bool iterateMutableComponentsOnly() {
    // The path alone must be enough, which leaves the component to its default. With a component
    // given, a mutable object is accepted and a const one refused. The path itself may be const in
    // each form.
    return ((std::is_constructible_v<Iterators, const MDagPath&> &&
             std::is_constructible_v<Iterators, const MDagPath&, MObject&> &&
             !std::is_constructible_v<Iterators, const MDagPath&, const MObject&>)&&...);
}
// The edge, polygon and vertex iterators must agree here, so code can switch between them without
// changing how it holds the component.
static_assert(iterateMutableComponentsOnly<MItMeshEdge, MItMeshPolygon, MItMeshVertex>());

// Selection: a non-const list to set, no ordering flag to get, no namespace flag to add a name but
// a merge flag to add a node, path or plug, and the path query with an optional component.
INKLINE_DETECT(SetActiveFromConst, T::setActiveSelectionList(declval<const MSelectionList&>()))
INKLINE_DETECT(SetActiveFromMutable, T::setActiveSelectionList(declval<MSelectionList&>()))
INKLINE_DETECT(GetActiveOrdered, T::getActiveSelectionList(declval<MSelectionList&>(), true))
INKLINE_DETECT(GetActive, T::getActiveSelectionList(declval<MSelectionList&>()))
static_assert(SetActiveFromMutable<MGlobal>::value && !SetActiveFromConst<MGlobal>::value);
// The detector with the extra true must fail while the one-argument form compiles. This keeps
// callers from passing an ordering flag that the real headers would reject.
static_assert(GetActive<MGlobal>::value && !GetActiveOrdered<MGlobal>::value);
INKLINE_DETECT(AddNameWithFlag, declval<T&>().add(declval<const MString&>(), true))
INKLINE_DETECT(AddNodeWithFlag, declval<T&>().add(declval<const MObject&>(), true))
INKLINE_DETECT(AddPathWithFlag,
               declval<T&>().add(declval<const MDagPath&>(), declval<const MObject&>(), true))
INKLINE_DETECT(AddPlugWithFlag, declval<T&>().add(declval<const MPlug&>(), true))
INKLINE_DETECT(AddPath, declval<T&>().add(declval<const MDagPath&>()))
static_assert(AddPath<MSelectionList>::value);
// A name followed by a bool has to find no overload at all, not even through an implicit
// conversion of the string or the flag. The node, path and plug forms do take the flag, and the
// path form has its component between the path and the flag.
static_assert(!AddNameWithFlag<MSelectionList>::value && AddNodeWithFlag<MSelectionList>::value &&
              AddPathWithFlag<MSelectionList>::value && AddPlugWithFlag<MSelectionList>::value);
// Both forms are called on a const list and fill the path through a reference. The second also
// fills a mutable component object, so a caller that needs no component can leave that argument
// out.
INKLINE_DETECT(GetDagPath, declval<const T&>().getDagPath(0u, declval<MDagPath&>()))
INKLINE_DETECT(GetDagPathAndComponent,
               declval<const T&>().getDagPath(0u, declval<MDagPath&>(), declval<MObject&>()))
static_assert(GetDagPath<MSelectionList>::value && GetDagPathAndComponent<MSelectionList>::value);

// Return types.
static_assert(std::is_same_v<decltype(MRenderCallback::addCallback(nullptr, 0)), void>);
// The calls stand inside decltype and are never run, so the null pointers reach no code. With void
// as the result, a caller cannot test a status from registering or removing a render callback.
static_assert(std::is_same_v<decltype(MRenderCallback::removeCallback(nullptr)), void>);
// The result is an unsigned number and not an MStatus. Code that treated it as a status would not
// compile against the real headers, so the exact type is compared here.
static_assert(std::is_same_v<
              decltype(declval<MPlug&>().getExistingArrayAttributeIndices(declval<MIntArray&>())),
              unsigned>);
// The element comes back by value even from a mutable plug array. Assigning to array[0] would
// therefore change a temporary copy and leave the array as it was.
static_assert(std::is_same_v<decltype(declval<MPlugArray&>()[0]), MPlug>);
static_assert(std::is_same_v<decltype(declval<const MPlugArray&>()[0]), MPlug>);
// A const int array hands out a copy of the element, and the mutable one on the next line hands
// out a reference. Only the second can be written through. decltype keeps the & of a function's
// result, so the two cases stay distinct.
static_assert(std::is_same_v<decltype(declval<const MIntArray&>()[0]), int>);
static_assert(std::is_same_v<decltype(declval<MIntArray&>()[0]), int&>);

// What the real headers of the older versions do not declare, and API 2022 does (the vector
// forms from 6.0 on). Each check fails where the stand-in offers more than its version.
constexpr bool api2022 = MAYA_API_VERSION >= 20220000;
// Versions compare as plain integers although their scale changes: 450, 500, 600 and 700 are all
// below 20220000. At 700 this constant is true and api2022 is false. At 20220000 both are true, so
// a form tied to api600 is expected there too.
constexpr bool api600 = MAYA_API_VERSION >= 600;

// The two point classes convert neither way, and neither takes the other precision's arrays,
// vectors or a scale on the left.
INKLINE_DETECT(FloatPointSetCast, declval<T&>().setCast(declval<const MPoint&>()))
INKLINE_DETECT(FloatPointGetDoubles, declval<const T&>().get(declval<double*>()))
INKLINE_DETECT(PointSetCast, declval<T&>().setCast(declval<const MFloatPoint&>()))
INKLINE_DETECT(ScaledOnTheLeft, declval<double>() * declval<const T&>())
static_assert(std::is_constructible_v<MFloatPoint, const MPoint&> == api2022);
// is_constructible also counts constructors reached through an implicit conversion of the
// argument. Before 2022 there must be no such detour from either vector class to a float point,
// not just no direct constructor.
static_assert(std::is_constructible_v<MFloatPoint, const MFloatVector&> == api2022);
static_assert(std::is_constructible_v<MFloatPoint, const MVector&> == api2022);
static_assert(std::is_constructible_v<MFloatPoint, const double*> == api2022);
// Reading from an array of the class's own precision carries no version condition, while the
// double array on the line before does. Dropping the float form would fail in each version.
static_assert(std::is_constructible_v<MFloatPoint, const float*>);
static_assert(FloatPointSetCast<MFloatPoint>::value == api2022);
static_assert(FloatPointGetDoubles<MFloatPoint>::value == api2022);
// The same call compiles in both cases but yields bool before 2022 and MStatus from then on. The
// two read differently in a condition, so the exact type matters and not just that the call
// exists.
static_assert(std::is_same_v<decltype(declval<const MFloatPoint&>().get(declval<float*>())),
                             std::conditional_t<api2022, MStatus, bool>>);
static_assert(ScaledOnTheLeft<MFloatPoint>::value == api2022);
static_assert(std::is_constructible_v<MPoint, const MFloatPoint&> == api2022);
// The double-precision point takes a float array in every version, although it takes a float point
// only from 2022. The two rules are independent and are checked apart.
static_assert(std::is_constructible_v<MPoint, const float*>);
static_assert(std::is_same_v<decltype(declval<const MPoint&>().get(declval<float*>())), MStatus>);
static_assert(PointSetCast<MPoint>::value == api2022);
static_assert(ScaledOnTheLeft<MPoint>::value == api2022);
// A matrix on the left of a point gives an MPoint in every version. This is the counterpart of the
// scale on the left, which depends on the version.
static_assert(std::is_same_v<decltype(declval<const MMatrix&>() * declval<const MPoint&>()), MPoint>);
INKLINE_DETECT(Subtracts, declval<T&>() -= declval<const T&>())
INKLINE_DETECT(HasOne, T::one)
// Stands for an array argument; converting it takes the one user conversion there is, so a
// vector built through a point from the array (which reads four values) does not count.
template <class Element>
struct ArrayArgument {
    // Declared without a body because it is used only in unevaluated expressions. With a plain
    // const float* in its place, a vector that takes a point could be built in one user
    // conversion, pointer to point, and the test would be true without any array constructor. From
    // this type the same route needs two conversions, which the language does not allow.
    operator const Element*() const;
};
// The vector class is a parameter because the double and float vectors gained the same forms at
// the same version. One function keeps the two from drifting apart.
template <class Vector>
constexpr bool vectorFormsFrom600() {
    // Each term compares presence with api600, so below 600 all five forms must be absent and from
    // 600 on all five must be present. A vector with four of them fails in either case.
    return std::is_constructible_v<Vector, const MFloatPoint&> == api600 &&
           std::is_constructible_v<Vector, ArrayArgument<float>> == api600 &&
           std::is_constructible_v<Vector, ArrayArgument<double>> == api600 &&
           Subtracts<Vector>::value == api600 && HasOne<Vector>::value == api600;
}
static_assert(vectorFormsFrom600<MVector>() && vectorFormsFrom600<MFloatVector>());

// Texts: no integer assignment or sum, no ordering, no length of the text's characters, no
// substitution, no status from a number read, no comparison with the character string first.
INKLINE_DETECT(AssignsInt, static_cast<T& (T::*)(int)>(&T::operator=))
INKLINE_DETECT(AssignsUnsigned, static_cast<T& (T::*)(unsigned int)>(&T::operator=))
INKLINE_DETECT(AddsUnsigned, static_cast<T& (T::*)(unsigned int)>(&T::operator+=))
INKLINE_DETECT(SumsInt, static_cast<T (T::*)(int) const>(&T::operator+))
INKLINE_DETECT(SumsUnsigned, static_cast<T (T::*)(unsigned int) const>(&T::operator+))
INKLINE_DETECT(Orders, declval<const T&>() < declval<const T&>())
INKLINE_DETECT(AsCharWithLength, declval<const T&>().asChar(declval<int&>()))
INKLINE_DETECT(AsUtf8, declval<const T&>().asUTF8())
INKLINE_DETECT(NumChars, declval<const T&>().numChars())
INKLINE_DETECT(Substitutes, declval<T&>().substitute(declval<const T&>(), declval<const T&>()))
INKLINE_DETECT(AsIntWithStatus, declval<const T&>().asInt(declval<MStatus*>()))
INKLINE_DETECT(AsDoubleWithStatus, declval<const T&>().asDouble(declval<MStatus*>()))
INKLINE_DETECT(EqualsAfterText, declval<const char*>() == declval<const T&>())
INKLINE_DETECT(DiffersAfterText, declval<const char*>() != declval<const T&>())
static_assert(AssignsInt<MString>::value == api2022 && AssignsUnsigned<MString>::value == api2022);
// The cast to a member pointer picks the overload with exactly this signature. Calling += with an
// unsigned value would prove less, since it could also compile through a conversion to another
// overload, such as one for int or double.
static_assert(AddsUnsigned<MString>::value == api2022);
static_assert(SumsInt<MString>::value == api2022 && SumsUnsigned<MString>::value == api2022);
// Ordering matters to containers: std::map and std::sort need operator< by default, so code that
// uses the string as a map key without its own comparison is refused before 2022.
static_assert(Orders<MString>::value == api2022);
static_assert(AsCharWithLength<MString>::value == api2022 && AsUtf8<MString>::value == api2022);
static_assert(NumChars<MString>::value == api2022 && Substitutes<MString>::value == api2022);
// Reading a number without a status argument is not tested here. What depends on the version is
// passing an MStatus pointer to learn whether the read succeeded.
static_assert(AsIntWithStatus<MString>::value == api2022 &&
              AsDoubleWithStatus<MString>::value == api2022);
// With the character string on the left, a member operator== of the string class does not serve
// before C++20, because the left operand is not converted for a member call. The form needs an
// operator of its own, so it is checked separately.
static_assert(EqualsAfterText<MString>::value == api2022 &&
              DiffersAfterText<MString>::value == api2022);
// The return type decides what can follow the call. A reference to the string allows chaining from
// 2022, while before that the result is a status to test.
static_assert(std::is_same_v<decltype(declval<MString&>().set("")),
                             std::conditional_t<api2022, MString&, MStatus>>);
INKLINE_DETECT(SetsErrorString, declval<T&>().setErrorString(declval<const MString&>()))
static_assert(SetsErrorString<MStatus>::value == api2022);

// Paths and plugs.
INKLINE_DETECT(ExtendsToShapeBelow, declval<T&>().extendToShapeDirectlyBelow(0u))
INKLINE_DETECT(Differs, declval<const T&>() != declval<const T&>())
static_assert(ExtendsToShapeBelow<MDagPath>::value == api600);
// The inequality test on paths came later than extendToShapeDirectlyBelow, which is expected from
// 600. Code for versions in between has to negate == instead.
static_assert(Differs<MDagPath>::value == api2022);
INKLINE_DETECT(IsDynamic, declval<const T&>().isDynamic())
INKLINE_DETECT(Source, declval<const T&>().source())
INKLINE_DETECT(Destinations, declval<const T&>().destinations(declval<MPlugArray&>()))
INKLINE_DETECT(AsBool, declval<const T&>().asBool())
INKLINE_DETECT(AsDoubleInContext, declval<const T&>().asDouble(declval<MDGContext&>()))
INKLINE_DETECT(ChildOfConstAttribute, declval<const T&>().child(declval<const MObject&>()))
INKLINE_DETECT(ChildOfAttribute, declval<const T&>().child(declval<MObject&>()))
INKLINE_DETECT(SetsConstText, declval<T&>().setValue(declval<const MString&>()))
INKLINE_DETECT(SetsText, declval<T&>().setValue(declval<MString&>()))
static_assert(IsDynamic<MPlug>::value == api2022 && Source<MPlug>::value == api2022 &&
              Destinations<MPlug>::value == api2022);
// Reading a bool from a plug, and evaluating a double in a given context, are refused before 2022.
// The context is passed as a mutable object, so the detector does not depend on whether the
// parameter is const.
static_assert(AsBool<MPlug>::value == api2022 && AsDoubleInContext<MPlug>::value == api2022);
// A mutable attribute object works in every version, because it also binds to a const reference.
// Only the const object tells the versions apart: before 2022 the parameter is a non-const
// reference and refuses it.
static_assert(ChildOfConstAttribute<MPlug>::value == api2022 && ChildOfAttribute<MPlug>::value);
// Text follows the same rule as the attribute above. Before 2022 the string must be a mutable
// variable, so a temporary or a const string has to be copied into one before it is set.
static_assert(SetsConstText<MPlug>::value == api2022 && SetsText<MPlug>::value);
static_assert(std::is_same_v<decltype(declval<MPlug&>().setLocked(true)), MStatus>);

// The application, function sets and attributes.
INKLINE_DETECT(ApiVersion, T::apiVersion())
INKLINE_DETECT(BatchRenderState, T::kBatchRender)
static_assert(ApiVersion<MGlobal>::value == api2022);
// The condition runs the other way from its neighbours: this enumerator exists before 2022 and is
// gone from then on. The test of its number further down is compiled under the matching condition.
static_assert(BatchRenderState<MGlobal>::value == !api2022);
static_assert(std::is_default_constructible_v<MFnBase> == api2022);
INKLINE_DETECT(SetNameInNamespace, declval<T&>().setName(declval<const MString&>(), true))
INKLINE_DETECT(FindNetworkedPlug, declval<const T&>().findPlug(declval<const MObject&>(), true))
INKLINE_DETECT(HasAttribute, declval<const T&>().hasAttribute(declval<const MString&>()))
INKLINE_DETECT(OwnClassification, declval<const T&>().classification())
INKLINE_DETECT(TypeClassification, T::classification(declval<const MString&>()))
static_assert(SetNameInNamespace<MFnDependencyNode>::value == api2022);
// Finding a plug by attribute object with the networked flag is tied to 600 and not to 2022,
// unlike the other members checked around it. Moving it to the 2022 group would fail the build at
// 600 and 700.
static_assert(FindNetworkedPlug<MFnDependencyNode>::value == api600);
static_assert(HasAttribute<MFnDependencyNode>::value == api2022);
// Two members share this name. The one called on an object without arguments is new in 2022, and
// the static one that takes a type name is in every version.
static_assert(OwnClassification<MFnDependencyNode>::value == api2022 &&
              TypeClassification<MFnDependencyNode>::value);
INKLINE_DETECT(AddsInstance, declval<T&>().addChild(declval<MObject&>(), 0u, true))
static_assert(AddsInstance<MFnDagNode>::value == api2022);
INKLINE_DETECT(SetsChannelBox, declval<T&>().setChannelBox(true))
INKLINE_DETECT(SetsShortDefault, static_cast<MStatus (T::*)(short)>(&T::setDefault))
INKLINE_DETECT(GetsDefault, declval<T&>().getDefault(declval<double&>()))
INKLINE_DETECT(GetsIndexDefault, declval<const T&>().getDefault(declval<short&>()))
INKLINE_DETECT(GetsDataDefault, declval<T&>().getDefault(declval<MObject&>()))
static_assert(SetsChannelBox<MFnAttribute>::value == api2022);
// A call with a short could compile through the overload for another number type, so the detector
// asks for the exact short overload by its signature.
static_assert(SetsShortDefault<MFnNumericAttribute>::value == api2022);
// The test is for inequality, not for a lower bound. At 400 the defaults are expected, at 450 they
// are not, and from 500 on they are again. Rewriting it as >= 500 would change the answer for 400.
constexpr bool defaultsReadable = MAYA_API_VERSION != 450;
// The enum attribute's setDefault for short goes with the three readers here, whereas the same
// detector on the numeric attribute is tied to 2022 just above. One detector can thus carry a
// different version rule for each class.
static_assert(GetsDefault<MFnNumericAttribute>::value == defaultsReadable &&
              GetsIndexDefault<MFnEnumAttribute>::value == defaultsReadable &&
              SetsShortDefault<MFnEnumAttribute>::value == defaultsReadable &&
              GetsDataDefault<MFnTypedAttribute>::value == defaultsReadable);
INKLINE_DETECT(IsRational, declval<const T&>().isRational())
INKLINE_DETECT(CreatesUnderConstOwner,
               declval<T&>().create(declval<const MPointArray&>(), declval<const MDoubleArray&>(),
                                    1u, T::kOpen, false, false, declval<const MObject&>()))
INKLINE_DETECT(GetsCvByInt, static_cast<MStatus (T::*)(int, MPoint&, MSpace::Space) const>(&T::getCV))
INKLINE_DETECT(KnotByInt, static_cast<double (T::*)(int, MStatus*) const>(&T::knot))
static_assert(IsRational<MFnNurbsCurve>::value == api2022);
// The owner is passed as a const object in the last place, and the points and knots are const
// already. Before 2022 the owner has to be mutable, like the parent of a DAG node above.
static_assert(CreatesUnderConstOwner<MFnNurbsCurve>::value == api2022);
// Control points and knots must have no overload that takes exactly an int, in any version. The
// cast matches the whole signature, so overloads with another index type do not trip this check.
static_assert(!GetsCvByInt<MFnNurbsCurve>::value && !KnotByInt<MFnNurbsCurve>::value);
// is_base_of also holds for indirect bases, so a class inserted between the two would not fail
// this. What must hold is that the data function sets stay within these families.
static_assert(std::is_base_of_v<MFnData, MFnNumericData> &&
              std::is_base_of_v<MFnGeometryData, MFnNurbsCurveData>);

// Arrays: a path array has no copy before 2022, an object array no assignment; the string and
// plug arrays have no one-argument sizing.
INKLINE_DETECT(SetsElement, declval<T&>().set(declval<const MDagPath&>(), 0u))
INKLINE_DETECT(CopiesFrom, declval<T&>().copy(declval<const T&>()))
static_assert(std::is_copy_constructible_v<MDagPathArray> == api2022 &&
              std::is_copy_assignable_v<MDagPathArray> == api2022);
// Replacing one path and copying a whole array through a member arrive together with the copy
// constructor and assignment. Before 2022 an array has to be carried over path by path.
static_assert(SetsElement<MDagPathArray>::value == api2022 &&
              CopiesFrom<MDagPathArray>::value == api2022);
// The two sized constructors take their arguments in opposite order: a source pointer with a
// count, or a count with one path to repeat. They are checked separately so that neither can stand
// in for the other.
static_assert(std::is_constructible_v<MDagPathArray, const MDagPath*, unsigned int> == api2022 &&
              std::is_constructible_v<MDagPathArray, unsigned int, const MDagPath&> == api2022);
// An object array can be copied when it is constructed in every version, but assigned to only from
// 2022. Before that, a class with such a member has no usable implicit assignment.
static_assert(std::is_copy_constructible_v<MObjectArray> &&
              std::is_copy_assignable_v<MObjectArray> == api2022);
static_assert(std::is_constructible_v<MStringArray, unsigned int> == api2022);
static_assert(std::is_constructible_v<MPlugArray, unsigned int, const MPlug&> == api2022);
// Reading a const array gives a reference into it from 2022 and a copy before. Code that keeps the
// address of an element compiles only with the reference form.
static_assert(std::is_same_v<decltype(declval<const MDoubleArray&>()[0]),
                             std::conditional_t<api2022, const double&, double>>);
static_assert(std::is_same_v<decltype(declval<const MStringArray&>()[0]),
                             std::conditional_t<api2022, const MString&, MString>>);

// Iterators, graph walks, modifiers, data handles, computations, boxes, matrices, messages,
// locators and nodes.
INKLINE_DETECT(CurrentItem, declval<const T&>().currentItem())
static_assert(CurrentItem<MItDependencyGraph>::value == api2022);
// The polygon iterator's count and indices change from signed to unsigned in 2022. Comparing them
// with an int then mixes signedness, so the three results are checked one by one for their exact
// type.
static_assert(std::is_same_v<decltype(declval<MItMeshPolygon&>().count()),
                             std::conditional_t<api2022, unsigned int, int>>);
static_assert(std::is_same_v<decltype(declval<MItMeshPolygon&>().index()),
                             std::conditional_t<api2022, unsigned int, int>>);
static_assert(std::is_same_v<decltype(declval<MItMeshPolygon&>().polygonVertexCount()),
                             std::conditional_t<api2022, unsigned int, int>>);
// Before 2022 this call returns nothing, so code that tests its status does not compile there. The
// points arrive through the array argument in both cases.
static_assert(std::is_same_v<decltype(declval<MItMeshPolygon&>().getPoints(
                                 declval<MPointArray&>())),
                             std::conditional_t<api2022, MStatus, void>>);
INKLINE_DETECT(NewPlugValue, declval<T&>().newPlugValueInt(declval<const MPlug&>(), 0))
static_assert(NewPlugValue<MDGModifier>::value == api2022);
INKLINE_DETECT(IsGeneric, declval<const T&>().isGeneric(declval<bool&>(), declval<bool&>()))
INKLINE_DETECT(HandleAttribute, declval<T&>().attribute())
INKLINE_DETECT(Sets2Float, declval<T&>().set2Float(0.0f, 0.0f))
INKLINE_DETECT(Sets3Double, declval<T&>().set3Double(0.0, 0.0, 0.0))
static_assert(IsGeneric<MDataHandle>::value == api2022 &&
              HandleAttribute<MDataHandle>::value == api2022 &&
              Sets2Float<MDataHandle>::value == api2022 && Sets3Double<MDataHandle>::value == api2022);
INKLINE_DETECT(BeginsWithOptions, declval<T&>().beginComputation(true, true, true))
INKLINE_DETECT(Begins, declval<T&>().beginComputation())
INKLINE_DETECT(SetsProgress, declval<T&>().setProgress(0))
static_assert(BeginsWithOptions<MComputation>::value == api2022 && Begins<MComputation>::value);
static_assert(SetsProgress<MComputation>::value == api2022);
INKLINE_DETECT(Intersects, declval<const T&>().intersects(declval<const T&>()))
INKLINE_DETECT(IsSingular, declval<const T&>().isSingular())
static_assert(Intersects<MBoundingBox>::value == api2022 && IsSingular<MMatrix>::value == api2022);
INKLINE_DETECT(RemovesIntArrayIds, T::removeCallbacks(declval<MIntArray&>()))
static_assert(RemovesIntArrayIds<MMessage>::value == !api2022);
// unsigned int and unsigned long are distinct types even on platforms where they have the same
// width, so this comparison is exact everywhere. It changes at the same version at which callbacks
// can no longer be removed through an int array.
static_assert(std::is_same_v<MCallbackId, std::conditional_t<api2022, unsigned long, unsigned int>>);
INKLINE_DETECT(LocalScale, T::localScale)
static_assert(LocalScale<MPxLocatorNode>::value == api2022);
// An override of a virtual function must match its return type, so a node class that overrides
// shouldSave needs a different declaration on each side of this version boundary.
static_assert(std::is_same_v<decltype(declval<MPxNode&>().shouldSave(declval<const MPlug&>(),
                                                                     declval<bool&>())),
                             std::conditional_t<api2022, bool, MStatus>>);
INKLINE_DETECT(PluginLoadMessage, T::kBeforePluginLoad)
static_assert(PluginLoadMessage<MSceneMessage>::value == api2022);
// These hold in every version. A virtual destructor lets a derived object be deleted through a
// pointer to its base, and it makes the class polymorphic, which usually adds a hidden pointer to
// each object and so affects its size.
static_assert(std::has_virtual_destructor_v<MDagPath> &&
              std::has_virtual_destructor_v<MSelectionList> &&
              std::has_virtual_destructor_v<MItDependencyNodes> &&
              std::has_virtual_destructor_v<MItDependencyGraph> &&
              std::has_virtual_destructor_v<MItMeshEdge> &&
              std::has_virtual_destructor_v<MItMeshPolygon> &&
              std::has_virtual_destructor_v<MItMeshVertex> && std::has_virtual_destructor_v<M3dView>);

// Function sets: before 2022 a copy is the implicit member-wise one; from 2022 there is none.
template <class... FunctionSets>
constexpr bool copyableBefore2022() {
    // Construction and assignment are tested apart, because one can be removed without the other.
    // Before 2022 both must be true for each class, and from 2022 both must be false; a class with
    // just one of the two fails in either case.
    return ((std::is_copy_constructible_v<FunctionSets> == !api2022 &&
             std::is_copy_assignable_v<FunctionSets> == !api2022) &&
            ...);
}
static_assert(copyableBefore2022<MFnDependencyNode, MFnDagNode, MFnMesh, MFnNurbsCurve,
                                 MFnNumericAttribute, MFnCamera, MFnSet>());

#if MAYA_API_VERSION >= 20220000
// From 2022 the classes are the versioned namespace's, which plug-in code reaches unqualified.
static_assert(std::is_same_v<MObject, OpenMaya20220000::MObject> &&
              std::is_same_v<MFnDagNode, OPENMAYA_NAMESPACE::MFnDagNode>);
#endif

#undef INKLINE_DETECT

// The type numbers that moved between versions, as the real headers number them.
TEST(ApiDeclarationsTest, TypeNumbersAreThoseOfTheVersion) {
    // One row per type, with a column for each side of the 500 boundary. The name is kept as text
    // so that a failure says which type is wrong.
    struct Case {
        const char* name;
        MFn::Type type;
        int before500;  // 4.0 and 4.5
        int from500;
    };
    // The distance between the columns is not constant: the mesh moves by one, from 286 to 287,
    // while the display layer moves by three, from 700 to 703. The later numbers therefore cannot
    // be derived from the earlier ones by one fixed offset.
    const Case cases[] = {
        {"kShape", MFn::kShape, 239, 240},
        {"kCamera", MFn::kCamera, 241, 242},
        {"kMesh", MFn::kMesh, 286, 287},
        {"kShadingEngine", MFn::kShadingEngine, 310, 311},
        {"kPluginDependNode", MFn::kPluginDependNode, 437, 438},
        {"kDisplayLayer", MFn::kDisplayLayer, 700, 703},
        {"kRenderLayer", MFn::kRenderLayer, 744, 747},
    };
    // The column is chosen by the version being built. At 450 the mesh is expected at 286; at 500,
    // 700 or 20220000 it is expected at 287. EXPECT_EQ does not stop the loop, so one run reports
    // every wrong type.
    for (const Case& c : cases)
        EXPECT_EQ(c.type, MAYA_API_VERSION >= 500 ? c.from500 : c.before500) << c.name;
}

// Other enumerations whose numbers plug-ins and scene records rely on.
TEST(ApiDeclarationsTest, EnumerationNumbersAreThoseOfTheHeaders) {
    // Scene records and plug-ins hold the bare number, so a shift would compile without complaint
    // and then mean a different state. An enumerator inserted earlier without a value of its own
    // would cause such a shift.
    EXPECT_EQ(MRenderUtil::kIprRender, 3);
    EXPECT_EQ(MRenderUtil::kHardwareRender, 4);
    // The four reference messages must be consecutive, with import before export and before ahead
    // of after within each pair. Testing each one catches a swap that checking the first and last
    // would miss.
    EXPECT_EQ(MSceneMessage::kBeforeImportReference, 15);
    EXPECT_EQ(MSceneMessage::kAfterImportReference, 16);
    EXPECT_EQ(MSceneMessage::kBeforeExportReference, 17);
    EXPECT_EQ(MSceneMessage::kAfterExportReference, 18);
    EXPECT_EQ(MSceneMessage::kBeforeSoftwareRender, 19);
    // The interrupted message is at 23, four past the start of the software render. The gap has to
    // be kept when enumerators are added or removed in between.
    EXPECT_EQ(MSceneMessage::kSoftwareRenderInterrupted, 23);
#if MAYA_API_VERSION < 20220000
    // The condition must be one of the preprocessor. In an ordinary function the names are looked
    // up even in a branch that never runs, and the static check above requires that kBatchRender
    // does not exist from 2022.
    EXPECT_EQ(MGlobal::kBatchRender, 2);
    EXPECT_EQ(MFnDependencyNode::kGlobalDynamicAttr, 1);
    EXPECT_EQ(MFnDependencyNode::kLocalDynamicAttr, 2);
    EXPECT_EQ(MFnDependencyNode::kNormalAttr, 3);
#endif
}

// The host keys its type hierarchy by number, so two names on one number would merge two types.
TEST(ApiDeclarationsTest, EveryTypeHasItsOwnNumber) {
    // The list is written by hand, as enumerators cannot be enumerated in C++17. A type added to
    // the header is not checked until it gets a row here. Types that exist only from some version
    // on need a condition, as the last row has.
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
        // emplace leaves an existing entry alone and returns its position with added set to false.
        // If kMesh has 287 and a later row has 287 too, position->second is still kMesh, and the
        // message names both. A third name on that number is reported against kMesh as well, and
        // the loop goes on to the end of the list.
        const auto [position, added] = nameOfNumber.emplace(type, name);
        EXPECT_TRUE(added) << name << " has the number " << type << " of " << position->second;
    }
}

}  // namespace
