#ifndef INKLINE_HOST_HISTORY_POLYBEVEL_H
#define INKLINE_HOST_HISTORY_POLYBEVEL_H

namespace host {
class Scene;
namespace history {

// polyBevel and polyBevel3: cut each listed edge off with one new face (a single segment),
// its sides set back along the edges at its ends by the offset (a fraction of each edge's
// length with offsetAsFraction); where bevelled edges meet, a corner face closes the gap.
// New edges are hard where their faces meet at more than smoothingAngle.
void registerPolyBevel(Scene& scene);

}  // namespace history
}  // namespace host

#endif
