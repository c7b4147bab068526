#include "commands/plugWriter.h"

#include "commands/commandState.h"
#include "dg/attribute.h"
#include "dg/evaluation.h"
#include "dg/matrixData.h"
#include "dg/node.h"
#include "shapes/typedDataParsers.h"

#include <memory>

namespace host::commands {

namespace {

// Data types whose words hold a fixed number of values.
int fixedWordCount(const std::string& typeName) {
    struct Entry {
        const char* name;
        int count;
    };
    static const Entry table[] = {{"string", 1},  {"short2", 2},  {"long2", 2},  {"float2", 2},
                                  {"double2", 2}, {"short3", 3},  {"long3", 3},  {"float3", 3},
                                  {"double3", 3}, {"double4", 4}, {"matrix", 16}};
    for (const Entry& entry : table)
        if (typeName == entry.name) return entry.count;
    return 0;
}

bool isNumericTupleType(const std::string& typeName) {
    return typeName.empty() || (fixedWordCount(typeName) > 1 && typeName != "matrix");
}

}  // namespace

PlugWriter::PlugWriter(mel::CommandContext& context, std::string typeName,
                       const std::vector<mel::Value>& values)
    : context_(context), typeName_(std::move(typeName)), values_(values) {}

bool PlugWriter::fail(const std::string& message) {
    context_.error(message);
    return false;
}

bool PlugWriter::writeRange(const PlugRef& plug, IndexRange range) {
    // Values are stored first and what depends on them is marked dirty once: per value it
    // would be the larger part of reading a big mesh.
    const bool written = writeValues(plug, range);
    if (next_ > 0) propagateDirty(plug);
    return written;
}

bool PlugWriter::writeValues(const PlugRef& plug, IndexRange range) {
    const bool openArray = plug.attribute->array && plug.indices.back() < 0;
    if (range.first < 0 && !openArray) return writeElement(plug);
    const int first = range.first < 0 ? 0 : range.first;
    // Untyped words shared out evenly over the range's elements.
    if (range.first >= 0 && typeName_.empty()) {
        const size_t elements = static_cast<size_t>(range.last - range.first + 1);
        if ((values_.size() - next_) % elements == 0)
            perElement_ = (values_.size() - next_) / elements;
    }
    for (int index = first; range.first < 0 || index <= range.last; ++index) {
        if (finished()) break;
        if (!writeElement(withLastIndex(plug, index))) return false;
    }
    return true;
}

bool PlugWriter::writeElement(const PlugRef& plug) {
    const Attribute& attribute = *plug.attribute;
    switch (attribute.kind) {
        case AttributeKind::Message:
            return fail("message attributes hold no values");
        case AttributeKind::Matrix:
            return writeMatrix(plug);
        case AttributeKind::Typed:
            return writeTyped(plug);
        case AttributeKind::Numeric:
        case AttributeKind::Enum:
        case AttributeKind::Compound:
            break;
    }
    if (!isNumericTupleType(typeName_))
        return fail("data of type '" + typeName_ + "' does not fit the attribute '" +
                    attribute.name + "'");
    return writeNumbers(plug);
}

bool PlugWriter::writeNumbers(const PlugRef& plug) {
    const Attribute& attribute = *plug.attribute;
    if (!attribute.children.empty()) {
        for (const auto& child : attribute.children) {
            if (finished()) return fail("too few values for '" + attribute.name + "'");
            PlugRef childPlug = plug;
            childPlug.attribute = child;
            childPlug.indices.push_back(-1);
            if (child->array) return fail("cannot set the array '" + child->name + "' here");
            if (!writeElement(childPlug)) return false;
        }
        return true;
    }
    if (finished()) return fail("too few values for '" + attribute.name + "'");
    const mel::Value& value = values_[next_++];
    double number = 0.0;
    bool flag = false;
    short field = 0;
    if (value.isNumber()) {
        number = value.asFloat();
    } else if (attribute.kind == AttributeKind::Enum && attribute.enumValue(value.asString(), field)) {
        number = field;
    } else if (parseBool(value, flag)) {
        number = flag ? 1.0 : 0.0;
    } else {
        return fail("'" + value.asString() + "' is not a value for '" + attribute.name + "'");
    }
    if (!setPlugNumber(plug, number, Dirtying::LeftToCaller))
        return fail("the plug '" + attribute.name + "' is locked");
    return true;
}

bool PlugWriter::writeMatrix(const PlugRef& plug) {
    if (typeName_ != "matrix") return fail("give matrices with -type \"matrix\"");
    if (next_ < values_.size() && values_[next_].isString() && values_[next_].string() == "xform") {
        // The transformation form: kept as the identity, which is what most files store.
        warnOnce(context_, "type:xform", "matrices in \"xform\" form are read as the identity");
        next_ = values_.size();
        return setPlugData(plug, std::make_shared<MatrixData>(), Dirtying::LeftToCaller) ||
               fail("the plug is locked");
    }
    if (values_.size() - next_ < 16) return fail("a matrix takes 16 numbers");
    MMatrix matrix;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) matrix[row][column] = values_[next_++].asFloat();
    return setPlugData(plug, std::make_shared<MatrixData>(matrix), Dirtying::LeftToCaller) ||
           fail("the plug is locked");
}

size_t PlugWriter::typedWordCount() const {
    const size_t remaining = values_.size() - next_;
    if (int fixed = fixedWordCount(typeName_)) return std::min<size_t>(remaining, fixed);
    if (typeName_.empty() && perElement_ > 0) return std::min(remaining, perElement_);
    if (typeName_ == "stringArray" || typeName_ == "componentList" ||
        typeName_ == "doubleArray" || typeName_ == "Int32Array") {
        const int count = values_[next_].asInt();
        return std::min<size_t>(remaining, 1 + static_cast<size_t>(count < 0 ? 0 : count));
    }
    if (typeName_ == "polyFaces") {
        // A face runs up to the next "f".
        size_t end = next_ + 1;
        while (end < values_.size() &&
               !(values_[end].isString() && values_[end].string() == "f"))
            ++end;
        return end - next_;
    }
    return remaining;
}

bool PlugWriter::writeTyped(const PlugRef& plug) {
    if (typeName_ == "matrix" && plug.attribute->dataType == MFn::kMatrixData)
        return writeMatrix(plug);
    const size_t count = typedWordCount();
    if (isParsedDataType(typeName_)) {
        std::vector<std::string> words;
        words.reserve(count);
        for (size_t i = 0; i < count; ++i) words.push_back(values_[next_ + i].asString());
        size_t consumed = 0;
        std::string error;
        auto data = parseTypedData(typeName_, words, consumed, &error);
        if (!data) return fail(error);
        next_ += consumed;
        if (!setPlugData(plug, data, Dirtying::LeftToCaller))
            return fail("the plug '" + plug.attribute->name + "' is locked");
        return true;
    }
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += values_[next_ + i].asString();
    }
    next_ += count;
    if (!typeName_.empty() && typeName_ != "string" && typeName_ != "stringArray" &&
        fixedWordCount(typeName_) == 0)
        warnOnce(context_, "type:" + typeName_,
                 "data of type '" + typeName_ + "' is kept as text, not modelled");
    if (!setPlugText(plug, text, Dirtying::LeftToCaller))
        return fail("the plug '" + plug.attribute->name + "' is locked");
    return true;
}

}  // namespace host::commands
