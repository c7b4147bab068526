#ifndef INKLINE_HOST_MEL_FILEBATCHES_H
#define INKLINE_HOST_MEL_FILEBATCHES_H

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace host::mel {

// Where a batch of a file starts: its first line.
using BatchHandler = std::function<bool(std::string_view batch, int firstLine)>;

// Reads a text file in blocks of about blockBytes and gives it to the handler in batches of
// whole top-level statements, in order, so that a large file is never held whole: a batch ends
// after a ';' that closes a line outside strings, comments and brackets and is not followed by
// an 'else' or a 'while' (the rest of an if or a do). A statement larger than a block makes a
// larger batch. The UTF-8 byte-order mark some editors put first is left out. Stops when the
// handler gives false. False with the reason in error when the file cannot be read, also part
// way, after the batches before were handled.
bool forEachBatch(const std::string& path, std::size_t blockBytes, const BatchHandler& handler,
                  std::string& error);

}  // namespace host::mel

#endif
