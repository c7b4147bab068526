// Reading a scene file, then rendering a small frame of it through its first renderable camera.
#include "fuzz/fuzzInput.h"

#include <host/sceneFile.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzedHost();
    host::openScene(writeFuzzInput(data, size, ".ma"));
    renderTinyFrame();
    return 0;
}
