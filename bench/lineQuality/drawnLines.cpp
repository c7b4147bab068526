/*
 * Reads an SVG document's polylines into strokes made of runs, with a plain scan over the tags and
 * no XML parser. The scan keeps a stack of open groups, and a change of innermost group between
 * polylines starts a new stroke. Within a stroke, a polyline that begins exactly where the last
 * run ended is joined to it, keeping its own width for its segments. Text that fails to parse
 * yields false and a reason, to which the file reader adds the path.
 */
#include "bench/lineQuality/drawnLines.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

namespace inkline::quality {

namespace {

// The value of `name="..."` in one tag's text, or empty.
std::string attributeOf(const std::string& tag, const std::string& name) {
    // The leading space keeps a name from matching the tail of a longer one: looking for width
    // must not find stroke-width.
    const std::string key = " " + name + "=\"";
    const size_t at = tag.find(key);
    if (at == std::string::npos) return {};
    const size_t start = at + key.size();
    const size_t end = tag.find('"', start);
    return end == std::string::npos ? std::string() : tag.substr(start, end - start);
}

// Appends x and y pairs until the text ends. Empty text succeeds with no points, while a missing
// or unreadable number fails and leaves the pairs read so far in the list.
bool parsePoints(const std::string& text, std::vector<Point2>& points) {
    const char* at = text.c_str();
    for (;;) {
        while (*at == ' ' || *at == '\n' || *at == '\t' || *at == '\r') ++at;
        if (*at == '\0') return true;
        char* end = nullptr;
        Point2 p;
        p.x = std::strtod(at, &end);
        if (end == at) return false;
        at = end;
        while (*at == ' ' || *at == ',') ++at;
        p.y = std::strtod(at, &end);
        if (end == at) return false;
        at = end;
        points.push_back(p);
    }
}

// Keeps one width fewer than points in the run. For (0,0) (5,0) at width 1 followed by (5,0) (9,0)
// at width 2, the run holds three points and the widths 1 and 2.
void addPolyline(std::vector<DrawnRun>& stroke, const std::vector<Point2>& points, double width) {
    if (points.empty()) return;
    const bool continues = !stroke.empty() && !stroke.back().points.empty() &&
                           stroke.back().points.back().x == points.front().x &&
                           stroke.back().points.back().y == points.front().y;
    // Only a new run takes the polyline's first point; a continued run already ends with it, and a
    // second copy would add a segment of no length.
    if (!continues) {
        stroke.emplace_back();
        stroke.back().points.push_back(points.front());
    }
    DrawnRun& run = stroke.back();
    for (size_t i = 1; i < points.size(); ++i) {
        run.points.push_back(points[i]);
        run.segmentWidths.push_back(width);
    }
}

}  // namespace

// The drawing is cleared first, so nothing of an earlier one remains. On failure it may hold the
// strokes read before the bad polyline.
bool parseDrawing(const std::string& text, Drawing& drawing, std::string& error) {
    drawing = Drawing();
    if (text.find("<svg") == std::string::npos) {
        error = "no <svg> element";
        return false;
    }
    // Each open group gets a number; polylines belong to the innermost open group.
    std::vector<int> openGroups;
    int groupsSeen = 0;
    int strokeGroup = -1;
    for (size_t at = text.find('<'); at != std::string::npos; at = text.find('<', at + 1)) {
        const size_t end = text.find('>', at);
        if (end == std::string::npos) break;
        const std::string tag = text.substr(at, end - at + 1);
        if (tag.rfind("<svg", 0) == 0) {
            drawing.width = std::atoi(attributeOf(tag, "width").c_str());
            drawing.height = std::atoi(attributeOf(tag, "height").c_str());
        } else if (tag.rfind("<g", 0) == 0 && (tag.size() == 3 || tag[2] == ' ' || tag[2] == '>')) {
            // Numbers are not reused after a group closes, so two sibling groups get 0 and 1 and
            // their polylines stay in separate strokes.
            openGroups.push_back(groupsSeen++);
        } else if (tag.rfind("</g", 0) == 0) {
            if (!openGroups.empty()) openGroups.pop_back();
        } else if (tag.rfind("<polyline", 0) == 0) {
            std::vector<Point2> points;
            if (!parsePoints(attributeOf(tag, "points"), points)) {
                error = "a polyline's points cannot be read";
                return false;
            }
            const int group = openGroups.empty() ? -1 : openGroups.back();
            // Polylines outside any group share the number -1, which is also the starting value,
            // so the first of them needs the empty test to get a stroke.
            if (drawing.strokes.empty() || group != strokeGroup) drawing.strokes.emplace_back();
            strokeGroup = group;
            addPolyline(drawing.strokes.back(), points,
                        std::atof(attributeOf(tag, "stroke-width").c_str()));
            drawing.pointCount += points.size();
        }
        at = end;
    }
    return true;
}

bool readDrawing(const std::string& path, Drawing& drawing, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = path + ": cannot be read";
        return false;
    }
    std::ostringstream text;
    text << file.rdbuf();
    if (!parseDrawing(text.str(), drawing, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

// The pointers lead into the drawing, so they hold only while it lives and its strokes are not
// changed.
std::vector<const DrawnRun*> allRuns(const Drawing& drawing) {
    std::vector<const DrawnRun*> runs;
    for (const auto& stroke : drawing.strokes)
        for (const DrawnRun& run : stroke) runs.push_back(&run);
    return runs;
}

}  // namespace inkline::quality
