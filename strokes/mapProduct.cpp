#include "edges/edgeDetector.h"

#include "base/log.h"

#include <maya/MDoubleArray.h>

// The product of two maps, value by value; a map of another length is stretched linearly over
// the longer one's samples, and an empty map is a neutral factor.

namespace {

// The value at sample k of `length` samples spread over `values`, interpolated linearly; past
// the last value the last value holds.
double stretchedValue(const MDoubleArray& values, unsigned int k, unsigned int length) {
    const unsigned int count = values.length();
    const double position = static_cast<double>(k) * count / length;
    const unsigned int index = static_cast<unsigned int>(position);
    const double fraction = position - index;
    const double next = index + 1 < count ? values[index + 1] : values[count - 1];
    return (1.0 - fraction) * values[index] + fraction * next;
}

}  // namespace

void tEdgeDetector::multiplyPressureMaps(tPressureMap& a, tPressureMap& b, tPressureMap& out) {
    logVerbose("     multiplying pressure maps");
    out.values.clear();
    out.points.clear();
    const unsigned int la = a.values.length();
    const unsigned int lb = b.values.length();
    if (la == 0 && lb == 0) {
        logVerbose("multiplyPressureMaps : pressure maps have 0 length");
        return;
    }
    if (la == 0 || lb == 0) {
        out.values = la == 0 ? b.values : a.values;
        return;
    }
    const unsigned int length = la > lb ? la : lb;
    out.values.setLength(length);
    for (unsigned int k = 0; k < length; ++k) {
        const double va = la == length ? a.values[k] : stretchedValue(a.values, k, length);
        const double vb = lb == length ? b.values[k] : stretchedValue(b.values, k, length);
        out.values[k] = va * vb;
    }
}
