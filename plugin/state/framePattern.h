#ifndef INKLINE_PLUGIN_STATE_FRAMEPATTERN_H
#define INKLINE_PLUGIN_STATE_FRAMEPATTERN_H

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

// A frame's file name from a pattern: the first run of '#' replaced by the frame number padded
// with zeros to the run's length; a frame with a fraction keeps it ("0012.5"). A pattern
// without '#' is the name itself. The picture command and the plug-in's vector output share
// it, so both name a frame's files alike.
inline std::string frameFileName(const std::string& pattern, double frame) {
    const size_t first = pattern.find('#');
    if (first == std::string::npos) return pattern;
    size_t last = first;
    while (last < pattern.size() && pattern[last] == '#') ++last;
    const double whole = std::floor(frame);
    std::ostringstream number;
    if (whole < 0) number << '-';
    number << std::setw(static_cast<int>(last - first)) << std::setfill('0')
           << static_cast<long long>(std::fabs(whole));
    const double fraction = frame - whole;
    if (fraction > 1e-9) {
        std::ostringstream rest;
        rest << std::setprecision(6) << fraction;
        number << rest.str().substr(1);  // ".5" from "0.5"
    }
    return pattern.substr(0, first) + number.str() + pattern.substr(last);
}

#endif
