#ifndef INKLINE_HOST_TEXTURES_TEXTURENETWORK_H
#define INKLINE_HOST_TEXTURES_TEXTURENETWORK_H

#include "dg/node.h"
#include "dg/plugRef.h"
#include "shading/shadingSample.h"
#include "textures/textureImage.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace host::textures {

class Texture;

// Which of a texture's outputs feeds an input.
enum class TextureOutput { Color, Alpha, Transparency, Red, Green, Blue };

// A colour or number input of a material or texture as a frame samples it: per component, a
// constant (the input's value when the frame began) or an output of a texture node. Numbers
// are read from component 0. Read-only once made, so any number of samples may use it.
class Channel {
public:
    Channel();
    explicit Channel(float value);

    void sample(const ShadingInputs& inputs, float out[3]) const;
    float sampleNumber(const ShadingInputs& inputs) const;
    bool isConstant() const;

private:
    friend class TextureReader;
    struct Component {
        float value = 0.0f;
        std::shared_ptr<const Texture> texture;  // null: the constant value
        TextureOutput output = TextureOutput::Color;
        int index = 0;  // which component of the texture's colour output
    };
    Component components_[3];
};

// How a ramp's colour blends from one entry to the next.
enum class RampBlend { None, Linear, EaseIn, EaseOut, Smooth };

// One entry of a colour ramp.
struct RampEntry {
    float position;
    Channel color;
    RampBlend blend;  // towards the next entry
};

// A ramp's colour at t: the entries' (ascending by position) blend around t, the end entries'
// colours beyond them; black for a ramp without entries.
void sampleRamp(const std::vector<RampEntry>& ramp, const ShadingInputs& inputs, float t,
                float out[3]);

// Where a texture lies on the surface's UVs, as place2dTexture gives it: the frame (translate,
// rotate, coverage, wrap) and the tiling inside it (repeat, offset, rotate, mirror, stagger).
struct Placement {
    float translateFrame[2] = {0.0f, 0.0f};
    float rotateFrame = 0.0f;  // degrees
    float coverage[2] = {1.0f, 1.0f};
    bool wrap[2] = {true, true};
    float repeat[2] = {1.0f, 1.0f};
    float offset[2] = {0.0f, 0.0f};
    float rotateUV = 0.0f;  // degrees
    bool mirror[2] = {false, false};
    bool stagger = false;

    // The texture's own coordinates in [0, 1) for a surface uv; false where the frame does not
    // wrap and the uv lies outside it (the texture's default colour shows there).
    bool map(const float uv[2], float out[2]) const;
};

// One 2D texture node (file, the renderer plug-in's aiImage, checker or ramp), or a
// multiplyDivide or aiMultiply combining texture colours, as a frame samples it.
class Texture {
public:
    enum class Kind { File, Checker, Ramp, MultiplyDivide };

    // The texture's colour and alpha at the sample, after its gain, offset and invert.
    void sample(const ShadingInputs& inputs, float color[3], float& alpha) const;
    // A file texture whose picture could not be read.
    bool unreadable() const { return kind_ == Kind::File && !image_; }

private:
    friend class TextureReader;
    void pattern(const ShadingInputs& inputs, const float st[2], float color[3],
                 float& alpha) const;

    Kind kind_ = Kind::File;
    Placement placement_;
    Channel colorGain_{1.0f}, colorOffset_{0.0f};
    float alphaGain_ = 1.0f, alphaOffset_ = 0.0f;
    float defaultColor_[3] = {0.5f, 0.5f, 0.5f};
    bool invert_ = false, alphaIsLuminance_ = false;
    // file: the picture (null renders grey), and whether filtering is off
    std::shared_ptr<const TextureImage> image_;
    bool nearest_ = false;
    // checker
    Channel color1_{1.0f}, color2_{0.0f};
    float contrast_ = 1.0f;
    // ramp: entries by ascending position
    std::vector<RampEntry> entries_;
    int rampType_ = 0;
    // multiplyDivide: its inputs and operation (0 none, 1 multiply, 2 divide, 3 power)
    Channel input1_{0.0f}, input2_{1.0f};
    int operation_ = 1;
};

// Reads the inputs of a frame's materials: constants, and the texture nodes feeding them, each
// texture node read once however many inputs it feeds. A texture file that cannot be read is
// one warning (the first time) and a grey colour; inputs fed by its alpha or transparency keep
// their own values.
class TextureReader {
public:
    // warnings (may be null) receives one-line warnings; scenePath is the scene file's path,
    // which texture file names are resolved against.
    TextureReader(std::vector<std::string>* warnings, std::string scenePath);

    // The input at a plug (a colour, or a number, of any node), following the connection into
    // it, or into each of its children, to a texture.
    Channel input(const PlugRef& plug, float fallback);
    // The node's input of that name; `fallback` when the node has no such attribute.
    Channel input(const std::shared_ptr<Node>& node, const char* attribute, float fallback);

    // A texture node's colour output; grey when the texture cannot be read.
    Channel colorOf(const std::shared_ptr<Node>& textureNode);

    // Whether the node is a texture type the reader can sample.
    static bool isTexture(const Node& node);

private:
    std::shared_ptr<const Texture> texture(const std::shared_ptr<Node>& node);
    void readPlacement(const std::shared_ptr<Node>& node, Placement& placement);
    // Whether the source is the alpha or transparency of a file texture that cannot be read.
    bool fromUnreadable(const PlugRef& source);
    // Fills one component from the plug's source when it is a texture output; false otherwise.
    bool fromTexture(const PlugRef& source, int component, Channel::Component& out);

    std::vector<std::string>* warnings_;
    std::string scenePath_;
    std::map<const Node*, std::shared_ptr<const Texture>> textures_;
    int depth_ = 0;
};

}  // namespace host::textures

#endif
