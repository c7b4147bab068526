/*
 * Turns the value words of one setAttr into stored plug values, taken front to back through the
 * cursor `next_`. A range is first tried as one packed run; when that is refused, it goes element
 * by element, where the attribute's kind picks the number, matrix or typed-data path. A refused
 * packing attempt leaves the cursor where it was, so the slower path reads the same words again.
 * The single stores leave dirtying to the caller, and it is done once after the values are in.
 * Values stored element by element before a bad one stay stored.
 */
#include "commands/plugWriter.h"

#include "commands/commandState.h"
#include "commands/readSummary.h"
#include "dg/attribute.h"
#include "dg/evaluation.h"
#include "dg/matrixData.h"
#include "dg/node.h"
#include "dg/packedElements.h"
#include "dg/sceneUnits.h"
#include "shapes/shapeData.h"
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
    // Zero means no fixed size: typedWordCount then works the length out in other ways, and
    // writeTyped may note the type as one kept only as text.
    return 0;
}

// An empty name counts as numeric, since setAttr without -type writes plain numbers. "string" is
// shut out by its count of 1, and "matrix" by name, as its 16 words go through writeMatrix.
bool isNumericTupleType(const std::string& typeName) {
    return typeName.empty() || (fixedWordCount(typeName) > 1 && typeName != "matrix");
}

}  // namespace

std::string continuedDataType(const PlugRef& plug) {
    if (plug.attribute->kind != AttributeKind::Typed || !plug.attribute->array) return {};
    // The storage of the array as a whole is looked at, not that of one element. A packed face
    // list sits in the storage's own data, while one written face by face is recognised by its
    // first element, so both places are checked.
    const PlugData* storage = arrayStorage(withLastIndex(plug, -1));
    if (!storage) return {};
    if (std::dynamic_pointer_cast<PackedFaces>(storage->data)) return "polyFaces";
    if (!storage->elements.empty() &&
        std::dynamic_pointer_cast<PolyFacesData>(storage->elements.begin()->second.data))
        return "polyFaces";
    return {};
}

// The words are held by reference, not copied, so the caller's vector has to outlive the writer.
PlugWriter::PlugWriter(mel::CommandContext& context, std::string typeName,
                       const std::vector<mel::Value>& values)
    : context_(context), typeName_(std::move(typeName)), values_(values) {}

// The result is false in every case, so callers can report and leave with a single `return
// fail(...)`.
bool PlugWriter::fail(const std::string& message) {
    context_.error(message);
    return false;
}

bool PlugWriter::writeRange(const PlugRef& plug, IndexRange range) {
    // Values are stored first and what depends on them is marked dirty once: per value it
    // would be the larger part of reading a big mesh.
    const bool written = writeValues(plug, range);
    // This asks the cursor, not `written`: a write that failed at the fifth value may already have
    // stored four, and what depends on those must still be marked.
    if (next_ > 0) propagateDirty(plug);
    return written;
}

// Example: for a range of 0 to 1, the words 2 0 0.25 3 0.75 1 4 1 give outer element 0 the entries
// [0] = 0.25 and [3] = 0.75, and outer element 1 the entry [4] = 1. Words that run out between
// outer elements end the loop quietly; running out within the pairs of a count is an error.
bool PlugWriter::writeSparseArrays(const PlugRef& plug, size_t level, IndexRange range) {
    for (int outer = range.first; outer <= range.last && !finished(); ++outer) {
        PlugRef array = plug;
        array.indices[level] = outer;
        const mel::Value& countWord = values_[next_++];
        // A word that is not a number becomes -1 and so meets the same error as a negative count.
        // A count of 0 is valid and adds nothing to the element.
        const int count = countWord.isNumber() ? countWord.asInt() : -1;
        if (count < 0) return fail("'" + countWord.asString() + "' is not an element count");
        for (int pair = 0; pair < count; ++pair) {
            // A pair needs its index and at least one value word.
            if (leftOver() < 2) return fail("too few values for '" + plug.attribute->name + "'");
            const mel::Value& indexWord = values_[next_++];
            if (!indexWord.isNumber() || indexWord.asInt() < 0)
                return fail("'" + indexWord.asString() + "' is not an element index");
            if (!writeElement(withLastIndex(array, indexWord.asInt()))) return false;
        }
    }
    if (next_ > 0) propagateDirty(plug);
    return true;
}

bool PlugWriter::writeValues(const PlugRef& plug, IndexRange range) {
    // A last index below zero on an array attribute means that no element was named.
    const bool openArray = plug.attribute->array && plug.indices.back() < 0;
    // A single plug takes the words of one element; any beyond those stay unread and show up in
    // leftOver().
    if (range.first < 0 && !openArray) return writeElement(plug);
    if (writePacked(plug, range)) return true;
    const int first = range.first < 0 ? 0 : range.first;
    // Untyped words shared out evenly over the range's elements.
    if (range.first >= 0 && typeName_.empty()) {
        // Twelve untyped words for elements 0 to 2 make 4 words each. Thirteen cannot be shared
        // evenly, so perElement_ is not set, and typedWordCount then offers an element all the
        // words that are left.
        const size_t elements = static_cast<size_t>(range.last - range.first + 1);
        if ((values_.size() - next_) % elements == 0)
            perElement_ = (values_.size() - next_) / elements;
    }
    // An open array has no upper bound, so running out of values is what ends its loop. A range
    // ends early in the same way, and the elements that got no words keep what they hold.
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
    // Keeps words of a string, matrix or geometry type from being read as plain numbers.
    if (!isNumericTupleType(typeName_))
        return fail("data of type '" + typeName_ + "' does not fit the attribute '" +
                    attribute.name + "'");
    return writeNumbers(plug);
}

