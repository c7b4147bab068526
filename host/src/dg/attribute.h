#ifndef INKLINE_HOST_DG_ATTRIBUTE_H
#define INKLINE_HOST_DG_ATTRIBUTE_H

#include "core/object.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace host {

class NodeType;

// What kind of values an attribute holds.
enum class AttributeKind { Numeric, Enum, Message, Typed, Compound, Matrix };

// The numeric data types, numbered as MFnNumericData::Type.
enum class NumericType {
    Invalid = 0,
    Boolean,
    Byte,
    Char,
    Short,
    Short2,
    Short3,
    Int,
    Int2,
    Int3,
    Float,
    Float2,
    Float3,
    Double,
    Double2,
    Double3,
    Double4,
    Addr
};

// How many numeric components a numeric type has (1 for scalars).
int numericComponentCount(NumericType type);
// The scalar type of one component of a numeric compound type.
NumericType numericComponentType(NumericType type);
// Whether values of the type are whole numbers (rounded when set from a double).
bool numericIsIntegral(NumericType type);

// One attribute: its names, kind, defaults, limits, flags and children. Created by the
// attribute function sets, then added to a node type (static) or to one node (dynamic).
class Attribute final : public Object {
public:
    ~Attribute() override;
    MFn::Type apiType() const override;
    // Numeric compounds (points, colours) are numeric and compound attributes at once.
    bool hasFn(MFn::Type type) const override;

    std::string name;
    std::string shortName;
    AttributeKind kind = AttributeKind::Numeric;
    NumericType numericType = NumericType::Invalid;
    MFn::Type dataType = MFn::kInvalid;  // for typed attributes

    double defaultValue = 0.0;  // numeric scalar or enum default
    std::string defaultString;  // typed string default
    MObject defaultData;        // typed data default

    bool hasMin = false, hasMax = false, hasSoftMin = false, hasSoftMax = false;
    double minValue = 0.0, maxValue = 0.0, softMinValue = 0.0, softMaxValue = 0.0;

    bool keyable = false;
    bool storable = true;
    bool readable = true;
    bool writable = true;
    bool hidden = false;
    bool array = false;
    bool usedAsColor = false;
    bool connectable = true;
    bool cached = true;
    bool indexMatters = true;
    bool channelBox = false;
    bool dynamic = false;  // added to one node, not to its type
    bool generic = false;  // connects to attributes of any kind (a reference's placeholders)

    std::vector<std::pair<std::string, short>> enumFields;  // in the order they were added

    std::vector<std::shared_ptr<Attribute>> children;  // compound and numeric compounds
    int childIndex = -1;  // position among the parent's children

    // Where the attribute lives once added: the owning type (static attributes) and its
    // position among the type's top-level attributes. Children take their parent's owner.
    const NodeType* ownerType = nullptr;
    int topLevelIndex = -1;

    std::shared_ptr<Attribute> parentAttribute() const { return parent_.lock(); }
    // The same parent unowned, for the chain walks of every plug read: no reference count to
    // touch. A parent clears it in its children when it goes.
    const Attribute* parentInChain() const { return parentInChain_; }
    // Sets the parent (null for none), keeping both links in step.
    void setParent(const std::shared_ptr<Attribute>& newParent) {
        parent_ = newParent;
        parentInChain_ = newParent.get();
    }
    // Levels from the top-level attribute down to this one, both counted.
    size_t chainDepth() const {
        size_t depth = 1;
        for (const Attribute* above = parentInChain_; above; above = above->parentInChain_) ++depth;
        return depth;
    }
    bool isCompoundLike() const { return !children.empty(); }
    // Clamps a numeric value to the hard limits.
    double clamp(double value) const;
    // Whether a numeric value, once clamped, can be stored: finite and within the range of the
    // attribute's type (a short for enums).
    bool holds(double value) const;
    // The field value of an enum field name, or false.
    bool enumValue(const std::string& field, short& value) const;
    // The field name of an enum value, or empty.
    std::string enumName(short value) const;
    // Finds a descendant (or this attribute) by long or short name.
    std::shared_ptr<Attribute> findDescendant(const std::string& attributeName);

private:
    std::weak_ptr<Attribute> parent_;
    const Attribute* parentInChain_ = nullptr;
};

// Makes a numeric attribute with the given names and type, and its children when the type has
// several components (named after the parent with the given suffixes, or 0, 1, 2...).
std::shared_ptr<Attribute> makeNumericAttribute(const std::string& name,
                                                const std::string& shortName, NumericType type,
                                                double defaultValue,
                                                const std::vector<std::string>& childSuffixes = {});

// Detaches an attribute (and its children) from the type it was added to.
void releaseAttribute(Attribute& attribute);

// Links children to a compound parent.
void adoptChildren(const std::shared_ptr<Attribute>& parent);

}  // namespace host

#endif
