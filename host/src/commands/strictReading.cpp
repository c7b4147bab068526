/*
 * Holds the strict-reading flag and gives a reader the means to act on it: buildEveryMesh makes
 * mesh problems show up as messages, and errorsShownSince collects the errors among them from a
 * count taken beforehand.
 */
#include "commands/strictReading.h"

#include "dg/evaluation.h"
#include "dg/nodeType.h"
#include "dg/plugRef.h"
#include "dg/scene.h"

#include <host/messages.h>
#include <host/sceneFile.h>

namespace host {

namespace commands {

namespace {

bool strictReading = false;

}  // namespace

void buildEveryMesh() {
    for (const auto& node : scene().nodes()) {
        if (!node->alive || !node->type->isA("mesh")) continue;
        const auto outMesh = node->findAttribute("outMesh");
        // The result is dropped; evaluating is what brings out the messages.
        if (outMesh) evaluatePlug(makePlugRef(node, outMesh));
    }
}

std::vector<std::string> errorsShownSince(size_t shownBefore) {
    std::vector<std::string> errors;
    const auto& shown = displayedMessages();
    // A count of 3 with five messages shown examines entries 3 and 4.
    for (size_t i = shownBefore; i < shown.size(); ++i)
        if (shown[i].kind == MessageKind::Error) errors.push_back(shown[i].text);
    return errors;
}

}  // namespace commands

void setSceneReadStrict(bool strict) { commands::strictReading = strict; }

bool sceneReadStrict() { return commands::strictReading; }

}  // namespace host
