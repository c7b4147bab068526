/*
 * Implements what an attribute knows about its values and its place in a compound: component
 * counts, limits, storable ranges, enum fields and the links between parent and children.
 * makeNumericAttribute builds a scalar, or a parent whose children adoptChildren then links and
 * numbers. Parents own their children through shared pointers, while children point back through a
 * weak link and a raw one that must change together.
 */
#include "dg/attribute.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace host {

int numericComponentCount(NumericType type) {
    switch (type) {
        case NumericType::Short2:
        case NumericType::Int2:
        case NumericType::Float2:
        case NumericType::Double2:
            return 2;
        case NumericType::Short3:
        case NumericType::Int3:
        case NumericType::Float3:
        case NumericType::Double3:
            return 3;
        case NumericType::Double4:
            return 4;
        // Also covers Invalid and Addr, so a caller looping over components gets one and not zero.
        default:
            return 1;
    }
}

NumericType numericComponentType(NumericType type) {
    switch (type) {
        case NumericType::Short2:
        case NumericType::Short3:
            return NumericType::Short;
        case NumericType::Int2:
        case NumericType::Int3:
            return NumericType::Int;
        case NumericType::Float2:
        case NumericType::Float3:
            return NumericType::Float;
        case NumericType::Double2:
        case NumericType::Double3:
        case NumericType::Double4:
            return NumericType::Double;
        // Scalars are their own component type, so applying this twice gives the same result as
        // once.
        default:
            return type;
    }
}

bool numericIsIntegral(NumericType type) {
    // Reduced to one component first, so Int3 answers as Int does and Float3 as Float.
    switch (numericComponentType(type)) {
        case NumericType::Boolean:
        case NumericType::Byte:
        case NumericType::Char:
        case NumericType::Short:
        case NumericType::Int:
        case NumericType::Addr:
            return true;
        default:
            return false;
    }
}

Attribute::~Attribute() {
    // A child may be held elsewhere and outlive this parent. The weak link then expires by itself,
    // but the raw one would dangle. The comparison spares a child that has since been given
    // another parent.
    for (const auto& child : children)
        if (child->parentInChain_ == this) child->parentInChain_ = nullptr;
}

MFn::Type Attribute::apiType() const {
    switch (kind) {
        case AttributeKind::Numeric:
            return MFn::kNumericAttribute;
        case AttributeKind::Enum:
            return MFn::kEnumAttribute;
        case AttributeKind::Message:
            return MFn::kMessageAttribute;
        case AttributeKind::Typed:
            return MFn::kTypedAttribute;
        case AttributeKind::Compound:
            return MFn::kCompoundAttribute;
        case AttributeKind::Matrix:
            return MFn::kMatrixAttribute;
    }
    return MFn::kAttribute;
}

bool Attribute::hasFn(MFn::Type type) const {
    // A Float3 point has kind Numeric yet owns children, so apiType alone would not report it as a
    // compound.
    if (type == MFn::kCompoundAttribute && isCompoundLike()) return true;
    return Object::hasFn(type);
}

double Attribute::clamp(double value) const {
    // The maximum is applied last and wins if the limits cross: with minimum 5 and maximum 3,
    // every number becomes 3. NaN passes through unchanged, as its comparisons are false.
    if (hasMin) value = std::max(value, minValue);
    if (hasMax) value = std::min(value, maxValue);
    return value;
}

bool Attribute::holds(double value) const {
    // Clamping comes first, so 1000000 on a Short with maximum 100 is tested as 100 and fits. NaN
    // survives the clamp and is refused by the finite test.
    value = clamp(value);
    if (!std::isfinite(value)) return false;
    // Tested before numericType, and by range alone: the value need not belong to a field.
    if (kind == AttributeKind::Enum)
        return value >= std::numeric_limits<short>::min() &&
               value <= std::numeric_limits<short>::max();
    switch (numericComponentType(numericType)) {
        // The joint range is -128 to 255, so -100 and 200 fit while 300 does not.
        case NumericType::Byte:
        case NumericType::Char:
            // Either signedness of a byte.
            return value >= std::numeric_limits<signed char>::min() &&
                   value <= std::numeric_limits<unsigned char>::max();
        case NumericType::Short:
            return value >= std::numeric_limits<short>::min() &&
                   value <= std::numeric_limits<short>::max();
        case NumericType::Int:
            return value >= std::numeric_limits<int>::min() &&
                   value <= std::numeric_limits<int>::max();
        case NumericType::Float:
            return std::fabs(value) <= std::numeric_limits<float>::max();
        default:
            return true;
    }
}

bool Attribute::enumValue(const std::string& field, short& value) const {
    for (const auto& [fieldName, fieldValue] : enumFields) {
        // The match is exact and case-sensitive, the first of repeated names wins, and value stays
        // untouched when nothing matches.
        if (fieldName == field) {
            value = fieldValue;
            return true;
        }
    }
    return false;
}

std::string Attribute::enumName(short value) const {
    // When several fields share a value, the one added first names it.
    for (const auto& [fieldName, fieldValue] : enumFields)
        if (fieldValue == value) return fieldName;
    return std::string();
}

std::shared_ptr<Attribute> Attribute::findDescendant(const std::string& attributeName) {
    // This attribute is tested before its children, so a compound wins over a descendant of the
    // same name. shared_from_this requires that a shared pointer already owns the attribute.
    if (name == attributeName || shortName == attributeName)
        return std::static_pointer_cast<Attribute>(shared_from_this());
    for (const auto& child : children)
        if (auto found = child->findDescendant(attributeName)) return found;
    return nullptr;
}

std::shared_ptr<Attribute> makeNumericAttribute(const std::string& name,
                                                const std::string& shortName, NumericType type,
                                                double defaultValue,
                                                const std::vector<std::string>& childSuffixes) {
    auto attribute = std::make_shared<Attribute>();
    attribute->name = name;
    attribute->shortName = shortName;
    attribute->kind = AttributeKind::Numeric;
    attribute->numericType = type;
    attribute->defaultValue = defaultValue;
    const int components = numericComponentCount(type);
    if (components > 1) {
        // Children get a scalar type, so the recursion ends after one level. The suffix goes on
        // both names: "scale" and "s" with X give scaleX and sX. With only two suffixes for three
        // components, the third becomes scale2.
        for (int i = 0; i < components; ++i) {
            const std::string suffix = i < static_cast<int>(childSuffixes.size())
                                           ? childSuffixes[static_cast<size_t>(i)]
                                           : std::to_string(i);
            auto child = makeNumericAttribute(name + suffix, shortName + suffix,
                                              numericComponentType(type), defaultValue);
            attribute->children.push_back(child);
        }
        adoptChildren(attribute);
    }
    return attribute;
}

void releaseAttribute(Attribute& attribute) {
    attribute.ownerType = nullptr;
    attribute.topLevelIndex = -1;
    // Parent links and child indices stay, so the compound itself remains whole.
    for (const auto& child : attribute.children) releaseAttribute(*child);
}

void adoptChildren(const std::shared_ptr<Attribute>& parent) {
    // The index is the position in the list at this moment, so the list must be complete before
    // the call, and a later reordering needs another one.
    for (size_t i = 0; i < parent->children.size(); ++i) {
        parent->children[i]->setParent(parent);
        parent->children[i]->childIndex = static_cast<int>(i);
    }
}

}  // namespace host
