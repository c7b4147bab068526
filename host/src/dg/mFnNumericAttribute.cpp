#include <maya/MFnNumericAttribute.h>

#include "dg/attribute.h"

#include <string>
#include <vector>

namespace {

// Gives null for other attribute kinds too, so a limit or default call on an enum attribute fails
// instead of changing it.
std::shared_ptr<host::Attribute> attributeOf(const MObject& object) {
    auto attribute = host::ObjectAccess::as<host::Attribute>(object);
    return attribute && attribute->kind == host::AttributeKind::Numeric ? attribute : nullptr;
}

// Builds the attribute and stores its handle in object, which is the caller's object_. Children
// are given a short name here only where a suffix exists: brief name "c" with "r", "g", "b" gives
// cr, cg and cb, while an empty list leaves the names that makeNumericAttribute() chose.
MObject createNumeric(MObject& object, const MString& fullName, const MString& briefName,
                      host::NumericType type, double defaultValue,
                      const std::vector<std::string>& longSuffixes,
                      const std::vector<std::string>& shortSuffixes, MStatus* ReturnStatus) {
    auto attribute = host::makeNumericAttribute(fullName.asChar(), briefName.asChar(), type,
                                                defaultValue, longSuffixes);
    for (size_t i = 0; i < attribute->children.size() && i < shortSuffixes.size(); ++i)
        attribute->children[i]->shortName = briefName.asChar() + shortSuffixes[i];
    object = host::ObjectAccess::wrap(attribute);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return object;
}

// Applies a per-component setting to a scalar or to each child of a numeric compound.
template <class Apply>
MStatus perComponent(const MObject& object, std::initializer_list<double> values, Apply apply) {
    auto attribute = attributeOf(object);
    if (!attribute) return MS::kFailure;
    // A scalar takes the first value and ignores the rest, so values must hold at least one
    // number.
    if (attribute->children.empty()) {
        apply(*attribute, *values.begin());
        return MS::kSuccess;
    }
    if (values.size() == 1) {
        // A single value applies to every component, as the host does for setMin(double).
        for (const auto& child : attribute->children) apply(*child, *values.begin());
        return MS::kSuccess;
    }
    // Values and children are paired in order up to the shorter of the two. Two values on a
    // three-component attribute leave the third child as it was; three values on a two-component
    // one drop the last.
    size_t i = 0;
    for (double value : values) {
        if (i >= attribute->children.size()) break;
        apply(*attribute->children[i++], value);
    }
    return MS::kSuccess;
}

}  // namespace

MFnNumericAttribute::MFnNumericAttribute() = default;

MFnNumericAttribute::MFnNumericAttribute(MObject& object, MStatus* ReturnStatus) {
    MStatus status = attach(object);
    if (ReturnStatus) *ReturnStatus = status;
}

MFnNumericAttribute::~MFnNumericAttribute() = default;

MFn::Type MFnNumericAttribute::type() const { return MFn::kNumericAttribute; }

MObject MFnNumericAttribute::create(const MString& fullName, const MString& briefName,
                                    MFnNumericData::Type unitType, double defaultValue,
                                    MStatus* ReturnStatus) {
    // kInvalid and kLast bound the enum and are not usable types. Past this test the value is cast
    // straight to host::NumericType, so both enums must keep the same numbering.
    if (unitType <= MFnNumericData::kInvalid || unitType >= MFnNumericData::kLast) {
        if (ReturnStatus) *ReturnStatus = MS::kInvalidParameter;
        // The old handle is dropped on failure, so later calls fail rather than change the
        // attribute held before.
        object_ = MObject();
        return MObject();
    }
    return createNumeric(object_, fullName, briefName, static_cast<host::NumericType>(unitType),
                         defaultValue, {}, {}, ReturnStatus);
}

MObject MFnNumericAttribute::createColor(const MString& fullName, const MString& briefName,
                                         MStatus* ReturnStatus) {
    createNumeric(object_, fullName, briefName, host::NumericType::Float3, 0.0, {"R", "G", "B"},
                  {"r", "g", "b"}, ReturnStatus);
    // The flag goes on the compound itself, not on its R, G and B children.
    attributeOf(object_)->usedAsColor = true;
    return object_;
}

MObject MFnNumericAttribute::createPoint(const MString& fullName, const MString& briefName,
                                         MStatus* ReturnStatus) {
    return createNumeric(object_, fullName, briefName, host::NumericType::Float3, 0.0,
                         {"X", "Y", "Z"}, {"x", "y", "z"}, ReturnStatus);
}

