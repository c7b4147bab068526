#ifndef INKLINE_FUZZ_FUZZINPUT_H
#define INKLINE_FUZZ_FUZZINPUT_H

#include <cstddef>
#include <cstdint>
#include <string>

// Writes a fuzzer's input to a file of the given extension in the temporary folder, for the
// readers that take a path, and gives the path. The same file is rewritten for every input.
std::string writeFuzzInput(const uint8_t* data, size_t size, const std::string& extension);

// Renders frame 1 of the open scene in a batch render of 24 x 16 pixels, on that many
// shading threads (0: every core).
void renderTinyFrame(int threads = 0);

// Quietens the host's message display and sets up its script interpreter, once.
void prepareFuzzedHost();

#endif
