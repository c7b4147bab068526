/*
 * Tells whether a plug holds an angle, first by the name of its attribute or that attribute's
 * parent, then, for an attribute named output, by the type of its node.
 */
#include "anim/angularPlugs.h"

#include "dg/attribute.h"
#include "dg/node.h"

#include <set>
#include <string>

namespace host::anim {

namespace {

// Angle attributes by long name, with their X/Y/Z children found through their parents.
bool isAngleAttribute(const Attribute& attribute) {
    static const std::set<std::string> names{
        "rotate",           "rotateAxis", "jointOrient",        "preferredAngle",
        "inRotate1",        "inRotate2",  "outRotate",          "constraintRotate",
        "targetRotate",     "restRotate", "targetOffsetRotate", "constraintJointOrient",
        "targetJointOrient"};
    // A child such as rotateX is not listed itself; it passes through its parent rotate, provided
    // the parent has a numeric type.
    if (names.count(attribute.name)) return true;
    auto parent = attribute.parentAttribute();
    return parent && names.count(parent->name) && parent->numericType != NumericType::Invalid;
}

}  // namespace

bool isAngularPlug(const PlugRef& plug) {
    // Must come first, as the attribute and node are dereferenced below.
    if (plug.isNull()) return false;
    if (isAngleAttribute(*plug.attribute)) return true;
    const NodeType& type = *plug.node->type;
    return plug.attribute->name == "output" && (type.isA("animCurveTA") || type.isA("animCurveUA"));
}

}  // namespace host::anim
