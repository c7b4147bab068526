/*
 * Registers a node type that folds three input arrays, of one, two and three numbers per element,
 * into one output each, and computes all three outputs on every request. One shared helper does
 * the folding for each width, so the arrays follow the same rules for empty input and for the
 * first element. The results are then written to the matching outputs.
 */
#include "anim/plusMinusAverage.h"

#include "anim/computedType.h"
#include "anim/inputValues.h"
#include "dg/builtInTypes.h"
#include "dg/evaluation.h"

#include <vector>

namespace host {

namespace {

using namespace builtin;

enum Operation { kNoOperation = 0, kSum = 1, kSubtract = 2, kAverage = 3 };

// The elements of one input array combined, `width` numbers each.
std::vector<double> combine(Node& node, const char* arrayName, size_t width, int operation) {
    // An array without elements gives zeros, and the result has exactly `width` entries, which the
    // callers index without checking.
    std::vector<double> result(width, 0.0);
    const auto indices = anim::elementIndices(node, arrayName);
    bool first = true;
    for (unsigned int index : indices) {
        const PlugRef element = anim::elementPlug(node, arrayName, index);
        std::vector<double> values(width, 0.0);
        // Single numbers are read directly; wider elements are evaluated as a compound and read
        // from its children. A missing value or child counts as 0.
        if (width == 1) {
            values[0] = anim::numberOf(element, 0.0);
        } else {
            const PlugData* data = evaluatePlug(element);
            for (size_t i = 0; data && i < width && i < data->children.size(); ++i)
                values[i] = data->children[i].number;
        }
        // The first element is copied whatever the operation, so subtraction starts from it and
        // not from zero. Elements 10, 3 and 5 give 18 as a sum, 2 by subtraction and 6 as an
        // average.
        for (size_t i = 0; i < width; ++i) {
            if (first || operation == kSum || operation == kAverage)
                result[i] = first ? values[i] : result[i] + values[i];
            else if (operation == kSubtract)
                result[i] -= values[i];
        }
        first = false;
        // With operation 0 the later elements are not even evaluated.
        if (operation == kNoOperation) break;
    }
    // The divisor is the number of existing elements, not the highest index plus one; the check
    // keeps an empty array from dividing by zero.
    if (operation == kAverage && !indices.empty())
        for (double& value : result) value /= static_cast<double>(indices.size());
    return result;
}

void computePlusMinusAverage(Node& node, const PlugRef&) {
    const int operation = static_cast<int>(anim::numberOf(anim::plugNamed(node, "operation"), 1));
    anim::storeNumber(anim::plugNamed(node, "output1D"), combine(node, "input1D", 1, operation)[0]);
    const auto two = combine(node, "input2D", 2, operation);
    const PlugRef output2D = anim::plugNamed(node, "output2D");
    // The pair is written child by child, and the dirty flags of the children and of the compound
    // are cleared together with it.
    if (PlugData* storage = node.plugData(output2D, true)) {
        for (size_t i = 0; i < 2 && i < storage->children.size(); ++i) {
            storage->children[i].number = two[i];
            storage->children[i].dirty = false;
        }
        storage->dirty = false;
    }
    const auto three = combine(node, "input3D", 3, operation);
    anim::storeTriple(anim::plugNamed(node, "output3D"), {three[0], three[1], three[2]});
}

// The component letters are lower case here: input2D has the children input2Dx and input2Dy, short
// names i2x and i2y.
std::shared_ptr<Attribute> pair(const std::string& name, const std::string& shortName) {
    return namedTriple(name, shortName, NumericType::Float2,
                       {{name + "x", shortName + "x"}, {name + "y", shortName + "y"}});
}

std::shared_ptr<Attribute> components3(const std::string& name, const std::string& shortName) {
    return namedTriple(name, shortName, NumericType::Float3,
                       {{name + "x", shortName + "x"},
                        {name + "y", shortName + "y"},
                        {name + "z", shortName + "z"}});
}

}  // namespace

void registerPlusMinusAverageType(Scene& scene) {
    anim::defineComputedType(
        scene, "plusMinusAverage", MFn::kDependencyNode, "dependNode",
        {enumeration("operation", "op", kSum,
                     {{"noOperation", kNoOperation},
                      {"sum", kSum},
                      {"subtract", kSubtract},
                      {"average", kAverage}}),
         arrayOf(number("input1D", "i1", NumericType::Float)), arrayOf(pair("input2D", "i2")),
         arrayOf(components3("input3D", "i3"))},
        {number("output1D", "o1", NumericType::Float), pair("output2D", "o2"),
         components3("output3D", "o3")},
        computePlusMinusAverage);
}

}  // namespace host
