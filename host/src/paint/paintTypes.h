#ifndef INKLINE_HOST_PAINT_PAINTTYPES_H
#define INKLINE_HOST_PAINT_PAINTTYPES_H

namespace host {

class Scene;

// The brush-stroke types: stroke (a shape drawn along a curve) and brush.
void registerPaintTypes(Scene& scene);

}  // namespace host

#endif
