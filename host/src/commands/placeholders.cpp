#include "commands/placeholders.h"

#include "dg/builtInTypes.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/packedElements.h"
#include "dg/scene.h"

#include <map>
#include <set>

namespace host::commands {

namespace {

struct PlaceholderRecord {
    std::weak_ptr<Node> node;
    std::string typeName;
};

// Written type names by node; an entry counts only while its node is the one it was made for.
std::map<const Node*, PlaceholderRecord>& records() {
    static auto* instance = new std::map<const Node*, PlaceholderRecord>;
    return *instance;
}

void ensurePlaceholderTypes() {
    Scene& current = scene();
    if (!current.findType("unknown"))
        builtin::defineType(current, "unknown", MFn::kUnknown, "dependNode");
    if (!current.findType("unknownTransform"))
        builtin::defineType(current, "unknownTransform", MFn::kUnknownTransform, "transform");
    if (!current.findType("unknownDag"))
        builtin::defineType(current, "unknownDag", MFn::kUnknownDag, "shape");
}

// Shape types of the host and its common plug-ins that the stand-in does not model; their
// nodes are written under a transform of their own.
bool isShapeTypeName(const std::string& typeName) {
    static const std::set<std::string> shapes{
        "imagePlane",     "follicle",       "hairSystem",       "nParticle",
        "particle",       "fluidShape",     "pfxHair",          "pfxToon",
        "clusterHandle",  "baseLattice",    "lattice",          "annotationShape",
        "distanceDimShape", "paramDimension", "arcLengthDimension", "renderBox",
        "renderSphere",   "renderCone",
        "deformBend",     "deformFlare",    "deformSine",       "deformSquash",
        "deformTwist",    "deformWave",     "softModHandle",    "sketchPlane",
        "gpuCache",       "aiStandIn",      "aiVolume",
        "nCloth",         "nRigid",         "xgmDescription",   "xgmSplineDescription",
        "bifrostGraphShape", "mayaUsdProxyShape", "assemblyReference"};
    if (shapes.count(typeName)) return true;
    // Lights of the host and of renderer plug-ins: "pointLight", "aiAreaLight", ...
    const std::string suffix = "Light";
    return typeName.size() > suffix.size() &&
           typeName.compare(typeName.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Collects every stored instance of the attribute at the end of the chain below `data` (the
// storage of chain[level]): all elements of array levels on the way. Packed runs turn into
// elements first, laid out for the children the attributes have now.
void collectInstances(PlugData& data, const std::vector<const Attribute*>& chain, size_t level,
                      std::vector<PlugData*>& out) {
    const Attribute* attribute = chain[level];
    auto visit = [&](PlugData& instance) {
        if (level + 1 == chain.size())
            out.push_back(&instance);
        else
            collectInstances(instance.children[static_cast<size_t>(chain[level + 1]->childIndex)],
                             chain, level + 1, out);
    };
    if (attribute->array) {
        expandPackedElements(data, *attribute);
        for (auto& [index, element] : data.elements) visit(element);
    } else {
        visit(data);
    }
}

std::shared_ptr<Attribute> cloneAttribute(const Attribute& model, const std::string& name) {
    auto copy = std::make_shared<Attribute>();
    copy->name = name;
    copy->shortName = name;
    copy->kind = model.kind;
    copy->numericType = model.numericType;
    copy->dataType = model.dataType;
    copy->defaultValue = model.defaultValue;
    copy->enumFields = model.enumFields;
    copy->usedAsColor = model.usedAsColor;
    for (const auto& child : model.children) {
        copy->children.push_back(cloneAttribute(*child, child->name));
        copy->children.back()->shortName = child->shortName;
        copy->children.back()->array = child->array;
    }
    adoptChildren(copy);
    return copy;
}

std::shared_ptr<Attribute> makeLeaf(const std::string& name, ValueShape shape,
                                    const Attribute* model) {
    if (model) return cloneAttribute(*model, name);
    switch (shape) {
        case ValueShape::Number:
            return builtin::number(name, name, NumericType::Double);
        case ValueShape::Boolean:
            return builtin::number(name, name, NumericType::Boolean);
        case ValueShape::Message:
            return builtin::message(name, name);
        case ValueShape::Text:
            break;
    }
    return builtin::typed(name, name, MFn::kInvalid);
}

// Attaches a new child attribute to a dynamic compound of the node.
bool attachChild(const std::shared_ptr<Node>& node, const std::shared_ptr<Attribute>& parent,
                 const std::shared_ptr<Attribute>& child) {
    const int top = node->topLevelIndex(*parent);
    if (top < 0) return false;
    std::vector<const Attribute*> chain;
    for (const Attribute* current = parent.get(); current;
         current = current->parentAttribute().get())
        chain.insert(chain.begin(), current);
    std::vector<PlugData*> instances;
    collectInstances(node->data[static_cast<size_t>(top)], chain, 0, instances);
    child->dynamic = true;
    parent->children.push_back(child);
    child->setParent(parent);
    child->childIndex = static_cast<int>(parent->children.size()) - 1;
    for (PlugData* instance : instances) {
        instance->children.emplace_back();
        initializePlugData(instance->children.back(), *child);
    }
    return true;
}

}  // namespace

PlaceholderKind placeholderKind(const std::string& typeName, bool hasParent, bool isParent) {
    if (hasParent && !isParent && isShapeTypeName(typeName)) return PlaceholderKind::Shape;
    return hasParent || isParent ? PlaceholderKind::Transform : PlaceholderKind::Dependency;
}

std::shared_ptr<Node> createPlaceholder(const std::string& typeName, const std::string& name,
                                        PlaceholderKind kind, const std::shared_ptr<Node>& parent,
                                        std::string& error) {
    ensurePlaceholderTypes();
    const char* placeholderTypeName = kind == PlaceholderKind::Shape       ? "unknownDag"
                                      : kind == PlaceholderKind::Transform ? "unknownTransform"
                                                                           : "unknown";
    auto node = scene().createNode(placeholderTypeName, name.empty() ? typeName + "1" : name,
                                   parent, &error);
    if (node) records()[node.get()] = PlaceholderRecord{node, typeName};
    return node;
}

std::string placeholderType(const Node& node) {
    auto found = records().find(&node);
    if (found == records().end() || found->second.node.lock().get() != &node) return {};
    return found->second.typeName;
}

std::string reportedTypeName(const Node& node) {
    std::string written = placeholderType(node);
    return written.empty() ? node.type->name : written;
}

PlugRef addAttributePath(const std::shared_ptr<Node>& node, const std::vector<AttributeStep>& steps,
                         ValueShape shape, const Attribute* model, std::string& error) {
    std::shared_ptr<Attribute> current;
    for (size_t i = 0; i < steps.size(); ++i) {
        const AttributeStep& step = steps[i];
        const bool leaf = i + 1 == steps.size();
        std::shared_ptr<Attribute> next;
        if (!current) {
            next = node->findAttribute(step.name);
        } else {
            for (const auto& child : current->children)
                if (child->name == step.name || child->shortName == step.name) next = child;
        }
        if (!next) {
            next = leaf ? makeLeaf(step.name, shape, model)
                        : builtin::compound(step.name, step.name, {});
            // A model's array-ness follows the path: an index asks for an array.
            next->array = step.indexed;
            bool added = current ? (current->dynamic && attachChild(node, current, next))
                                 : node->addDynamicAttribute(next);
            if (!added) {
                error = "cannot add the attribute '" + step.name + "' to " + node->name;
                return PlugRef();
            }
        } else if (!leaf && next->kind != AttributeKind::Compound &&
                   next->kind != AttributeKind::Message &&
                   numericComponentCount(next->numericType) < 2) {
            error = "the attribute '" + step.name + "' of " + node->name + " has no children";
            return PlugRef();
        }
        current = next;
    }
    return findPlug(node, steps, error);
}

namespace {

bool isMeshPlug(const Attribute& attribute) {
    return attribute.kind == AttributeKind::Typed &&
           (attribute.dataType == MFn::kMeshData || attribute.dataType == MFn::kInvalid);
}

// What settling has done so far: the data each placeholder hands on (null while it is being
// looked up, which stops a cycle) and the modelled nodes whose inputs are settled.
struct Settling {
    std::map<const Node*, std::shared_ptr<Object>> handedOn;
    std::set<const Node*> settledInputs;
    std::set<std::string> typesMet;
};

std::shared_ptr<Object> geometryThrough(Node& placeholder, Settling& settling);

// Settles every placeholder upstream of a modelled node's geometry inputs first, so that
// evaluating the node reads what they hand on rather than nothing.
void settleInputsOf(Node& node, Settling& settling) {
    if (!settling.settledInputs.insert(&node).second) return;
    for (const auto& [key, connection] : node.incoming) {
        if (!isMeshPlug(*connection.plug.attribute)) continue;
        Node& source = *connection.other.node;
        if (placeholderType(source).empty())
            settleInputsOf(source, settling);
        else
            geometryThrough(source, settling);
    }
}

// The mesh data a placeholder hands on: that of its first mesh input with any, looked up
// through further placeholders and modelled nodes. Records the placeholder types met.
std::shared_ptr<Object> geometryThrough(Node& placeholder, Settling& settling) {
    auto known = settling.handedOn.find(&placeholder);
    if (known != settling.handedOn.end()) return known->second;
    settling.handedOn[&placeholder] = nullptr;
    settling.typesMet.insert(placeholderType(placeholder));
    // Mesh inputs first; then links between two placeholders, made as messages as neither
    // end's type is known, which may carry the mesh all the same.
    for (const bool messageLinks : {false, true}) {
        for (const auto& [key, connection] : placeholder.incoming) {
            const PlugRef& source = connection.other;
            const bool betweenPlaceholders =
                !placeholderType(*source.node).empty() &&
                connection.plug.attribute->kind == AttributeKind::Message;
            if (messageLinks ? !betweenPlaceholders : !isMeshPlug(*connection.plug.attribute))
                continue;
            std::shared_ptr<Object> data;
            if (!placeholderType(*source.node).empty()) {
                data = geometryThrough(*source.node, settling);
            } else {
                settleInputsOf(*source.node, settling);
                if (PlugData* value = evaluatePlug(source)) data = value->data;
            }
            if (!data || data->apiType() != MFn::kMeshData) continue;
            // Every mesh output of the placeholder hands the geometry on; what was evaluated
            // from them before is out of date.
            for (auto& [outKey, out] : placeholder.outgoing) {
                if (!isMeshPlug(*out.plug.attribute)) continue;
                if (PlugData* storage = placeholder.plugData(out.plug, true)) {
                    storage->data = data;
                    propagateDirty(out.plug);
                }
            }
            settling.handedOn[&placeholder] = data;
            return data;
        }
    }
    return nullptr;
}

}  // namespace

void settlePlaceholderGeometry(const std::function<void(const std::string& typeName)>& noteType) {
    Settling settling;
    for (const auto& node : scene().nodes()) {
        if (!placeholderType(*node).empty()) continue;
        for (const auto& [key, connection] : node->incoming) {
            // Mesh inputs, and geometry inputs of any type (a groupParts after a deformer).
            if (!isMeshPlug(*connection.plug.attribute)) continue;
            Node& source = *connection.other.node;
            if (placeholderType(source).empty()) continue;
            settling.typesMet.clear();
            geometryThrough(source, settling);
            for (const std::string& type : settling.typesMet) noteType(type);
        }
    }
}

}  // namespace host::commands
