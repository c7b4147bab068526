#ifndef INKLINE_HOST_SHADING_SURFACEMATERIAL_H
#define INKLINE_HOST_SHADING_SURFACEMATERIAL_H

#include "dg/node.h"
#include "shading/shadingSample.h"
#include "textures/textureNetwork.h"

#include <memory>
#include <string>
#include <vector>

namespace host::shading {

// A built-in material as a frame shades it: its inputs read once when the frame begins (a
// texture feeding an input is sampled per sample), lit by the sample's lights in world space.
// Read-only once made: any number of samples may be shaded with it at once.
class SurfaceMaterial {
public:
    enum class Model {
        Lambert,
        Blinn,
        Phong,
        PhongE,
        Anisotropic,
        RampShader,
        Standard,
        Flat,  // outColor and outTransparency as given, unlit (surfaceShader, a bare texture)
    };

    void shade(const ShadingInputs& inputs, ShadingResult& result) const;

    Model model() const { return model_; }

private:
    friend class MaterialReader;
    using Channel = textures::Channel;

    void lambertFamily(const ShadingInputs& inputs, ShadingResult& result) const;
    void rampShader(const ShadingInputs& inputs, ShadingResult& result) const;
    void standard(const ShadingInputs& inputs, ShadingResult& result) const;
    // The specular family's highlight for one light direction, before the light's colour and
    // the specular colour (unit vectors, world space).
    float specularLobe(const float normal[3], const float toEye[3], const float toLight[3]) const;

    Model model_ = Model::Lambert;
    // lambert and the specular family; Flat uses color and transparency
    Channel color_{0.5f}, transparency_{0.0f}, ambientColor_{0.0f}, incandescence_{0.0f};
    Channel diffuse_{0.8f};
    Channel specularColor_{0.5f};
    // blinn: eccentricity, specular roll-off; phong: cosine power; phongE: roughness,
    // highlight size; anisotropic: angle, spread x, spread y, roughness
    float specular_[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    Channel whiteness_{0.5f};
    // rampShader
    using Ramp = std::vector<textures::RampEntry>;
    Ramp colorRamp_, transparencyRamp_, incandescenceRamp_, specularRamp_;
    int colorInput_ = 0;
    float specularity_ = 0.5f, eccentricity_ = 0.3f;
    // standardSurface, aiStandardSurface and openPBRSurface (whose emission is a luminance in
    // nits, emissionScale_ taking it to the others' scale)
    Channel base_{0.8f}, baseColor_{0.8f}, metalness_{0.0f}, specularWeight_{1.0f};
    Channel specularRoughness_{0.2f}, emission_{0.0f}, emissionColor_{1.0f}, opacity_{1.0f};
    float specularIor_ = 1.5f;
    float emissionScale_ = 1.0f;
};

// Reads the materials feeding a frame's shading groups, sharing the textures they use.
class MaterialReader {
public:
    // warnings (may be null) hears of texture files that cannot be read.
    MaterialReader(std::vector<std::string>* warnings, std::string scenePath);

    // The material of a shader node (the node feeding a shading group's surfaceShader). Null
    // for a plug-in shader, which the renderer evaluates through the graph. A node the
    // renderer cannot shade gives a lambert in the node's colour (grey when it has none), and
    // sets `unsupported`.
    std::shared_ptr<const SurfaceMaterial> read(const std::shared_ptr<Node>& shader,
                                                bool& unsupported);

private:
    using Ramp = SurfaceMaterial::Ramp;
    Ramp readRamp(const std::shared_ptr<Node>& node, const char* attribute);

    textures::TextureReader textures_;
};

}  // namespace host::shading

#endif
