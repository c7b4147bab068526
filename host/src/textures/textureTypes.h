#ifndef INKLINE_HOST_TEXTURES_TEXTURETYPES_H
#define INKLINE_HOST_TEXTURES_TEXTURETYPES_H

namespace host {

class Scene;

// The 2D texture types: place2dTexture (the UV placement), and file, checker and ramp under
// an abstract texture2d type with the colour and alpha gain, offset and default colour every
// 2D texture has; the renderer plug-in's aiImage (a picture on the surface's uvs) and
// aiMultiply.
void registerTextureTypes(Scene& scene);

}  // namespace host

#endif