// Groups existing scalars under a new parent. Nothing is adopted until all the children have
// passed the tests, so a rejected call leaves them unchanged.
MObject MFnNumericAttribute::create(const MString& fullName, const MString& briefName,
                                    const MObject& child1, const MObject& child2,
                                    const MObject& child3, MStatus* ReturnStatus) {
    std::vector<std::shared_ptr<host::Attribute>> children;
    for (const MObject* child : {&child1, &child2, &child3}) {
        // Null handles are skipped wherever they stand, which is how a two-component compound is
        // made: a, null, b gives the children a and b.
        if (child->isNull()) continue;
        auto attribute = attributeOf(*child);
        // A child must be a numeric scalar that is still free, with no parent and no owning node
        // type, since it is about to be given a parent here.
        if (!attribute || attribute->isCompoundLike() || attribute->parentAttribute() ||
            attribute->ownerType) {
            if (ReturnStatus) *ReturnStatus = MS::kInvalidParameter;
            object_ = MObject();
            return MObject();
        }
        children.push_back(attribute);
    }
    // A numeric compound has two or three components.
    if (children.size() < 2) {
        if (ReturnStatus) *ReturnStatus = MS::kInvalidParameter;
        object_ = MObject();
        return MObject();
    }
    auto attribute = std::make_shared<host::Attribute>();
    attribute->name = fullName.asChar();
    attribute->shortName = briefName.asChar();
    attribute->kind = host::AttributeKind::Numeric;
    // The first child alone picks the precision. If it is Double, the result is Double2 or Double3
    // by count; with another type first it is Float2 or Float3.
    const bool isDouble = children.front()->numericType == host::NumericType::Double;
    attribute->numericType =
        children.size() == 3 ? (isDouble ? host::NumericType::Double3 : host::NumericType::Float3)
                             : (isDouble ? host::NumericType::Double2 : host::NumericType::Float2);
    attribute->children = children;
    // adoptChildren() is handed just the parent, so the child list has to be filled in first.
    host::adoptChildren(attribute);
    object_ = host::ObjectAccess::wrap(attribute);
    if (ReturnStatus) *ReturnStatus = MS::kSuccess;
    return object_;
}

MFnNumericData::Type MFnNumericAttribute::unitType(MStatus* ReturnStatus) const {
    auto attribute = attributeOf(object_);
    if (ReturnStatus) *ReturnStatus = attribute ? MS::kSuccess : MS::kFailure;
    return attribute ? static_cast<MFnNumericData::Type>(attribute->numericType)
                     : MFnNumericData::kInvalid;
}

// The first child answers for a compound. The setters below reach that child whether they get one
// value or several.
bool MFnNumericAttribute::hasMin(MStatus* s) const {
    auto a = attributeOf(object_);
    if (s) *s = a ? MS::kSuccess : MS::kFailure;
    return a && (a->children.empty() ? a->hasMin : a->children[0]->hasMin);
}
bool MFnNumericAttribute::hasMax(MStatus* s) const {
    auto a = attributeOf(object_);
    if (s) *s = a ? MS::kSuccess : MS::kFailure;
    return a && (a->children.empty() ? a->hasMax : a->children[0]->hasMax);
}
bool MFnNumericAttribute::hasSoftMin(MStatus* s) const {
    auto a = attributeOf(object_);
    if (s) *s = a ? MS::kSuccess : MS::kFailure;
    return a && (a->children.empty() ? a->hasSoftMin : a->children[0]->hasSoftMin);
}
bool MFnNumericAttribute::hasSoftMax(MStatus* s) const {
    auto a = attributeOf(object_);
    if (s) *s = a ? MS::kSuccess : MS::kFailure;
    return a && (a->children.empty() ? a->hasSoftMax : a->children[0]->hasSoftMax);
}

namespace {

template <class Get>
MStatus readLimit(const MObject& object, double& value, Get get) {
    auto attribute = attributeOf(object);
    if (!attribute) return MS::kFailure;
    // Reads one component only: after setMin(1, 2, 3) on a compound, getMin() gives 1.
    const host::Attribute& first = attribute->children.empty() ? *attribute : *attribute->children[0];
    bool has = false;
    // value is written even when the limit is not set, so callers must check the status before
    // using it.
    value = get(first, has);
    return has ? MS::kSuccess : MS::kFailure;
}

}  // namespace

MStatus MFnNumericAttribute::getMin(double& min1) const {
    return readLimit(object_, min1, [](const host::Attribute& a, bool& has) {
        has = a.hasMin;
        return a.minValue;
    });
}
MStatus MFnNumericAttribute::getMax(double& max1) const {
    return readLimit(object_, max1, [](const host::Attribute& a, bool& has) {
        has = a.hasMax;
        return a.maxValue;
    });
}
MStatus MFnNumericAttribute::getSoftMin(double& min1) const {
    return readLimit(object_, min1, [](const host::Attribute& a, bool& has) {
        has = a.hasSoftMin;
        return a.softMinValue;
    });
}
MStatus MFnNumericAttribute::getSoftMax(double& max1) const {
    return readLimit(object_, max1, [](const host::Attribute& a, bool& has) {
        has = a.hasSoftMax;
        return a.softMaxValue;
    });
}

