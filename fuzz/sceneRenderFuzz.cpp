// Reading a scene file, then rendering a small frame of it through its first renderable camera.
#include "fuzz/fuzzInput.h"

#include <host/render.h>
#include <host/sceneFile.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    prepareFuzzedHost();
    host::openScene(writeFuzzInput(data, size, ".ma"));
    host::RenderSettings settings;
    settings.kind = host::RenderKind::Batch;
    settings.width = 24;
    settings.height = 16;
    settings.hasFrameRange = true;
    settings.start = settings.end = 1;
    host::render(settings);
    return 0;
}
