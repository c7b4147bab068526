// The script interpreter alone: any text runs to an end, with errors reported, never a crash.
#include "mel/interpreter.h"
#include "mel/messageSink.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    host::mel::Interpreter interpreter;
    interpreter.execute(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.mel");
    return 0;
}
