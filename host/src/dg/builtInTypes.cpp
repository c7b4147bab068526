/*
 * Fills a scene with the built-in node types and creates its default nodes. The helpers in builtin
 * make attributes of each kind and define types, and registerBuiltInTypes uses them for the root
 * type before calling the registration of each group. A new type takes over its base's attribute
 * list when it is defined, so order matters: a base must be registered, with its attributes added,
 * before types derive from it.
 */
#include "dg/builtInTypes.h"

#include "anim/animTypes.h"
#include "dag/dagTypes.h"
#include "dg/hostAttributes.h"
#include "dg/scene.h"
#include "lights/lightTypes.h"
#include "lights/rendererLights.h"
#include "paint/paintTypes.h"
#include "render/renderTypes.h"
#include "rig/rigTypes.h"
#include "shading/materialCompute.h"
#include "shading/materialTypes.h"
#include "shading/shadingTypes.h"
#include "shapes/shapeTypes.h"
#include "textures/textureTypes.h"

#include <maya/MPxNode.h>

namespace host {

namespace builtin {

std::shared_ptr<NodeType> defineType(Scene& scene, const std::string& name, MFn::Type apiType,
                                     const std::string& baseName, bool isAbstract) {
    auto type = std::make_shared<NodeType>();
    type->name = name;
    type->apiType = apiType;
    type->isAbstract = isAbstract;
    if (!baseName.empty()) {
        // baseName must name a type already registered in this scene, because the result is used
        // directly.
        auto base = scene.findType(baseName);
        // Kept as a raw pointer, which does not keep the base alive; something else must own the
        // base for as long as this type is used.
        type->base = base.get();
        // The list is taken as it stands now, so the base needs its own attributes before this
        // call.
        type->attributes = base->attributes;
        // The two flags come from the base, while the API type and abstractness come from the
        // arguments. A type that starts a new DAG or shape branch has to set them on the returned
        // pointer before others derive from it.
        type->isDag = base->isDag;
        type->isShape = base->isShape;
    }
    // At this point the type has only inherited attributes; callers add their own through the
    // returned pointer, which is the registered object.
    scene.registerType(type);
    return type;
}

std::shared_ptr<Attribute> number(const std::string& name, const std::string& shortName,
                                  NumericType type, double defaultValue) {
    return makeNumericAttribute(name, shortName, type, defaultValue);
}

std::shared_ptr<Attribute> triple(const std::string& name, const std::string& shortName,
                                  NumericType type, double defaultValue,
                                  const std::vector<std::string>& longSuffixes,
                                  const std::vector<std::string>& shortSuffixes) {
    auto attribute = makeNumericAttribute(name, shortName, type, defaultValue, longSuffixes);
    // makeNumericAttribute puts one suffix on both names, so the short names are rewritten here:
    // "translate" and "t" with X and x first give translateX and tX, and then tx. A child beyond
    // the end of shortSuffixes keeps the name it was made with.
    for (size_t i = 0; i < attribute->children.size() && i < shortSuffixes.size(); ++i)
        attribute->children[i]->shortName = shortName + shortSuffixes[i];
    return attribute;
}

std::shared_ptr<Attribute> xyz(const std::string& name, const std::string& shortName,
                               double defaultValue) {
    return triple(name, shortName, NumericType::Double3, defaultValue, {"X", "Y", "Z"},
                  {"x", "y", "z"});
}

std::shared_ptr<Attribute> rgb(const std::string& name, const std::string& shortName,
                               double defaultValue) {
    auto attribute = triple(name, shortName, NumericType::Float3, defaultValue, {"R", "G", "B"},
                            {"r", "g", "b"});
    // Only the parent is marked as a colour; its three channels stay plain floats.
    attribute->usedAsColor = true;
    return attribute;
}

std::shared_ptr<Attribute> namedTriple(const std::string& name, const std::string& shortName,
                                       NumericType type,
                                       std::vector<std::pair<std::string, std::string>> names,
                                       double defaultValue) {
    auto attribute = makeNumericAttribute(name, shortName, type, defaultValue);
    // The children are first named by number and then renamed in full, without the parent's name
    // as a prefix. A child with no entry in names keeps its numbered name, such as the parent's
    // name followed by 2.
    for (size_t i = 0; i < attribute->children.size() && i < names.size(); ++i) {
        attribute->children[i]->name = names[i].first;
        attribute->children[i]->shortName = names[i].second;
    }
    return attribute;
}

std::shared_ptr<Attribute> message(const std::string& name, const std::string& shortName) {
    auto attribute = std::make_shared<Attribute>();
    attribute->name = name;
    attribute->shortName = shortName;
    attribute->kind = AttributeKind::Message;
    return attribute;
}

std::shared_ptr<Attribute> typed(const std::string& name, const std::string& shortName,
                                 MFn::Type dataType) {
    auto attribute = std::make_shared<Attribute>();
    attribute->name = name;
    attribute->shortName = shortName;
    attribute->kind = AttributeKind::Typed;
    attribute->dataType = dataType;
    return attribute;
}

std::shared_ptr<Attribute> enumeration(const std::string& name, const std::string& shortName,
                                       short defaultValue,
                                       std::vector<std::pair<std::string, short>> fields) {
    auto attribute = std::make_shared<Attribute>();
    attribute->name = name;
    attribute->shortName = shortName;
    attribute->kind = AttributeKind::Enum;
    // Matches the short fields and the short range that Attribute::holds applies to enums.
    attribute->numericType = NumericType::Short;
    attribute->defaultValue = defaultValue;
    attribute->enumFields = std::move(fields);
    return attribute;
}

std::shared_ptr<Attribute> compound(const std::string& name, const std::string& shortName,
                                    std::vector<std::shared_ptr<Attribute>> children) {
    auto attribute = std::make_shared<Attribute>();
    attribute->name = name;
    attribute->shortName = shortName;
    attribute->kind = AttributeKind::Compound;
    // The children must be in place before adoptChildren, which numbers them from this list. Each
    // child has one parent link, so handing the same attribute to a second compound would point it
    // at the later one.
    attribute->children = std::move(children);
    adoptChildren(attribute);
    return attribute;
}

std::shared_ptr<Attribute> matrix(const std::string& name, const std::string& shortName) {
    auto attribute = std::make_shared<Attribute>();
    attribute->name = name;
    attribute->shortName = shortName;
    attribute->kind = AttributeKind::Matrix;
    return attribute;
}

std::shared_ptr<Attribute> arrayOf(std::shared_ptr<Attribute> attribute) {
    // Changes the given attribute and returns the same pointer, so calls can be nested around a
    // maker such as compound. Only this attribute becomes an array, not its children.
    attribute->array = true;
    return attribute;
}

std::shared_ptr<Attribute> output(std::shared_ptr<Attribute> attribute) {
    // For values that are read but neither set from outside nor saved. The flags change on this
    // attribute alone; the children of a compound keep theirs.
    attribute->writable = false;
    attribute->storable = false;
    return attribute;
}

void add(NodeType& type, std::initializer_list<std::shared_ptr<Attribute>> attributes) {
    // Attributes are added in the order listed, which matters because an attribute records its
    // position among the type's top-level ones.
    for (const auto& attribute : attributes) type.addAttribute(attribute);
}

}  // namespace builtin

void registerBuiltInTypes(Scene& scene) {
    using namespace builtin;
    // The root has no base, so it can be defined first. Its attributes are added before the
    // registrations below, so that types derived from it take them over.
    auto dependNode = defineType(scene, "dependNode", MFn::kDependencyNode, "", true);
    // These static members belong to the whole process and not to one scene, so calling this
    // function again replaces them with new attributes.
    MPxNode::message = ObjectAccess::wrap(message("message", "msg"));
    MPxNode::caching = ObjectAccess::wrap(number("caching", "cch", NumericType::Boolean));
    MPxNode::isHistoricallyInteresting =
        ObjectAccess::wrap(number("isHistoricallyInteresting", "ihi", NumericType::Char, 2));
    MPxNode::state = ObjectAccess::wrap(enumeration(
        "nodeState", "nds", 0, {{"Normal", 0}, {"HasNoEffect", 1}, {"Blocking", 2}}));
    // Unwraps the same attribute objects the static members hold, so MPxNode::message and the
    // attribute on dependNode are one object and can be compared by identity.
    for (const MObject* attribute : {&MPxNode::message, &MPxNode::caching,
                                     &MPxNode::isHistoricallyInteresting, &MPxNode::state})
        dependNode->addAttribute(ObjectAccess::as<Attribute>(*attribute));

    // defineType finds a base only among types already registered, so a group that derives from
    // another's types must stay below it. Check the bases a group uses before moving its line.
    registerDagTypes(scene);
    registerShadingTypes(scene);
    registerMaterialComputes(scene);
    registerMaterialTypes(scene);
    registerTextureTypes(scene);
    registerShapeTypes(scene);
    registerLightTypes(scene);
    registerRendererLightTypes(scene);
    registerPaintTypes(scene);
    registerRenderTypes(scene);
    registerReferenceType(scene);
    registerAnimTypes(scene);
    registerRigTypes(scene);
    // Last, so every type registered above gets the attributes the host adds to its kind.
    addHostAttributes(scene);
}

void createDefaultNodes(Scene& scene) {
    // Call this after registerBuiltInTypes, since the default nodes are made from the types it
    // registers.
    createDefaultShadingNodes(scene);
    createDefaultCameras(scene);
    createDefaultRenderNodes(scene);
}

}  // namespace host
