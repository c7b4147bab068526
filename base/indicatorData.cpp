/*
 * Matches one gathered indicator against a shader node, by its all-shaders flag first, then by its
 * node list.
 */
#include "base/indicatorData.h"

bool indicatorAffectsShader(const tFrameIndicators& indicators, int index, MObject shadingNode) {
    if (!indicators.data || index < 0 || index >= indicators.count) return false;
    const tIndicatorData& record = indicators.data[index];
    if (record.affectsAllShaders) return true;
    // An empty list matches no shader.
    for (unsigned int i = 0; i < record.shaders.length(); ++i)
        if (record.shaders[i] == shadingNode) return true;
    return false;
}
