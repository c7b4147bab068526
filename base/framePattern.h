#ifndef INKLINE_BASE_FRAMEPATTERN_H
#define INKLINE_BASE_FRAMEPATTERN_H

#include <cmath>
#include <iomanip>
#include <sstream>
#include <string>

// A frame's file name from a pattern: every run of '#' replaced by the frame number padded
// with zeros to the run's length; a frame with a fraction keeps it ("0012.5", "-01.5"). A
// pattern without '#' is the name itself. The picture command and the plug-in's vector output
// share it, so both name a frame's files alike.
inline std::string frameFileName(const std::string& pattern, double frame) {
    // The padding goes after the sign, and the fraction is that of the frame's size, so that
    // -1.5 reads "-1.5", not "-2.5".
    const double size = std::fabs(frame);
    const double whole = std::floor(size);
    std::string fraction;
    if (size - whole > 1e-9) {
        std::ostringstream rest;
        rest << std::setprecision(6) << size - whole;
        fraction = rest.str().substr(1);  // ".5" from "0.5"
    }
    std::string name;
    size_t position = 0;
    while (position < pattern.size()) {
        const size_t first = pattern.find('#', position);
        if (first == std::string::npos) break;
        size_t last = first;
        while (last < pattern.size() && pattern[last] == '#') ++last;
        std::ostringstream number;
        if (frame < 0 && (whole > 0 || !fraction.empty())) number << '-';
        number << std::setw(static_cast<int>(last - first)) << std::setfill('0')
               << static_cast<long long>(whole) << fraction;
        name += pattern.substr(position, first - position) + number.str();
        position = last;
    }
    return name + pattern.substr(position);
}

#endif