bool PlugWriter::writeNumbers(const PlugRef& plug) {
    const Attribute& attribute = *plug.attribute;
    if (!attribute.children.empty()) {
        // Children take their words in the order they are declared. Going back through
        // writeElement lets nested compounds and children of other kinds find their own path.
        for (const auto& child : attribute.children) {
            if (finished()) return fail("too few values for '" + attribute.name + "'");
            PlugRef childPlug = plug;
            childPlug.attribute = child;
            // The index chain has one entry per attribute level, and -1 marks the child's level as
            // not indexed.
            childPlug.indices.push_back(-1);
            if (child->array) return fail("cannot set the array '" + child->name + "' here");
            if (!writeElement(childPlug)) return false;
        }
        return true;
    }
    if (finished()) return fail("too few values for '" + attribute.name + "'");
    const mel::Value& value = values_[next_++];
    double number = 0.0;
    if (!numberOf(attribute, value, number))
        return fail("'" + value.asString() + "' is not a value for '" + attribute.name + "'");
    // Checked before the store, so a value out of range never reaches the plug.
    if (!attribute.holds(number))
        return fail("'" + value.asString() + "' is out of range for '" + attribute.name + "'");
    if (!setPlugNumber(plug, number, Dirtying::LeftToCaller))
        return fail("the plug '" + attribute.name + "' is locked");
    return true;
}

bool PlugWriter::numberOf(const Attribute& leaf, const mel::Value& value, double& number) const {
    // The order of the tests matters. A number is taken as it stands, even for an enum, and field
    // names come before yes/no words, so a field named "on" gives its own value and not 1.
    bool flag = false;
    short field = 0;
    if (value.isNumber()) {
        number = value.asFloat();
    } else if (leaf.kind == AttributeKind::Enum && leaf.enumValue(value.asString(), field)) {
        number = field;
    } else if (parseBool(value, flag)) {
        number = flag ? 1.0 : 0.0;
    } else {
        return false;
    }
    return true;
}

bool PlugWriter::writePacked(const PlugRef& plug, IndexRange range) {
    if (range.first < 0 || !plug.attribute->array || finished()) return false;
    PlugData* storage = arrayStorage(withLastIndex(plug, -1));
    // Elements of its own, or an out-of-date computed array, take the values one by one.
    if (!storage || storage->dirty || !storage->elements.empty()) return false;
    const PackedElements* run = packedElementsOf(*storage);
    if (storage->data && !run) return false;
    // A run has no gaps: one that starts at 0 and holds 100 elements is continued only by a range
    // that starts at 100. Without a run, the range may start anywhere, and its first index becomes
    // the start of the new run.
    if (run && run->first + run->count() != static_cast<size_t>(range.first)) return false;
    if (typeName_ == "polyFaces")
        return plug.attribute->kind == AttributeKind::Typed && packFaces(*storage, range);
    return isNumericTupleType(typeName_) && packNumbers(*storage, *plug.attribute, range);
}

// The run held by the storage, to add to: the same object when nothing else shares it, else a
// copy, as stored data objects are not changed under their other holders.
template <class Run>
std::shared_ptr<Run> runToExtend(PlugData& storage, unsigned int first) {
    auto held = std::dynamic_pointer_cast<Run>(storage.data);
    if (!held) {
        held = std::make_shared<Run>();
        held->first = first;
    } else if (held.use_count() > 2) {
        // `held` and storage.data make two owners, so a count above two means that someone else
        // holds the run and would see the change.
        held = std::make_shared<Run>(*held);
    }
    return held;
}

bool PlugWriter::packNumbers(PlugData& storage, const Attribute& attribute, IndexRange range) {
    const std::vector<const Attribute*> leaves = packableLeaves(attribute);
    const size_t elements = static_cast<size_t>(range.last - range.first + 1);
    // The words have to fit exactly: elements 0 to 9 of a compound with three leaves need 30.
    // Words then go to the leaves in turn, so the fourth word is the first leaf of element 1.
    if (leaves.empty() || values_.size() - next_ != elements * leaves.size()) return false;
    if (storage.data && !std::dynamic_pointer_cast<PackedNumbers>(storage.data)) return false;
    auto run = runToExtend<PackedNumbers>(storage, static_cast<unsigned int>(range.first));
    // One leaf count serves the whole run, so elements of another width cannot join it.
    if (run->count() > 0 && run->leavesPerElement != leaves.size()) return false;
    run->leavesPerElement = leaves.size();
    const size_t kept = run->numbers.size();
    for (size_t i = next_; i < values_.size(); ++i) {
        const Attribute& leaf = *leaves[(i - next_) % leaves.size()];
        double number = 0.0;
        if (!numberOf(leaf, values_[i], number) || !leaf.holds(number)) {
            // The run may be the very object the storage holds, so the numbers added in this
            // attempt are cut off again before giving up.
            run->numbers.resize(kept);
            return false;
        }
        run->numbers.push_back(storedNumber(leaf, number));
    }
    next_ = values_.size();
    storage.data = std::move(run);
    return true;
}

