/*
 * Turns unit names into conversion factors and keeps the current ones in a single process-wide
 * record. A setter stores only the number, so the getters read a field and cannot tell which name
 * was given. An unrecognised name returns before the record is written.
 */
#include "dg/sceneUnits.h"

#include <cmath>
#include <map>

namespace host {

namespace {

// These initialisers are the new-scene units; resetSceneUnits assigns a fresh object to get them
// back.
struct SceneUnits {
    double radiansPerAngle = M_PI / 180.0;
    double framesPerSecond = 24.0;
    double centimetresPerLength = 1.0;
};

// Built on the first call, so it is ready even for code that runs during static initialisation.
SceneUnits& units() {
    static SceneUnits current;
    return current;
}

}  // namespace

bool setSceneAngularUnit(const std::string& unit) {
    if (unit == "degree" || unit == "deg") {
        units().radiansPerAngle = M_PI / 180.0;
        return true;
    }
    if (unit == "radian" || unit == "rad") {
        units().radiansPerAngle = 1.0;
        return true;
    }
    return false;
}

bool setSceneLinearUnit(const std::string& unit) {
    static const std::map<std::string, double> centimetres{
        {"millimeter", 0.1}, {"mm", 0.1},     {"centimeter", 1.0}, {"cm", 1.0},
        {"meter", 100.0},    {"m", 100.0},    {"kilometer", 1e5},  {"km", 1e5},
        {"inch", 2.54},      {"in", 2.54},    {"foot", 30.48},     {"ft", 30.48},
        {"yard", 91.44},     {"yd", 91.44},   {"mile", 160934.4},  {"mi", 160934.4}};
    auto found = centimetres.find(unit);
    if (found == centimetres.end()) return false;
    units().centimetresPerLength = found->second;
    return true;
}

bool setSceneTimeUnit(const std::string& unit) {
    // Frames per second for each name: with "hour" a frame lasts 3600 seconds, hence 1/3600.
    static const std::map<std::string, double> rates{
        {"hour", 1.0 / 3600.0}, {"min", 1.0 / 60.0}, {"sec", 1.0},   {"millisec", 1000.0},
        {"game", 15.0},         {"film", 24.0},      {"pal", 25.0},  {"ntsc", 30.0},
        {"show", 48.0},         {"palf", 50.0},      {"ntscf", 60.0}};
    auto found = rates.find(unit);
    double rate = 0.0;
    if (found != rates.end()) {
        rate = found->second;
    } else if (unit.size() > 3 && unit.compare(unit.size() - 3, 3, "fps") == 0) {
        // "23.976fps", "120fps": the rate is in the name.
        try {
            // "23.976fps" leaves "23.976" to parse. stod throws on text without a leading number,
            // and that refuses the name.
            rate = std::stod(unit.substr(0, unit.size() - 3));
        } catch (...) {
            return false;
        }
    }
    // Also catches names that matched nothing, whose rate is still 0. Written as a negated test so
    // that NaN fails too.
    if (!(rate > 0.0) || !std::isfinite(rate)) return false;
    units().framesPerSecond = rate;
    return true;
}

void resetSceneUnits() { units() = SceneUnits(); }

double radiansPerSceneAngle() { return units().radiansPerAngle; }

double sceneFramesPerSecond() { return units().framesPerSecond; }

double centimetresPerSceneLength() { return units().centimetresPerLength; }

}  // namespace host
