#ifndef INKLINE_HOST_COMMANDS_PLUGWRITER_H
#define INKLINE_HOST_COMMANDS_PLUGWRITER_H

#include "commands/attributePaths.h"
#include "dg/plugData.h"
#include "dg/plugRef.h"
#include "mel/commandContext.h"
#include "mel/value.h"

#include <string>
#include <vector>

namespace host::commands {

// The data type that a setAttr without -type continues on a data array: older files give
// "-type" only on the first of the chunks a long face list is written in. Empty for none.
std::string continuedDataType(const PlugRef& plug);

// Writes the value words of one setAttr into plugs, taking them in order: numbers into numeric
// plugs and compound leaves, enum field names and yes/no words where those fit, and data of a
// "-type" into typed plugs (matrices as matrices, geometry and component lists as the host's
// data objects, other data kept as its text, with a warning once per data type the host does
// not model).
class PlugWriter {
public:
    PlugWriter(mel::CommandContext& context, std::string typeName,
               const std::vector<mel::Value>& values);

    // Writes into the plug, or into each element of the range when one is given. An array plug
    // named without an index takes elements from 0 on for as long as values last. False, with
    // the error reported, when a value does not fit.
    bool writeRange(const PlugRef& plug, IndexRange range);

    // Writes the sparse form the host saves a numeric array in under each element of a range
    // ("wl[0:2].w": per element, a count and that many index-value pairs) into `plug` (the
    // array) with the range at chain level `level`. Pairs add to what an element holds, as an
    // element's pairs may run over two commands.
    bool writeSparseArrays(const PlugRef& plug, size_t level, IndexRange range);

    bool finished() const { return next_ >= values_.size(); }
    size_t leftOver() const { return values_.size() - next_; }

private:
    bool writeValues(const PlugRef& plug, IndexRange range);
    // Stores a whole range as one packed run (numbers, or polyFaces) when the array holds no
    // elements of its own (or a run the range continues) and every value fits. False, with
    // nothing stored or reported, otherwise: element by element then stores the values or
    // says what is wrong with them.
    bool writePacked(const PlugRef& plug, IndexRange range);
    bool packNumbers(PlugData& storage, const Attribute& attribute, IndexRange range);
    bool packFaces(PlugData& storage, IndexRange range);
    // The number a value gives a numeric leaf: numbers, enum field names, yes/no words.
    bool numberOf(const Attribute& leaf, const mel::Value& value, double& number) const;
    bool writeElement(const PlugRef& plug);
    bool writeNumbers(const PlugRef& plug);
    bool writeTyped(const PlugRef& plug);
    bool writeMatrix(const PlugRef& plug);
    // How many words the next element of typed data takes.
    size_t typedWordCount() const;
    bool fail(const std::string& message);

    mel::CommandContext& context_;
    std::string typeName_;
    const std::vector<mel::Value>& values_;
    size_t next_ = 0;
    size_t perElement_ = 0;  // words per element of untyped data in a range, when even
};

}  // namespace host::commands

#endif
