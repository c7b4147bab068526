/*
 * Defines the surfaceShape base type with its display, tweak and component group attributes, then
 * hands the scene to one registration function per concern. The base has to be in the scene first,
 * because the types registered after it may name it as their parent. Nothing is kept here between
 * calls: whatever is defined lives in the scene passed in.
 */
#include "shapes/shapeTypes.h"

#include "dg/builtInTypes.h"
#include "dg/scene.h"
#include "history/historyTypes.h"

namespace host {

namespace {

using namespace builtin;

// compInstObjGroups: the per-instance component groups of a shape's history, kept so that
// scene files can connect them.
std::shared_ptr<Attribute> componentInstanceGroups() {
    // Builds a two-level array, instances on the outside and groups within each. The inner
    // compound is completed first because the outer one takes it as its child.
    auto groups = compound("compObjectGroups", "cog",
                           {typed("compObjectGrpCompList", "cgcl", MFn::kComponentListData),
                            number("compObjectGroupId", "cgid", NumericType::Int)});
    // A message attribute stands for a connection rather than a value, so both levels are marked
    // as such.
    groups->kind = AttributeKind::Message;
    auto instances = compound("compInstObjGroups", "ciog", {arrayOf(groups)});
    instances->kind = AttributeKind::Message;
    return arrayOf(instances);
}

std::shared_ptr<Attribute> velocityRamp(const std::string& name, const std::string& shortName) {
    return arrayOf(triple(name, shortName, NumericType::Float3, 0,
                          {"_Position", "_FloatValue", "_Interp"}, {"p", "fv", "i"}));
}

}  // namespace

void registerShapeTypes(Scene& scene) {
    auto surfaceShape = defineType(scene, "surfaceShape", MFn::kSurface, "shape", true);
    add(*surfaceShape,
        {number("visibleInReflections", "vir", NumericType::Boolean, 0),
         number("visibleInRefractions", "vif", NumericType::Boolean, 0),
         number("doubleSided", "ds", NumericType::Boolean, 1),
         number("opposite", "op", NumericType::Boolean, 0),
         number("smoothShading", "smo", NumericType::Boolean, 1),
         number("motionBlur", "mb", NumericType::Boolean, 1),
         number("tweak", "tw", NumericType::Boolean, 0),
         number("relativeTweak", "rtw", NumericType::Boolean, 1), componentInstanceGroups(),
         velocityRamp("collisionOffsetVelocityMultiplier", "covm"),
         velocityRamp("collisionDepthVelocityMultiplier", "cdvm")});

    // These calls come after surfaceShape and its attributes are complete.
    registerMeshType(scene);
    registerPolyCreatorTypes(scene);
    history::registerHistoryTypes(scene);
    registerNurbsTypes(scene);
    registerTrimTypes(scene);
    registerSubdivType(scene);
    registerCameraType(scene);
}

}  // namespace host
