// Importing a model file, of the format its first bytes suggest, so that real models seed it.
#include "fuzz/fuzzInput.h"

#include <host/modelFiles.h>
#include <maya/MGlobal.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

const char* extensionFor(const uint8_t* data, size_t size) {
    auto startsWith = [&](const char* text) {
        const size_t length = std::strlen(text);
        return size >= length && std::memcmp(data, text, length) == 0;
    };
    if (startsWith("ply")) return ".ply";
    if (startsWith("solid") || (size >= 84 && !startsWith("v "))) return ".stl";
    if (startsWith("{")) return ".gltf";
    return ".obj";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzedHost();
    // Well inside the fuzzer's own time limit for one input: an import the library keeps busy
    // must end as a failed import, which is what the command does with it.
    host::setModelReadTimeLimit(2.0);
    const std::string path = writeFuzzInput(data, size, extensionFor(data, size));
    MGlobal::executeCommand(("file -import \"" + path + "\"").c_str());
    return 0;
}
