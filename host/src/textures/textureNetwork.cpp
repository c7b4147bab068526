/*
 * Turns texture and colour utility nodes into Texture objects and evaluates them at shading
 * points. TextureReader does the graph work: it evaluates plugs, follows connections and builds
 * Textures, whose own inputs are Channels that may hold further Textures, so building recurses
 * through the network. Sampling then runs down the same tree from Channel::sample to
 * Texture::sample, Placement::map and Texture::pattern, using only the built objects and the
 * ShadingInputs, not the nodes. A reader keeps what it built by node, so inputs fed by one node
 * share its Texture.
 */
#include "textures/textureNetwork.h"

#include "dg/attribute.h"
#include "dg/connections.h"
#include "dg/evaluation.h"
#include "dg/nodeType.h"
#include "textures/texturePaths.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

namespace host::textures {

namespace {

constexpr double kDegrees = M_PI / 180.0;
// Textures feeding textures deeper than this (or in a loop) read as constants.
constexpr int kMaxTextureDepth = 16;
// The grey of a picture that could not be loaded, and of a channel whose texture is nested too
// deep.
constexpr float kMissingImageGrey = 0.5f;

// Null when the node has no such attribute, so callers can ask for names that only some node types
// have.
const PlugData* valueOf(const std::shared_ptr<Node>& node, const char* name) {
    auto attribute = node->findAttribute(name);
    return attribute ? evaluatePlug(makePlugRef(node, attribute)) : nullptr;
}

// A value a float cannot hold (a connection may bring one) counts as not given.
float numberOf(const std::shared_ptr<Node>& node, const char* name, float fallback) {
    const PlugData* data = valueOf(node, name);
    // Written as a negated comparison so that NaN, for which every comparison is false, gives the
    // fallback too.
    if (!data || !(std::fabs(data->number) <= std::numeric_limits<float>::max())) return fallback;
    return static_cast<float>(data->number);
}

// An enum's field as read: any value beyond the fields gives the fallback.
int fieldOf(const std::shared_ptr<Node>& node, const char* name, int fallback) {
    const float value = numberOf(node, name, static_cast<float>(fallback));
    // The bound keeps the conversion within int; the fraction is cut off, so 2.9 reads as 2.
    // Smaller values that name no field pass through and are left to the default cases of the code
    // that uses them.
    return std::fabs(value) < 1e6f ? static_cast<int>(value) : fallback;
}

// Leaves out as it was when the attribute is missing or not a pair, so the caller's initial values
// serve as the defaults.
void pairOf(const std::shared_ptr<Node>& node, const char* name, float out[2]) {
    const PlugData* data = valueOf(node, name);
    if (!data || data->children.size() != 2) return;
    out[0] = static_cast<float>(data->children[0].number);
    out[1] = static_cast<float>(data->children[1].number);
}

// Lies in the tile's own range for negative numbers too: -0.25 gives 0.75, where a cast to int
// would keep the sign.
float fraction(float x) { return x - std::floor(x); }

// Turns the point from the u axis towards the v axis about (0.5, 0.5): by 90 degrees, (1, 0.5)
// goes to (0.5, 1).
void rotateAboutCentre(float uv[2], float degrees) {
    if (degrees == 0.0f) return;
    const float c = static_cast<float>(std::cos(degrees * kDegrees));
    const float s = static_cast<float>(std::sin(degrees * kDegrees));
    const float u = uv[0] - 0.5f, v = uv[1] - 0.5f;
    uv[0] = 0.5f + c * u - s * v;
    uv[1] = 0.5f + s * u + c * v;
}

// Expects t from 0 to 1 and is flat at both ends: 0.25 gives 0.15625, 0.5 stays 0.5.
float smooth(float t) { return t * t * (3.0f - 2.0f * t); }

// Names not listed, such as outColor itself or a utility's output, count as the whole colour. The
// index is only a start value then: fromTexture replaces it with the component being fed.
TextureOutput outputNamed(const Attribute& attribute, int& index) {
    index = 0;
    const std::string& name = attribute.name;
    if (name == "outAlpha") return TextureOutput::Alpha;
    if (name == "outTransparency") return TextureOutput::Transparency;
    if (name == "outColorR") return TextureOutput::Red;
    if (name == "outColorG") return TextureOutput::Green;
    if (name == "outColorB") return TextureOutput::Blue;
    if (name == "outputX") return TextureOutput::Red;
    if (name == "outputY") return TextureOutput::Green;
    if (name == "outputZ") return TextureOutput::Blue;
    if (name == "outTransparencyR" || name == "outTransparencyG" || name == "outTransparencyB")
        return TextureOutput::Transparency;
    return TextureOutput::Color;
}

bool isTextureOutput(const Attribute& attribute) {
    // Climbs from the plug's attribute to its parents, so outColorR is accepted through outColor.
    for (auto current = &attribute; current; current = current->parentAttribute().get())
        if (current->name == "outColor" || current->name == "outAlpha" ||
            current->name == "outTransparency")
            return true;
    return false;
}

// A colour utility the samples compute themselves, as its inputs may be textures that only a
// sample can read (a texture times a tint, as painting tools export their materials).
bool isSampledUtility(const Node& node) {
    return node.type->isA("multiplyDivide") || node.type->isA("aiMultiply");
}

bool isUtilityOutput(const Attribute& attribute) {
    for (auto current = &attribute; current; current = current->parentAttribute().get())
        if (current->name == "output" || current->name == "outColor") return true;
    return false;
}

// Whether a plug's source is an output that a sample reads from a texture or utility.
bool isSampledOutput(const PlugRef& source) {
    // The null test comes first because the others look into the node.
    if (source.isNull() || !source.node->alive) return false;
    if (TextureReader::isTexture(*source.node)) return isTextureOutput(*source.attribute);
    return isSampledUtility(*source.node) && isUtilityOutput(*source.attribute);
}

}  // namespace

// Needs the entries in ascending order of position, which TextureReader::texture sees to; the
// search below stops at the first one above t.
void sampleRamp(const std::vector<RampEntry>& ramp, const ShadingInputs& inputs, float t,
                float out[3]) {
    if (ramp.empty()) {
        for (int i = 0; i < 3; ++i) out[i] = 0.0f;
        return;
    }
    // The entries around t: the last at or below it and the first above.
    size_t upper = 0;
    while (upper < ramp.size() && ramp[upper].position <= t) ++upper;
    // Before the first entry and from the last one on, the end colour holds. With None the lower
    // entry's colour holds up to the next entry, which makes steps.
    if (upper == 0 || upper == ramp.size() || ramp[upper - 1].blend == RampBlend::None) {
        ramp[upper == 0 ? 0 : upper - 1].color.sample(inputs, out);
        return;
    }
    const RampEntry& below = ramp[upper - 1];
    const RampEntry& above = ramp[upper];
    const float span = above.position - below.position;
    float w = span > 0.0f ? (t - below.position) / span : 0.0f;
    // The lower entry's blend shapes the whole span. Between positions 0.2 and 0.6, t = 0.3 gives
    // w = 0.25, which EaseIn makes 0.0625, EaseOut 0.4375 and Smooth 0.15625; Linear leaves it.
    switch (below.blend) {
    case RampBlend::EaseIn: w = w * w; break;
    case RampBlend::EaseOut: w = 1.0f - (1.0f - w) * (1.0f - w); break;
    case RampBlend::Smooth: w = smooth(w); break;
    default: break;
    }
    float a[3], b[3];
    // An entry's colour is a channel that may be textured itself, so both are sampled at this same
    // shading point before mixing.
    below.color.sample(inputs, a);
    above.color.sample(inputs, b);
    for (int i = 0; i < 3; ++i) out[i] = a[i] + (b[i] - a[i]) * w;
}

Channel::Channel() = default;

Channel::Channel(float value) {
    for (Component& component : components_) component.value = value;
}

// One textured component is enough to make the channel vary, as each can have a source of its own.
bool Channel::isConstant() const {
    for (const Component& component : components_)
        if (component.texture) return false;
    return true;
}

void Channel::sample(const ShadingInputs& inputs, float out[3]) const {
    const Texture* sampled = nullptr;
    float color[3] = {0.0f, 0.0f, 0.0f};
    float alpha = 1.0f;
    for (int i = 0; i < 3; ++i) {
        const Component& component = components_[i];
        if (!component.texture) {
            out[i] = component.value;
            continue;
        }
        // The components usually share one texture: it is sampled once.
        if (sampled != component.texture.get()) {
            // Only the last texture sampled is remembered: components fed by A, B and A sample A
            // twice, with the same result.
            component.texture->sample(inputs, color, alpha);
            sampled = component.texture.get();
        }
        switch (component.output) {
        // The index was set when the channel was built, so a colour fed whole takes red, green and
        // blue in turn, while a single named output such as Red gives the same number to each
        // component it feeds.
        case TextureOutput::Color: out[i] = color[component.index]; break;
        case TextureOutput::Alpha: out[i] = alpha; break;
        case TextureOutput::Transparency: out[i] = 1.0f - alpha; break;
        case TextureOutput::Red: out[i] = color[0]; break;
        case TextureOutput::Green: out[i] = color[1]; break;
        case TextureOutput::Blue: out[i] = color[2]; break;
        }
    }
}

// For inputs that are one number: the first component stands for the channel, and a constant is
// returned without sampling.
float Channel::sampleNumber(const ShadingInputs& inputs) const {
    if (!components_[0].texture) return components_[0].value;
    float value[3];
    sample(inputs, value);
    return value[0];
}

// Maps a surface uv to a point in the picture's unit square, undoing the frame first and then
// applying the tiling. False means that the frame does not cover the point, for which
// Texture::sample gives the default colour. The order matters: coverage and wrap are judged in the
// frame's space, before repeats multiply the coordinates.
bool Placement::map(const float uv[2], float out[2]) const {
    // The frame is what moves and turns, so the point gets the inverse: the shift is subtracted
    // first and the angle is negated.
    float st[2] = {uv[0] - translateFrame[0], uv[1] - translateFrame[1]};
    rotateAboutCentre(st, -rotateFrame);
    for (int axis = 0; axis < 2; ++axis) {
        // Rejected before the division, which a coverage of zero would break.
        if (coverage[axis] <= 0.0f) return false;
        st[axis] /= coverage[axis];
        // With coverage 0.5, a u of 0.6 becomes 1.2, outside the frame: without wrap it is not
        // covered, with wrap it falls in the next copy.
        if (!wrap[axis] && (st[axis] < 0.0f || st[axis] >= 1.0f)) return false;
    }
    for (int axis = 0; axis < 2; ++axis) st[axis] = st[axis] * repeat[axis] + offset[axis];
    // A placement whose numbers overflow or are not numbers maps nowhere.
    if (!std::isfinite(st[0]) || !std::isfinite(st[1])) return false;
    // Stagger shifts every other row of tiles by half a tile.
    if (stagger && std::fmod(std::floor(st[1]), 2.0f) != 0.0f) st[0] += 0.5f;
    for (int axis = 0; axis < 2; ++axis) {
        // With a repeat of 4, 0.3 becomes 1.2: tile 1, 0.2 inside it, or 0.8 when mirrored.
        const float tile = std::floor(st[axis]);
        float inside = st[axis] - tile;
        // Compared with zero rather than one because fmod keeps the sign: tile -1 gives -1 and is
        // odd as well.
        if (mirror[axis] && std::fmod(tile, 2.0f) != 0.0f) inside = 1.0f - inside;
        st[axis] = inside;
    }
    rotateAboutCentre(st, rotateUV);
    // The turn can carry a point out of its tile, and a mirrored 0 is exactly 1; the fraction
    // brings both back below 1.
    out[0] = fraction(st[0]);
    out[1] = fraction(st[1]);
    return true;
}

// Gives the node's own colour at a point already placed, before the inversion, gain and offset
// that Texture::sample applies. Alpha stays 1 except where a loaded picture brings its own.
void Texture::pattern(const ShadingInputs& inputs, const float st[2], float color[3],
                      float& alpha) const {
    alpha = 1.0f;
    switch (kind_) {
    case Kind::File: {
        if (!image_) {
            for (int i = 0; i < 3; ++i) color[i] = kMissingImageGrey;
            return;
        }
        float texel[4];
        image_->sample(st[0], st[1], nearest_, texel);
        for (int i = 0; i < 3; ++i) color[i] = texel[i];
        alpha = texel[3];
        return;
    }
    case Kind::Checker: {
        // Both coordinates are below 1, so each cast gives 0 or 1 and the sum is odd in two
        // opposite quarters. (0.2, 0.2) gives 0 and takes color1; (0.2, 0.7) gives 1 and takes
        // color2.
        const bool first = (static_cast<int>(st[0] * 2.0f) + static_cast<int>(st[1] * 2.0f)) % 2;
        float a[3], b[3];
        color1_.sample(inputs, a);
        color2_.sample(inputs, b);
        for (int i = 0; i < 3; ++i) {
            // Contrast 1 keeps the two colours, 0 turns both into their mean. With 1 and 0 at
            // contrast 0.5 the squares become 0.75 and 0.25.
            const float mean = 0.5f * (a[i] + b[i]);
            const float chosen = first ? b[i] : a[i];
            color[i] = mean + (chosen - mean) * contrast_;
        }
        return;
    }
    case Kind::MultiplyDivide: {
        float first[3], second[3];
        input1_.sample(inputs, first);
        input2_.sample(inputs, second);
        for (int i = 0; i < 3; ++i) {
            // The first input stands when the operation is none of 1 to 3, and for a component
            // whose divisor is zero.
            color[i] = first[i];
            if (operation_ == 1) color[i] = first[i] * second[i];
            if (operation_ == 2 && second[i] != 0.0f) color[i] = first[i] / second[i];
            if (operation_ == 3) color[i] = std::pow(first[i], second[i]);
        }
        return;
    }
    case Kind::Ramp: {
        const float du = st[0] - 0.5f, dv = st[1] - 0.5f;
        float t = st[1];
        // Picks the coordinate that runs along the ramp; types not listed run along v, as type 0
        // does.
        switch (rampType_) {
        case 1: t = st[0]; break;
        case 2: t = 0.5f * (st[0] + st[1]); break;
        // The angle, from -pi to pi, is brought to 0 to 1; a point straight to the right of the
        // centre gives 0.5.
        case 3: t = static_cast<float>(std::atan2(dv, du) / (2.0 * M_PI)) + 0.5f; break;
        // Reaches 1 at the middle of an edge and about 1.41 in a corner, where sampleRamp holds
        // the last colour unless an entry lies that far out.
        case 4: t = 2.0f * std::sqrt(du * du + dv * dv); break;
        // The larger distance makes square rings, with 1 all along the border.
        case 5: t = 2.0f * std::max(std::fabs(du), std::fabs(dv)); break;
        default: break;
        }
        sampleRamp(entries_, inputs, t, color);
        return;
    }
    }
}

void Texture::sample(const ShadingInputs& inputs, float color[3], float& alpha) const {
    float st[2] = {0.0f, 0.0f};
    // A utility has no placement of its own: its inputs have theirs.
    if (kind_ == Kind::MultiplyDivide) return pattern(inputs, st, color, alpha);
    // An uncovered point gets the default colour as it is, without inversion, gain or offset, and
    // alpha 0 so that layers and masks can tell it.
    if (!inputs.hasUv || !placement_.map(inputs.uv, st)) {
        for (int i = 0; i < 3; ++i) color[i] = defaultColor_[i];
        alpha = 0.0f;
        return;
    }
    pattern(inputs, st, color, alpha);
    // Taken from the colour before inversion and gain: (1, 0.5, 0) gives 0.595. The inversion
    // below then turns this alpha over too.
    if (alphaIsLuminance_) alpha = 0.3f * color[0] + 0.59f * color[1] + 0.11f * color[2];
    if (invert_) {
        for (int i = 0; i < 3; ++i) color[i] = 1.0f - color[i];
        alpha = 1.0f - alpha;
    }
    float gain[3], offset[3];
    colorGain_.sample(inputs, gain);
    colorOffset_.sample(inputs, offset);
    // Applied last and not clamped: 0.5 with gain 2 and offset 0.1 gives 1.1.
    for (int i = 0; i < 3; ++i) color[i] = color[i] * gain[i] + offset[i];
    alpha = alpha * alphaGain_ + alphaOffset_;
}

// The warnings list is borrowed and may be null; when given, it must outlive the reader.
TextureReader::TextureReader(std::vector<std::string>* warnings, std::string scenePath)
    : warnings_(warnings), scenePath_(std::move(scenePath)) {}

bool TextureReader::isTexture(const Node& node) {
    return node.type->isA("file") || node.type->isA("aiImage") || node.type->isA("checker") ||
           node.type->isA("ramp");
}

// True only for an alpha or transparency output, since a colour output has the grey from
// Texture::pattern to show. Asking builds the texture if needed, which may load its file and add a
// warning.
bool TextureReader::fromUnreadable(const PlugRef& source) {
    if (!isSampledOutput(source)) return false;
    int index = 0;
    const TextureOutput output = outputNamed(*source.attribute, index);
    if (output != TextureOutput::Alpha && output != TextureOutput::Transparency) return false;
    auto texture = this->texture(source.node);
    return texture && texture->unreadable();
}

// Changes the component only when it gives true, so a constant already placed there survives a
// source that is no usable texture.
bool TextureReader::fromTexture(const PlugRef& source, int component, Channel::Component& out) {
    if (!isSampledOutput(source)) return false;
    if (fromUnreadable(source)) return false;
    auto texture = this->texture(source.node);
    if (!texture) return false;
    out.texture = texture;
    out.output = outputNamed(*source.attribute, out.index);
    // Numbers the component only for a whole colour; the single outputs name their own.
    if (out.output == TextureOutput::Color) out.index = component;
    return true;
}

// Looks first for a texture feeding the whole plug. Failing that, it takes the evaluated numbers
// and lets a texture on a single child replace its component, so a colour with only red textured
// keeps constant green and blue. The fallback remains where evaluation gives nothing.
Channel TextureReader::input(const PlugRef& plug, float fallback) {
    Channel channel(fallback);
    if (plug.isNull()) return channel;
    const PlugRef source = sourceOf(plug);
    const auto& children = plug.attribute->children;
    // An attribute without exactly three children is read as one number, which then fills all
    // three components.
    const size_t count = children.size() == 3 ? 3 : 1;
    bool anyTexture = false;
    for (size_t i = 0; i < count; ++i)
        anyTexture = fromTexture(source, static_cast<int>(i), channel.components_[i]) || anyTexture;
    // A number fed by a texture's colour takes its first component.
    if (anyTexture && count == 1)
        for (int i = 1; i < 3; ++i) channel.components_[i] = channel.components_[0];
    if (anyTexture) return channel;

    // Only the colour of a picture that cannot be read falls back to grey: an input fed by its
    // alpha or transparency takes the attribute's default, as if unconnected, so a missing mask
    // hides nothing and a missing metalness map does not make the surface metal.
    const bool unreadable = fromUnreadable(source);
    const PlugData* data = unreadable ? nullptr : evaluatePlug(plug);
    for (size_t i = 0; i < 3; ++i) {
        Channel::Component& component = channel.components_[i];
        if (count == 3) {
            PlugRef child{plug.node, children[i], plug.indices};
            // The child's level needs an index of its own; -1 stands for no array element.
            child.indices.push_back(-1);
            const PlugRef childSource = sourceOf(child);
            if (unreadable || fromUnreadable(childSource))
                component.value = static_cast<float>(children[i]->defaultValue);
            else if (data && data->children.size() == 3)
                component.value = static_cast<float>(data->children[i].number);
            fromTexture(childSource, static_cast<int>(i), component);
        } else if (unreadable) {
            component.value = static_cast<float>(plug.attribute->defaultValue);
        } else if (data) {
            component.value = static_cast<float>(data->number);
        }
    }
    return channel;
}

Channel TextureReader::input(const std::shared_ptr<Node>& node, const char* attribute,
                             float fallback) {
    auto found = node ? node->findAttribute(attribute) : nullptr;
    if (!found) return Channel(fallback);
    return input(makePlugRef(node, found), fallback);
}

// For callers that hold the texture node itself rather than a plug fed by it. The node must not be
// null and should be a texture or utility, as TextureReader::texture reads any other type as a
// ramp.
Channel TextureReader::colorOf(const std::shared_ptr<Node>& textureNode) {
    Channel channel(kMissingImageGrey);
    auto sampled = texture(textureNode);
    if (!sampled) return channel;
    for (int i = 0; i < 3; ++i) {
        channel.components_[i].texture = sampled;
        channel.components_[i].output = TextureOutput::Color;
        channel.components_[i].index = i;
    }
    return channel;
}

void TextureReader::readPlacement(const std::shared_ptr<Node>& node, Placement& placement) {
    auto uvCoord = node->findAttribute("uvCoord");
    if (!uvCoord) return;
    PlugRef source = sourceOf(makePlugRef(node, uvCoord));
    // The placement may be connected to uvCoord as a whole or child by child; for the latter the
    // first child's source stands for both.
    if (source.isNull() && !uvCoord->children.empty())
        source = sourceOf(makePlugRef(node, uvCoord->children[0]));
    // Without a placement node the given placement keeps its initial values.
    if (source.isNull() || !source.node->alive || !source.node->type->isA("place2dTexture"))
        return;
    const auto& place = source.node;
    pairOf(place, "translateFrame", placement.translateFrame);
    placement.rotateFrame = numberOf(place, "rotateFrame", 0.0f);
    pairOf(place, "coverage", placement.coverage);
    // Switches are read as numbers, nonzero meaning on; a missing attribute leaves wrap on and
    // mirror and stagger off.
    placement.wrap[0] = numberOf(place, "wrapU", 1.0f) != 0.0f;
    placement.wrap[1] = numberOf(place, "wrapV", 1.0f) != 0.0f;
    pairOf(place, "repeatUV", placement.repeat);
    pairOf(place, "offset", placement.offset);
    placement.rotateUV = numberOf(place, "rotateUV", 0.0f);
    placement.mirror[0] = numberOf(place, "mirrorU", 0.0f) != 0.0f;
    placement.mirror[1] = numberOf(place, "mirrorV", 0.0f) != 0.0f;
    placement.stagger = numberOf(place, "stagger", 0.0f) != 0.0f;
}

std::shared_ptr<const Texture> TextureReader::texture(const std::shared_ptr<Node>& node) {
    // Keyed by the node's address, so what was read holds for this reader's lifetime and later
    // edits to the node are not seen by it.
    auto found = textures_.find(node.get());
    if (found != textures_.end()) return found->second;
    // A node enters the map only once it is complete, so a loop keeps recursing until this limit.
    // The null makes fromTexture fail, and the innermost input takes its evaluated number instead.
    if (depth_ >= kMaxTextureDepth) return nullptr;
    // Matched by the decrement at the end; a return added between the two would use up depth for
    // every later texture.
    ++depth_;
    auto texture = std::make_shared<Texture>();
    readPlacement(node, texture->placement_);
    texture->colorGain_ = input(node, "colorGain", 1.0f);
    texture->colorOffset_ = input(node, "colorOffset", 0.0f);
    texture->alphaGain_ = numberOf(node, "alphaGain", 1.0f);
    texture->alphaOffset_ = numberOf(node, "alphaOffset", 0.0f);
    if (const PlugData* data = valueOf(node, "defaultColor"); data && data->children.size() == 3)
        for (int i = 0; i < 3; ++i)
            texture->defaultColor_[i] = static_cast<float>(data->children[i].number);
    texture->invert_ = numberOf(node, "invert", 0.0f) != 0.0f;
    texture->alphaIsLuminance_ = numberOf(node, "alphaIsLuminance", 0.0f) != 0.0f;

    if (node->type->isA("aiImage")) {
        // This type names its gain and offset differently, so these replace what was read above.
        texture->colorGain_ = input(node, "multiply", 1.0f);
        texture->colorOffset_ = input(node, "offset", 0.0f);
    }
    if (node->type->isA("file") || node->type->isA("aiImage")) {
        texture->kind_ = Texture::Kind::File;
        // Only 0 picks the nearest pixel; a missing attribute reads as 1 and filters.
        texture->nearest_ =
            numberOf(node, node->type->isA("aiImage") ? "filter" : "filterType", 1.0f) == 0.0f;
        const PlugData* name =
            valueOf(node, node->type->isA("aiImage") ? "filename" : "fileTextureName");
        const std::string written = name ? name->text : std::string();
        if (written.empty()) {
            if (warnings_) warnings_->push_back(node->name + ": no texture file is named; it renders grey");
        } else {
            const std::string path = resolveTexturePath(written, scenePath_);
            std::string error;
            bool firstFailure = false;
            texture->image_ = loadTextureImage(path, error, firstFailure);
            std::error_code ignored;
            // Replaces the loader's reason with one that says where the file was looked for.
            if (!std::filesystem::exists(path, ignored))
                error = "not found as named, in the project or in sourceimages";
            if (!texture->image_ && firstFailure && warnings_)
                warnings_->push_back(node->name + ": cannot read the texture file '" + written +
                                     "': " + error + "; it renders grey");
        }
    } else if (isSampledUtility(*node)) {
        texture->kind_ = Texture::Kind::MultiplyDivide;
        const bool plugin = node->type->isA("aiMultiply");
        // The fallback applies only when the attribute is missing; the operation falls back to 1,
        // multiply.
        texture->input1_ = input(node, "input1", plugin ? 1.0f : 0.0f);
        texture->input2_ = input(node, "input2", 1.0f);
        texture->operation_ = static_cast<int>(numberOf(node, "operation", 1.0f));
    } else if (node->type->isA("checker")) {
        texture->kind_ = Texture::Kind::Checker;
        texture->color1_ = input(node, "color1", 1.0f);
        texture->color2_ = input(node, "color2", 0.0f);
        texture->contrast_ = numberOf(node, "contrast", 1.0f);
    } else {
        texture->kind_ = Texture::Kind::Ramp;
        texture->rampType_ = fieldOf(node, "type", 0);
        // None, linear, exponential up and down, smooth; bump and spike blend linearly.
        const int interpolation = fieldOf(node, "interpolation", 1);
        // The node has one interpolation, but sampleRamp reads it from the entries, so each gets a
        // copy.
        const RampBlend blend = interpolation == 0   ? RampBlend::None
                                : interpolation == 2 ? RampBlend::EaseIn
                                : interpolation == 3 ? RampBlend::EaseOut
                                : interpolation == 4 ? RampBlend::Smooth
                                                     : RampBlend::Linear;
        auto list = node->findAttribute("colorEntryList");
        const PlugData* entries = list ? evaluatePlug(makePlugRef(node, list)) : nullptr;
        if (entries && list->children.size() == 2)
            for (const auto& [index, element] : entries->elements) {
                if (element.children.size() != 2) continue;
                // The first index picks the list's element and the -1 belongs to its colour child,
                // so each entry's colour can have a texture of its own.
                PlugRef color{node, list->children[1], {static_cast<int>(index), -1}};
                texture->entries_.push_back(
                    {static_cast<float>(element.children[0].number), input(color, 0.0f), blend});
            }
        // Being stable, it keeps entries at the same position in the order read, so the last of
        // them is the one used from that position on.
        std::stable_sort(texture->entries_.begin(), texture->entries_.end(),
                         [](const auto& a, const auto& b) { return a.position < b.position; });
    }
    --depth_;
    // Also overwrites what an inner pass round a loop may have stored for the same node.
    textures_[node.get()] = texture;
    return texture;
}

}  // namespace host::textures
