#ifndef INKLINE_HOST_ANIM_PLUSMINUSAVERAGE_H
#define INKLINE_HOST_ANIM_PLUSMINUSAVERAGE_H

namespace host {

class Scene;

// plusMinusAverage: the sum, difference (first minus the rest) or average of its 1D, 2D and 3D
// input arrays (operation 0 passes the first on).
void registerPlusMinusAverageType(Scene& scene);

}  // namespace host

#endif
