#ifndef INKLINE_APPS_NEARESTNAME_H
#define INKLINE_APPS_NEARESTNAME_H

#include <string>
#include <vector>

namespace inkline {

// The candidate a mistyped `name` most likely meant: the one fewest edits away (an edit is a
// letter added, removed, changed or two neighbours swapped; case differences count half), if
// that is close enough to be a slip: at most a third of the name's length, and at least one.
// Empty when none is; ties go to the first candidate.
std::string nearestName(const std::string& name, const std::vector<std::string>& candidates);

}  // namespace inkline

#endif
