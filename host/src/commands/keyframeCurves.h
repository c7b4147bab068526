#ifndef INKLINE_HOST_COMMANDS_KEYFRAMECURVES_H
#define INKLINE_HOST_COMMANDS_KEYFRAMECURVES_H

#include "dg/node.h"

#include <memory>
#include <string>
#include <vector>

namespace host::commands {

// The animation curve type setKeyframe makes for a keyed attribute, by its long name:
// animCurveTL (distances), animCurveTA (angles) and animCurveTU (anything else).
std::string curveTypeFor(const std::string& attributeName);

// The tangent type number scene files write for a tangent name ("linear", "step", ...), or -1.
int tangentTypeNumber(const std::string& name);

struct Key {
    double time = 0.0;
    double value = 0.0;
    unsigned int index = 0;  // of its keyTimeValue element
};
// The keys a curve node holds, in element order.
std::vector<Key> curveKeys(const std::shared_ptr<Node>& curve);

}  // namespace host::commands

#endif
