// Reading a scene file through the host, as a render farm opens a stranger's scene.
#include "fuzz/fuzzInput.h"

#include <host/sceneFile.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzedHost();
    host::openScene(writeFuzzInput(data, size, ".ma"));
    return 0;
}
