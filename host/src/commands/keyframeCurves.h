#ifndef INKLINE_HOST_COMMANDS_KEYFRAMECURVES_H
#define INKLINE_HOST_COMMANDS_KEYFRAMECURVES_H

#include "dg/node.h"

#include <memory>
#include <string>
#include <vector>

namespace host::commands {

// The animation curve types that setKeyframe makes, by what the keyed attribute holds:
// animCurveTL (distances), animCurveTA (angles) and animCurveTU (anything else), each with the
// attributes scene files give them: keyTimeValue (ktv: keyTime, keyValue), keyTanInType (kit),
// keyTanOutType (kot), keyTanInX/Y and keyTanOutX/Y (kix, kiy, kox, koy), tangentType (tan),
// weightedTangents (wgt), preInfinity and postInfinity (pre, pst), input (i) and output (o).
// Where the host has no such types yet, minimal ones are registered that give the output by
// straight lines between keys (holding after a key with a step out tangent, and flat before
// the first and after the last key) at the time in their input; types registered before are
// kept, so the host's own animation curves, once it has them, take over.
void ensureCurveTypes();

// The curve type for a keyed attribute, by its long name.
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
