/*
 * Defines the DAG base types from the root down, each naming its parent type, and declares which
 * attributes affect which matrix outputs. The attribute objects are shared between steps:
 * dagNode's world matrices are used again as targets of transform's channels, and the locator's
 * attributes are also published through the static members of MPxLocatorNode. Those members are
 * assigned here, so registration has to run before code that uses them.
 */
#include "dag/dagTypes.h"

#include "dg/builtInTypes.h"
#include "dg/scene.h"
#include "shapes/builtInCompute.h"

#include <maya/MPxLocatorNode.h>

namespace host {

namespace {

using namespace builtin;

// instObjGroups[i] is the instance's membership in sets; its objectGroups[k] the membership of
// a part of it (a face set). Both connect like messages into the sets' member lists.
std::shared_ptr<Attribute> instanceGroups() {
    auto objectGroups = compound(
        "objectGroups", "og",
        {typed("objectGrpCompList", "gcl", MFn::kComponentListData),
         number("objectGroupId", "gid", NumericType::Int),
         number("objectGrpColor", "gco", NumericType::Short, -1)});
    // The kind is changed only after the compound has been built with its children, so the group
    // connects like a message and still has its component list, id and colour below it.
    objectGroups->kind = AttributeKind::Message;
    auto groups = compound("instObjGroups", "iog", {arrayOf(objectGroups)});
    groups->kind = AttributeKind::Message;
    // Two array levels give a group plug two indices, instance first and group second, as in
    // {instance, group}.
    return arrayOf(groups);
}

}  // namespace

void registerDagTypes(Scene& scene) {
    auto dagNode = defineType(scene, "dagNode", MFn::kDagNode, "dependNode", true);
    dagNode->isDag = true;
    // Per instance: the node's world matrix and its parents', and their inverses.
    auto worldMatrix = output(arrayOf(matrix("worldMatrix", "wm")));
    auto worldInverse = output(arrayOf(matrix("worldInverseMatrix", "wim")));
    auto parentMatrix = output(arrayOf(matrix("parentMatrix", "pm")));
    auto parentInverse = output(arrayOf(matrix("parentInverseMatrix", "pim")));
    add(*dagNode, {number("visibility", "v", NumericType::Boolean, 1),
                   number("intermediateObject", "io", NumericType::Boolean, 0),
                   instanceGroups(), message("drawOverride", "do"),
                   arrayOf(message("renderLayerInfo", "rlio")), worldMatrix, worldInverse,
                   parentMatrix, parentInverse});
    // The world matrices and the parent inverse all depend on the parent matrix, so a change above
    // the node has to mark all three as out of date.
    for (const auto& dependent : {worldMatrix, worldInverse, parentInverse})
        dagNode->addAffects(parentMatrix.get(), dependent.get());
    // Names the pair that links a node to the levels around it; through the affects declared
    // above, a change in parentMatrix goes on to worldMatrix.
    dagNode->inheritedOutput = worldMatrix.get();
    dagNode->inheritedInput = parentMatrix.get();

    auto transform = defineType(scene, "transform", MFn::kTransform, "dagNode");
    transform->creator = builtInCompute(nullptr);
    // The children are named after pairs of axes, so the plain X, Y, Z triple does not fit here.
    auto shear = namedTriple("shear", "sh", NumericType::Double3,
                             {{"shearXY", "shxy"}, {"shearXZ", "shxz"}, {"shearYZ", "shyz"}});
    // Kept in one list because each channel is both added to the type and declared as affecting
    // the outputs; a channel added elsewhere would leave the matrices stale when it changes. Scale
    // starts at 1 and the offsets and angles at 0, so a new transform does not move anything. The
    // rotateOrder numbers must agree with those eulerRotation takes, 0 for xyz up to 5 for zyx.
    const std::vector<std::shared_ptr<Attribute>> channels{
        xyz("translate", "t", 0),
        xyz("rotate", "r", 0),
        xyz("scale", "s", 1),
        shear,
        xyz("rotatePivot", "rp", 0),
        xyz("scalePivot", "sp", 0),
        xyz("rotatePivotTranslate", "rpt", 0),
        xyz("scalePivotTranslate", "spt", 0),
        xyz("rotateAxis", "ra", 0),
        enumeration("rotateOrder", "ro", 0,
                    {{"xyz", 0}, {"yzx", 1}, {"zxy", 2}, {"xzy", 3}, {"yxz", 4}, {"zyx", 5}}),
        number("inheritsTransform", "it", NumericType::Boolean, 1),
        matrix("offsetParentMatrix", "opm")};
    for (const auto& channel : channels) transform->addAttribute(channel);
    auto localMatrix = output(matrix("matrix", "m"));
    auto inverseMatrix = output(matrix("inverseMatrix", "im"));
    auto xformMatrix = output(matrix("xformMatrix", "xm"));
    add(*transform, {localMatrix, inverseMatrix, xformMatrix});
    // Twelve channels times five outputs gives 60 pairs. They are declared on transform, since
    // dagNode has the world matrices but not these channels. The parent matrices are left out
    // because a node's own channels do not move what is above it.
    for (const auto& channel : channels)
        for (const auto& dependent :
             {localMatrix, inverseMatrix, xformMatrix, worldMatrix, worldInverse})
            transform->addAffects(channel.get(), dependent.get());

    auto shape = defineType(scene, "shape", MFn::kShape, "dagNode", true);
    // MDagPath reads this flag to tell shapes from transforms among a node's children.
    shape->isShape = true;
    add(*shape, {number("primaryVisibility", "vis", NumericType::Boolean, 1),
                 number("castsShadows", "csh", NumericType::Boolean, 1),
                 number("receiveShadows", "rcsh", NumericType::Boolean, 1)});

    auto locator = defineType(scene, "locator", MFn::kLocator, "shape");
    auto position = xyz("localPosition", "lp", 0);
    auto scale = xyz("localScale", "los", 1);
    locator->addAttribute(position);
    locator->addAttribute(scale);
    // Wraps the same attribute objects that were just added to the type, so a plug-in that names
    // localPosition refers to the attribute the locator nodes have. The children are taken in X,
    // Y, Z order.
    MPxLocatorNode::localPosition = ObjectAccess::wrap(position);
    MPxLocatorNode::localPositionX = ObjectAccess::wrap(position->children[0]);
    MPxLocatorNode::localPositionY = ObjectAccess::wrap(position->children[1]);
    MPxLocatorNode::localPositionZ = ObjectAccess::wrap(position->children[2]);
    // The locators have a scale in every version; the API names it from 2022 on.
#if MAYA_API_VERSION >= 20220000
    MPxLocatorNode::localScale = ObjectAccess::wrap(scale);
    MPxLocatorNode::localScaleX = ObjectAccess::wrap(scale->children[0]);
    MPxLocatorNode::localScaleY = ObjectAccess::wrap(scale->children[1]);
    MPxLocatorNode::localScaleZ = ObjectAccess::wrap(scale->children[2]);
#endif
}

}  // namespace host