bool PlugWriter::packFaces(PlugData& storage, IndexRange range) {
    if (storage.data && !std::dynamic_pointer_cast<PackedFaces>(storage.data)) return false;
    const size_t elements = static_cast<size_t>(range.last - range.first + 1);
    const size_t start = next_;
    // Faces are gathered here first, so a bad one halfway through leaves the stored run as it was.
    PolyFacesData added;
    std::vector<std::string> words;
    for (size_t element = 0; element < elements; ++element) {
        if (finished()) break;
        const size_t count = typedWordCount();
        words.clear();
        for (size_t i = 0; i < count; ++i) words.push_back(values_[next_ + i].asString());
        size_t consumed = 0;
        auto face = std::dynamic_pointer_cast<PolyFacesData>(
            parseTypedData(typeName_, words, consumed, nullptr));
        // Each element has to be exactly one face. A failed parse is not reported here, because
        // the element-by-element path meets the same words again.
        if (!face || face->faceCounts.size() != 1) break;
        next_ += consumed;
        added.faceCounts.push_back(face->faceCounts.front());
        appendUvIds(added, *face);
        added.edgeRefs.insert(added.edgeRefs.end(), face->edgeRefs.begin(), face->edgeRefs.end());
    }
    // Too few faces and words left over both refuse the run. The cursor has moved past the parsed
    // faces by now, so it is put back first.
    if (added.faceCounts.size() != elements || !finished()) {
        next_ = start;
        return false;
    }
    auto run = runToExtend<PackedFaces>(storage, static_cast<unsigned int>(range.first));
    run->append(added);
    storage.data = std::move(run);
    return true;
}

bool PlugWriter::writeMatrix(const PlugRef& plug) {
    if (typeName_ != "matrix") return fail("give matrices with -type \"matrix\"");
    if (next_ < values_.size() && values_[next_].isString() && values_[next_].string() == "xform") {
        // The transformation form: kept as the identity, which is what most files store.
        noteOtherGap(context_, "type:xform", "matrices in xform form (read as the identity)",
                     "matrices in \"xform\" form are read as the identity");
        // Takes all the words that are left, as the length of this form is not worked out.
        next_ = values_.size();
        return setPlugData(plug, std::make_shared<MatrixData>(), Dirtying::LeftToCaller) ||
               fail("the plug is locked");
    }
    if (values_.size() - next_ < 16) return fail("a matrix takes 16 numbers");
    MMatrix matrix;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) matrix[row][column] = values_[next_++].asFloat();
    // Matrices are written in centimetres (a joint's bind pose, a skin's bind pre-matrices)
    // while distances elsewhere are kept in the scene's unit: their translation is brought
    // into it, so a character saved in feet binds where its joints are.
    const double toSceneUnit = 1.0 / centimetresPerSceneLength();
    // The last row holds the translation. In a scene kept in feet, a unit is 30.48 centimetres, so
    // a written 60.96 becomes 2. The upper rows hold rotation and scale, which are not lengths,
    // and stay as written.
    for (int column = 0; column < 3; ++column) matrix[3][column] *= toSceneUnit;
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
        // The count word is part of the data: 3 a b c takes 4 words. A negative count is treated
        // as 0 and takes just the count word.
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
    // Matrices also go into data attributes of unknown type, as made for unknown nodes.
    if (typeName_ == "matrix" &&
        (plug.attribute->dataType == MFn::kMatrixData || plug.attribute->dataType == MFn::kInvalid))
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
        // The cursor moves by what the parser used, not by what it was offered, so the next
        // element starts right behind this one.
        next_ += consumed;
        if (!setPlugData(plug, data, Dirtying::LeftToCaller))
            return fail("the plug '" + plug.attribute->name + "' is locked");
        return true;
    }
    // The words are joined by single spaces, so the boundaries between them are not kept apart
    // from spaces inside a word.
    std::string text;
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) text += ' ';
        text += values_[next_ + i].asString();
    }
    next_ += count;
    // Strings, untyped words and the types of fixed size are left out here; only other type names
    // are noted as a gap.
    if (!typeName_.empty() && typeName_ != "string" && typeName_ != "stringArray" &&
        fixedWordCount(typeName_) == 0)
        noteOtherGap(context_, "type:" + typeName_, "data type " + typeName_,
                     "data of type '" + typeName_ + "' is kept as text, not modelled");
    if (!setPlugText(plug, text, Dirtying::LeftToCaller))
        return fail("the plug '" + plug.attribute->name + "' is locked");
    return true;
}

}  // namespace host::commands