namespace {
// Setting a limit also raises its flag, as hasMin() and getMin() go by the flag. The number alone
// could not tell, since 0 is a valid limit.
void applyMin(host::Attribute& a, double v) {
    a.hasMin = true;
    a.minValue = v;
}
void applyMax(host::Attribute& a, double v) {
    a.hasMax = true;
    a.maxValue = v;
}
void applyDefault(host::Attribute& a, double v) { a.defaultValue = v; }
}  // namespace

MStatus MFnNumericAttribute::setMin(double min1) { return perComponent(object_, {min1}, applyMin); }
MStatus MFnNumericAttribute::setMin(double min1, double min2) {
    return perComponent(object_, {min1, min2}, applyMin);
}
MStatus MFnNumericAttribute::setMin(double min1, double min2, double min3) {
    return perComponent(object_, {min1, min2, min3}, applyMin);
}
MStatus MFnNumericAttribute::setMax(double max1) { return perComponent(object_, {max1}, applyMax); }
MStatus MFnNumericAttribute::setMax(double max1, double max2) {
    return perComponent(object_, {max1, max2}, applyMax);
}
MStatus MFnNumericAttribute::setMax(double max1, double max2, double max3) {
    return perComponent(object_, {max1, max2, max3}, applyMax);
}
MStatus MFnNumericAttribute::setSoftMin(double min1) {
    return perComponent(object_, {min1}, [](host::Attribute& a, double v) {
        a.hasSoftMin = true;
        a.softMinValue = v;
    });
}
MStatus MFnNumericAttribute::setSoftMax(double max1) {
    return perComponent(object_, {max1}, [](host::Attribute& a, double v) {
        a.hasSoftMax = true;
        a.softMaxValue = v;
    });
}

namespace {

template <class T>
MStatus readDefaults(const MObject& object, std::initializer_list<T*> values) {
    auto attribute = attributeOf(object);
    if (!attribute) return MS::kFailure;
    if (attribute->children.empty()) {
        // The number of outputs must match exactly, unlike in perComponent(). Three outputs on a
        // scalar, or one on a three-component attribute, give kInvalidParameter and write nothing.
        if (values.size() != 1) return MS::kInvalidParameter;
        **values.begin() = static_cast<T>(attribute->defaultValue);
        return MS::kSuccess;
    }
    if (values.size() != attribute->children.size()) return MS::kInvalidParameter;
    size_t i = 0;
    // Defaults are converted on the way out, so reading 2.7 into an int gives 2.
    for (T* value : values) *value = static_cast<T>(attribute->children[i++]->defaultValue);
    return MS::kSuccess;
}

}  // namespace

#if MAYA_API_VERSION != 450
MStatus MFnNumericAttribute::getDefault(bool& value) {
    double number = 0;
    MStatus status = readDefaults<double>(object_, {&number});
    if (status) value = number != 0.0;
    return status;
}
MStatus MFnNumericAttribute::getDefault(int& value) { return readDefaults<int>(object_, {&value}); }
MStatus MFnNumericAttribute::getDefault(float& value) {
    return readDefaults<float>(object_, {&value});
}
MStatus MFnNumericAttribute::getDefault(double& value) {
    return readDefaults<double>(object_, {&value});
}
MStatus MFnNumericAttribute::getDefault(float& value1, float& value2, float& value3) {
    return readDefaults<float>(object_, {&value1, &value2, &value3});
}
MStatus MFnNumericAttribute::getDefault(double& value1, double& value2, double& value3) {
    return readDefaults<double>(object_, {&value1, &value2, &value3});
}
#endif

MStatus MFnNumericAttribute::setDefault(bool value) {
    return perComponent(object_, {value ? 1.0 : 0.0}, applyDefault);
}
MStatus MFnNumericAttribute::setDefault(char value) {
    return perComponent(object_, {static_cast<double>(value)}, applyDefault);
}
#if MAYA_API_VERSION >= 20220000
MStatus MFnNumericAttribute::setDefault(short value) {
    return perComponent(object_, {static_cast<double>(value)}, applyDefault);
}
#endif
MStatus MFnNumericAttribute::setDefault(int value) {
    return perComponent(object_, {static_cast<double>(value)}, applyDefault);
}
MStatus MFnNumericAttribute::setDefault(float value) {
    return perComponent(object_, {static_cast<double>(value)}, applyDefault);
}
MStatus MFnNumericAttribute::setDefault(double value) {
    return perComponent(object_, {value}, applyDefault);
}
MStatus MFnNumericAttribute::setDefault(float value1, float value2) {
    return perComponent(object_, {double(value1), double(value2)}, applyDefault);
}
MStatus MFnNumericAttribute::setDefault(float value1, float value2, float value3) {
    return perComponent(object_, {double(value1), double(value2), double(value3)}, applyDefault);
}
MStatus MFnNumericAttribute::setDefault(double value1, double value2, double value3) {
    return perComponent(object_, {value1, value2, value3}, applyDefault);
}
