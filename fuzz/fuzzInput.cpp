/*
 * Gives the fuzz targets their shared steps: putting an input where path-based readers can open
 * it, resetting the host, and rendering one tiny frame of the open scene.
 */
#include "fuzz/fuzzInput.h"

#include <host/messages.h>
#include <host/render.h>
#include <host/scene.h>
#include <host/script.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

std::string writeFuzzInput(const uint8_t* data, size_t size, const std::string& extension) {
    // One file per process, so that fuzzing jobs run side by side.
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("inklineFuzz" + std::to_string(::getpid()) + extension))
                                 .string();
    // The unnamed stream closes as this statement ends, so the bytes are flushed before the caller
    // gets the path.
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return path;
}

void prepareFuzzedHost() {
    static const bool prepared = [] {
        host::useScriptInterpreter();
        host::setDisplayEcho(false);
        return true;
    }();
    (void)prepared;
    // Runs on every call, unlike the setup above, so each input starts from a new scene and an
    // empty message record.
    host::newScene();
    host::clearDisplayedMessages();
}

void renderTinyFrame(int threads) {
    host::RenderSettings settings;
    settings.kind = host::RenderKind::Batch;
    settings.width = 24;
    settings.height = 16;
    settings.threads = threads;
    settings.hasFrameRange = true;
    settings.start = settings.end = 1;
    host::render(settings);
}
