/*
 * Builds a material from a shader node and computes the colour, transparency and matte opacity it
 * gives for one shading sample. MaterialReader::read picks a shading model from the node's type
 * and fills the matching inputs and numbers; SurfaceMaterial::shade later branches on that model
 * alone. The lit models gather light through forEachIllumination, add the parts that need no
 * light, and finish in opaqueResult, which applies the opacity weighting that ShadingResult
 * promises. The flat model skips both steps. The slots of specular_ change meaning with the model,
 * so the code that fills them in read and the code that uses them in specularLobe have to agree.
 */
#include "shading/surfaceMaterial.h"

#include "dg/attribute.h"
#include "dg/evaluation.h"
#include "dg/nodeType.h"
#include "lights/frameLights.h"

#include <algorithm>
#include <cmath>

namespace host::shading {

namespace {

using lights::Illumination;

constexpr float kPi = 3.14159265f;

float dot(const float a[3], const float b[3]) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Scales v to unit length in place. On a zero or NaN length it returns false and leaves v
// untouched, so callers supply their own fallback direction.
bool normalized(float v[3]) {
    const float length = std::sqrt(dot(v, v));
    if (!(length > 0.0f)) return false;
    for (int i = 0; i < 3; ++i) v[i] /= length;
    return true;
}

// The weights sum to 1, so white of strength 1 gives 1, while pure green of strength 1 gives 0.59.
float luminance(const float c[3]) { return 0.3f * c[0] + 0.59f * c[1] + 0.11f * c[2]; }

// Calls visit(illumination) for each direction light arrives from.
template <class Visit>
void forEachIllumination(const ShadingInputs& inputs, Visit&& visit) {
    // One buffer serves each light in turn, so an Illumination is valid only during its visit. A
    // return inside the visitor skips just that direction, not the rest of the loop. With
    // lightCount 0 the lights pointer is never read, so it may be null.
    Illumination arriving[lights::kMaxIlluminations];
    for (int k = 0; k < inputs.lightCount; ++k) {
        const int count =
            lights::illuminate(*inputs.lights[k], inputs.pointWorld, inputs.normalWorld, arriving);
        for (int i = 0; i < count; ++i) visit(arriving[i]);
    }
}

// The unit vector midway between two unit directions. When they are exactly opposite their sum is
// zero and has no direction, so the result falls back to a.
void halfway(const float a[3], const float b[3], float out[3]) {
    for (int i = 0; i < 3; ++i) out[i] = a[i] + b[i];
    if (!normalized(out)) {
        for (int i = 0; i < 3; ++i) out[i] = a[i];
    }
}

// Weights the finished colour by opacity, channel by channel: lit 0.8 with transparency 0.25 gives
// colour 0.6. This scales highlights and emitted light too, so callers pass lit unweighted. Matte
// opacity stays 1 whatever the transparency.
void opaqueResult(ShadingResult& result, const float lit[3], const float transparency[3]) {
    for (int i = 0; i < 3; ++i) {
        const float t = std::clamp(transparency[i], 0.0f, 1.0f);
        result.color[i] = lit[i] * (1.0f - t);
        result.transparency[i] = t;
        result.matteOpacity[i] = 1.0f;
    }
}

}  // namespace

// The strength of the highlight for one light direction, before light and specular colour are
// applied. All three vectors must have unit length. Only the anisotropic lobe includes the cosine
// towards the light; lambertFamily adds none to the others.
float SurfaceMaterial::specularLobe(const float normal[3], const float toEye[3],
                                    const float toLight[3]) const {
    float h[3];
    halfway(toLight, toEye, h);
    // Left unclamped, unlike the other two: the mirror direction for Phong needs the true value,
    // and the anisotropic case tests its sign.
    const float nDotL = dot(normal, toLight);
    const float nDotV = std::max(dot(normal, toEye), 0.0f);
    const float nDotH = std::max(dot(normal, h), 0.0f);
    switch (model_) {
    case Model::Blinn: {
        // Eccentricity is the highlight's spread; roll-off how much of it stays at grazing
        // views.
        const float e = std::clamp(specular_[0], 1e-3f, 0.999f);
        const float e2 = e * e;
        // With e 0.3, d is 1 at nDotH 1 and falls to 0.09 at nDotH 0. The lower clamp on e matters
        // here: an e of zero would make this 0/0 at the centre of the highlight.
        const float d = e2 / (nDotH * nDotH * (e2 - 1.0f) + 1.0f);
        const float rollOff = std::clamp(specular_[1], 0.0f, 1.0f);
        // Squaring d sharpens the falloff. With roll-off 0.7 the factor is 1 when viewed head-on
        // and 0.7 at a grazing view.
        return d * d * ((1.0f - rollOff) * nDotV + rollOff);
    }
    case Model::Phong: {
        float reflected[3];
        // The light direction mirrored about the normal; the highlight peaks where the eye looks
        // along it. At power 20, a cosine of 0.9 to that direction leaves about 0.12.
        for (int i = 0; i < 3; ++i) reflected[i] = 2.0f * nDotL * normal[i] - toLight[i];
        return std::pow(std::max(dot(reflected, toEye), 0.0f), std::max(specular_[0], 1.0f));
    }
    case Model::PhongE: {
        // Roughness spreads the highlight; a larger highlight size spreads it further.
        const float roughness = std::max(specular_[0], 0.01f);
        const float size = std::clamp(specular_[1], 0.01f, 1.0f);
        // Roughness 0.5 and size 0.5 give (8 - 2) * 0.5 / 0.5 = 6. From roughness 1 upwards the
        // bracket is zero or negative, and the outer max holds the exponent at 1.
        const float exponent = std::max(1.0f, (2.0f / (roughness * roughness) - 2.0f) * 0.5f / size);
        return std::pow(nDotH, exponent);
    }
    case Model::Anisotropic: {
        // The grooves run along a tangent turned `angle` degrees about the normal from the one
        // across world up; the spreads narrow the highlight along and across them.
        const float up[3] = {0.0f, 1.0f, 0.0f};
        float tangent[3] = {up[1] * normal[2] - up[2] * normal[1],
                            up[2] * normal[0] - up[0] * normal[2],
                            up[0] * normal[1] - up[1] * normal[0]};
        // World up crossed with the normal vanishes when the normal points straight up or down, so
        // the x axis stands in as the tangent there.
        if (!normalized(tangent)) tangent[0] = 1.0f, tangent[1] = tangent[2] = 0.0f;
        float bitangent[3] = {normal[1] * tangent[2] - normal[2] * tangent[1],
                              normal[2] * tangent[0] - normal[0] * tangent[2],
                              normal[0] * tangent[1] - normal[1] * tangent[0]};
        const float angle = specular_[0] * kPi / 180.0f;
        const float c = std::cos(angle), s = std::sin(angle);
        float t[3], b[3];
        for (int i = 0; i < 3; ++i) {
            // Turns the tangent pair within the surface plane, so t and b stay perpendicular to
            // each other and to the normal.
            t[i] = c * tangent[i] + s * bitangent[i];
            b[i] = c * bitangent[i] - s * tangent[i];
        }
        const float roughness = std::max(specular_[3], 0.01f);
        // The spread divides the width by its square root: roughness 0.7 with spreads 13 and 3
        // gives widths of about 0.19 along t and 0.40 along b. The floors keep the later divisions
        // by ax and ay finite.
        const float ax = std::max(roughness / std::sqrt(std::max(specular_[1], 0.1f)), 0.01f);
        const float ay = std::max(roughness / std::sqrt(std::max(specular_[2], 0.1f)), 0.01f);
        // Must come before the formula below, which divides by nDotH squared and by the root of
        // nDotL * nDotV.
        if (nDotH <= 0.0f || nDotV <= 0.0f || nDotL <= 0.0f) return 0.0f;
        const float ht = dot(h, t) / ax, hb = dot(h, b) / ay;
        const float ward = std::exp(-(ht * ht + hb * hb) / (nDotH * nDotH)) /
                           (4.0f * kPi * ax * ay * std::sqrt(nDotL * nDotV));
        return ward * nDotL;
    }
    default: return 0.0f;
    }
}

// Shades Lambert, Blinn, Phong, PhongE and Anisotropic, which differ only in their highlight.
// Inputs are sampled once, before the light loop, because they depend on the sample and not on the
// light.
void SurfaceMaterial::lambertFamily(const ShadingInputs& inputs, ShadingResult& result) const {
    float color[3], transparency[3], ambient[3], incandescence[3], specularColor[3] = {0, 0, 0};
    float whiteness[3] = {0, 0, 0};
    color_.sample(inputs, color);
    transparency_.sample(inputs, transparency);
    ambientColor_.sample(inputs, ambient);
    incandescence_.sample(inputs, incandescence);
    const float diffuse = diffuse_.sampleNumber(inputs);
    const bool specular = model_ != Model::Lambert;
    if (specular) specularColor_.sample(inputs, specularColor);
    if (model_ == Model::PhongE) whiteness_.sample(inputs, whiteness);

    float diffuseLight[3] = {0, 0, 0}, specularLight[3] = {0, 0, 0};
    forEachIllumination(inputs, [&](const Illumination& light) {
        const float nDotL = dot(inputs.normalWorld, light.toLight);
        // Light from behind the surface adds neither diffuse nor highlight, so specularLobe is
        // only called with a positive nDotL.
        if (nDotL <= 0.0f) return;
        if (light.diffuse)
            for (int i = 0; i < 3; ++i) diffuseLight[i] += light.color[i] * nDotL;
        if (!specular || !light.specular) return;
        const float lobe = specularLobe(inputs.normalWorld, inputs.toEyeWorld, light.toLight);
        // phongE's whiteness brightens the middle of the highlight.
        const float centre = model_ == Model::PhongE ? std::pow(lobe, 4.0f) : 0.0f;
        for (int i = 0; i < 3; ++i)
            specularLight[i] += light.color[i] * (specularColor[i] * lobe + whiteness[i] * centre);
    });
    // Ambient and incandescence are added as they are, without the surface colour or the diffuse
    // factor, so they show even where no light arrives.
    float lit[3];
    for (int i = 0; i < 3; ++i)
        lit[i] = color[i] * diffuse * diffuseLight[i] + ambient[i] + incandescence[i] +
                 specularLight[i];
    opaqueResult(result, lit, transparency);
}

// Turns the gathered light into a position on the ramps and reads the shading from them. The ramps
// can only be sampled after the light loop, since their index depends on the totals over all
// lights.
void SurfaceMaterial::rampShader(const ShadingInputs& inputs, ShadingResult& result) const {
    float diffuseLight[3] = {0, 0, 0};
    float strongest = 0.0f;  // the largest facing of a light, for the light-angle input
    float highlight = 0.0f;
    forEachIllumination(inputs, [&](const Illumination& light) {
        const float nDotL = dot(inputs.normalWorld, light.toLight);
        if (nDotL <= 0.0f) return;
        if (light.diffuse) {
            for (int i = 0; i < 3; ++i) diffuseLight[i] += light.color[i] * nDotL;
            // Keeps the best-facing light rather than a sum: lights at cosines 0.5 and 0.8 leave
            // 0.8, whatever their colours. Ambient light is left out of this angle but still
            // counts towards the brightness.
            if (!light.ambient) strongest = std::max(strongest, nDotL);
        }
        if (!light.specular) return;
        float h[3];
        halfway(light.toLight, inputs.toEyeWorld, h);
        const float nDotH = std::max(dot(inputs.normalWorld, h), 0.0f);
        const float e = std::clamp(eccentricity_, 1e-3f, 0.999f);
        // The same falloff as the Blinn lobe, without the roll-off. Weighting by luminance reduces
        // the highlight to one number, because it has to index a ramp.
        const float d = e * e / (nDotH * nDotH * (e * e - 1.0f) + 1.0f);
        highlight += d * d * luminance(light.color);
    });
    const float facing = std::clamp(dot(inputs.normalWorld, inputs.toEyeWorld), 0.0f, 1.0f);
    const float brightness = luminance(diffuseLight);
    // The ramps are indexed by the colour input; the ramp then is the shading, except by
    // facing angle, where the light still shades the ramp's colour.
    float t = brightness;
    // 0 indexes by the angle to the light, 1 by the angle to the eye; other values go by
    // brightness. Brightness can pass 1 under strong or several lights, so the clamp after the
    // switch brings it back to the end of the ramp.
    switch (colorInput_) {
    case 0: t = strongest; break;
    case 1: t = facing; break;
    case 3: t = brightness / std::max(brightness, 1.0f); break;
    default: break;
    }
    t = std::clamp(t, 0.0f, 1.0f);
    float color[3], transparency[3], incandescence[3], specularColor[3], ambient[3];
    textures::sampleRamp(colorRamp_, inputs, t, color);
    textures::sampleRamp(transparencyRamp_, inputs, t, transparency);
    textures::sampleRamp(incandescenceRamp_, inputs, t, incandescence);
    // Capped before use because it serves twice, as the position on the specular ramp and as a
    // factor on its colour. Two highlights of 0.8 add up to 1.6 and count as 1.
    highlight = std::min(highlight, 1.0f);
    textures::sampleRamp(specularRamp_, inputs, highlight, specularColor);
    ambientColor_.sample(inputs, ambient);
    const float diffuse = diffuse_.sampleNumber(inputs);
    float lit[3];
    for (int i = 0; i < 3; ++i) {
        // In the other modes the light has already chosen the ramp position, so multiplying by it
        // again would count it twice.
        const float shaded = colorInput_ == 1 ? color[i] * diffuseLight[i] : color[i];
        lit[i] = shaded * diffuse + ambient[i] + incandescence[i] +
                 specularity_ * highlight * specularColor[i];
    }
    opaqueResult(result, lit, transparency);
}

// Shades a metalness-based surface with a diffuse term and a microfacet highlight. Both
// standardSurface and openPBRSurface nodes end up here, with read mapping their attributes onto
// the same inputs.
void SurfaceMaterial::standard(const ShadingInputs& inputs, ShadingResult& result) const {
    float baseColor[3], specularColor[3], emissionColor[3], opacity[3];
    baseColor_.sample(inputs, baseColor);
    specularColor_.sample(inputs, specularColor);
    emissionColor_.sample(inputs, emissionColor);
    opacity_.sample(inputs, opacity);
    const float base = base_.sampleNumber(inputs);
    const float metalness = std::clamp(metalness_.sampleNumber(inputs), 0.0f, 1.0f);
    const float weight = specularWeight_.sampleNumber(inputs);
    // The floor keeps alpha2 above zero. At zero, the distribution below would be 0/0 where the
    // half vector meets the normal.
    const float roughness = std::clamp(specularRoughness_.sampleNumber(inputs), 0.02f, 1.0f);
    const float emission = emission_.sampleNumber(inputs) * emissionScale_;
    // Roughness is squared twice on the way to alpha2: 0.2 gives alpha 0.04 and alpha2 0.0016.
    const float alpha = roughness * roughness;
    const float alpha2 = alpha * alpha;
    // Dielectric reflectance at normal incidence from the index of refraction; metals reflect
    // their base colour.
    const float r = (specularIor_ - 1.0f) / (specularIor_ + 1.0f);
    float f0[3];
    for (int i = 0; i < 3; ++i)
        f0[i] = (1.0f - metalness) * r * r * specularColor[i] +
                metalness * base * baseColor[i] * specularColor[i];
    // Kept above zero because the highlight divides by it, and a view exactly edge-on would
    // otherwise give 0/0.
    const float nDotV = std::max(dot(inputs.normalWorld, inputs.toEyeWorld), 1e-4f);
    // The share of microfacets not shadowed in one direction: 1 when x is 1, falling to 0 as x
    // nears 0.
    auto smith = [alpha2](float x) {
        return 2.0f * x / (x + std::sqrt(alpha2 + (1.0f - alpha2) * x * x));
    };

    float lit[3] = {0, 0, 0};
    forEachIllumination(inputs, [&](const Illumination& light) {
        const float nDotL = dot(inputs.normalWorld, light.toLight);
        if (nDotL <= 0.0f) return;
        if (light.diffuse)
            for (int i = 0; i < 3; ++i)
                lit[i] += light.color[i] * nDotL * base * baseColor[i] * (1.0f - metalness);
        if (!light.specular || weight <= 0.0f) return;
        float h[3];
        halfway(light.toLight, inputs.toEyeWorld, h);
        const float nDotH = std::max(dot(inputs.normalWorld, h), 0.0f);
        const float vDotH = std::max(dot(inputs.toEyeWorld, h), 0.0f);
        const float denominator = nDotH * nDotH * (alpha2 - 1.0f) + 1.0f;
        const float distribution = alpha2 / (kPi * denominator * denominator);
        // One factor for the light and one for the view. The usual divisor 4 * nDotL * nDotV
        // appears below without nDotL, since it cancels against the cosine of the arriving light.
        const float geometry = smith(nDotL) * smith(nDotV);
        // Drives the reflectance from f0 at vDotH 1 to full reflection at vDotH 0.
        const float schlick = std::pow(1.0f - vDotH, 5.0f);
        for (int i = 0; i < 3; ++i) {
            const float fresnel = f0[i] + (1.0f - f0[i]) * schlick;
            // Scaled by pi, as the diffuse term is left unnormalised.
            lit[i] += light.color[i] * weight * fresnel * distribution * geometry * kPi /
                      (4.0f * nDotV);
        }
    });
    // Emission joins after the loop, so it is added once and not per light. Opacity is turned into
    // transparency per channel: 0.25 becomes 0.75, and opaqueResult then keeps a quarter of the
    // colour.
    float transparency[3];
    for (int i = 0; i < 3; ++i) {
        lit[i] += emission * emissionColor[i];
        transparency[i] = 1.0f - std::clamp(opacity[i], 0.0f, 1.0f);
    }
    opaqueResult(result, lit, transparency);
}

// A Model without a case of its own goes to lambertFamily, where specularLobe gives it no
// highlight until it gets a case there as well.
void SurfaceMaterial::shade(const ShadingInputs& inputs, ShadingResult& result) const {
    switch (model_) {
    case Model::Flat: {
        // A flat colour is given as it is to be seen, already weighted by its opacity.
        float transparency[3];
        // Bypasses opaqueResult on purpose: colour 1 with transparency 0.5 stays 1 here, where a
        // lit model would give 0.5. Lights are not consulted.
        color_.sample(inputs, result.color);
        transparency_.sample(inputs, transparency);
        for (int i = 0; i < 3; ++i) {
            result.transparency[i] = std::clamp(transparency[i], 0.0f, 1.0f);
            result.matteOpacity[i] = 1.0f;
        }
        return;
    }
    case Model::RampShader: rampShader(inputs, result); return;
    case Model::Standard: standard(inputs, result); return;
    default: lambertFamily(inputs, result); return;
    }
}

MaterialReader::MaterialReader(std::vector<std::string>* warnings, std::string scenePath)
    : textures_(warnings, std::move(scenePath)) {}

// Reads a list of position, colour and interpolation entries, in that child order. Position and
// interpolation become fixed numbers now, while the colour stays an input to be sampled per point.
// A missing attribute, another shape or a failed evaluation gives an empty ramp.
MaterialReader::Ramp MaterialReader::readRamp(const std::shared_ptr<Node>& node,
                                              const char* attribute) {
    Ramp ramp;
    auto list = node->findAttribute(attribute);
    if (!list || list->children.size() != 3) return ramp;
    const PlugData* entries = evaluatePlug(makePlugRef(node, list));
    if (!entries) return ramp;
    for (const auto& [index, element] : entries->elements) {
        if (element.children.size() != 3) continue;
        PlugRef color{node, list->children[1], {static_cast<int>(index), -1}};
        // None, linear, smooth; spline blends smoothly too.
        const int interpolation = static_cast<int>(element.children[2].number);
        ramp.push_back({static_cast<float>(element.children[0].number),
                        textures_.input(color, 0.0f),
                        interpolation == 0   ? textures::RampBlend::None
                        : interpolation == 1 ? textures::RampBlend::Linear
                                             : textures::RampBlend::Smooth});
    }
    // List indices need not follow the positions, so entries are sorted by position. The stable
    // sort keeps entries at equal positions in index order, which makes the result repeatable.
    std::stable_sort(ramp.begin(), ramp.end(),
                     [](const auto& a, const auto& b) { return a.position < b.position; });
    return ramp;
}

std::shared_ptr<const SurfaceMaterial> MaterialReader::read(const std::shared_ptr<Node>& shader,
                                                            bool& unsupported) {
    unsupported = false;
    if (!shader) return nullptr;
    auto material = std::make_shared<SurfaceMaterial>();
    using Model = SurfaceMaterial::Model;
    // Evaluates an attribute once, at read time, so the value is the same over the whole surface.
    // Values fetched through input below are sampled for each point instead. A missing attribute
    // or failed evaluation gives the fallback.
    auto number = [&](const char* name, float fallback) {
        auto attribute = shader->findAttribute(name);
        const PlugData* data = attribute ? evaluatePlug(makePlugRef(shader, attribute)) : nullptr;
        return data ? static_cast<float>(data->number) : fallback;
    };
    auto input = [&](const char* name, float fallback) {
        return textures_.input(shader, name, fallback);
    };
    const NodeType& type = *shader->type;

    if (type.isA("surfaceShader") || textures::TextureReader::isTexture(*shader)) {
        material->model_ = Model::Flat;
        const bool texture = textures::TextureReader::isTexture(*shader);
        // A texture used as the material shows its colour, opaque.
        if (texture) {
            material->color_ = textures_.colorOf(shader);
        } else {
            material->color_ = input("outColor", 0.0f);
            material->transparency_ = input("outTransparency", 0.0f);
        }
        return material;
    }
    if (type.isA("lambert")) {
        material->model_ = type.isA("blinn")         ? Model::Blinn
                           : type.isA("phong")       ? Model::Phong
                           : type.isA("phongE")      ? Model::PhongE
                           : type.isA("anisotropic") ? Model::Anisotropic
                                                     : Model::Lambert;
        // These are filled for the whole family, but lambertFamily samples the specular colour
        // only for models with a highlight, and whiteness only for PhongE.
        material->color_ = input("color", 0.5f);
        material->transparency_ = input("transparency", 0.0f);
        material->ambientColor_ = input("ambientColor", 0.0f);
        material->incandescence_ = input("incandescence", 0.0f);
        material->diffuse_ = input("diffuse", 0.8f);
        material->specularColor_ = input("specularColor", 0.5f);
        material->whiteness_ = input("whiteness", 0.5f);
        // Each model gives the slots of specular_ its own meaning, which its case in specularLobe
        // relies on: slot 1 is the roll-off for Blinn but the highlight size for PhongE.
        switch (material->model_) {
        case Model::Blinn:
            material->specular_[0] = number("eccentricity", 0.3f);
            material->specular_[1] = number("specularRollOff", 0.7f);
            break;
        case Model::Phong: material->specular_[0] = number("cosinePower", 20.0f); break;
        case Model::PhongE:
            material->specular_[0] = number("roughness", 0.5f);
            material->specular_[1] = number("highlightSize", 0.5f);
            break;
        case Model::Anisotropic:
            material->specular_[0] = number("angle", 0.0f);
            material->specular_[1] = number("spreadX", 13.0f);
            material->specular_[2] = number("spreadY", 3.0f);
            material->specular_[3] = number("roughness", 0.7f);
            break;
        default: break;
        }
        return material;
    }
    if (type.isA("rampShader")) {
        material->model_ = Model::RampShader;
        material->colorRamp_ = readRamp(shader, "color");
        material->transparencyRamp_ = readRamp(shader, "transparency");
        material->incandescenceRamp_ = readRamp(shader, "incandescence");
        material->specularRamp_ = readRamp(shader, "specularColor");
        // Cut to a whole number, which rampShader's switch compares with its cases.
        material->colorInput_ = static_cast<int>(number("colorInput", 0.0f));
        material->specularity_ = number("specularity", 0.5f);
        material->eccentricity_ = number("eccentricity", 0.3f);
        material->ambientColor_ = input("ambientColor", 0.0f);
        material->diffuse_ = input("diffuse", 0.8f);
        return material;
    }
    if (type.isA("standardSurface") || type.isA("aiStandardSurface")) {
        material->model_ = Model::Standard;
        material->base_ = input("base", 0.8f);
        material->baseColor_ = input("baseColor", 0.8f);
        material->metalness_ = input("metalness", 0.0f);
        material->specularWeight_ = input("specular", 1.0f);
        material->specularColor_ = input("specularColor", 1.0f);
        material->specularRoughness_ = input("specularRoughness", 0.2f);
        material->specularIor_ = number("specularIOR", 1.5f);
        material->emission_ = input("emission", 0.0f);
        material->emissionColor_ = input("emissionColor", 1.0f);
        material->opacity_ = input("opacity", 1.0f);
        return material;
    }
    if (type.isA("openPBRSurface")) {
        material->model_ = Model::Standard;
        material->base_ = input("baseWeight", 1.0f);
        material->baseColor_ = input("baseColor", 0.8f);
        material->metalness_ = input("baseMetalness", 0.0f);
        material->specularWeight_ = input("specularWeight", 1.0f);
        material->specularColor_ = input("specularColor", 1.0f);
        material->specularRoughness_ = input("specularRoughness", 0.3f);
        material->specularIor_ = number("specularIOR", 1.5f);
        material->emission_ = input("emissionLuminance", 0.0f);
        material->emissionColor_ = input("emissionColor", 1.0f);
        // A luminance of 1000 nits emits as an emission of 1 does.
        material->emissionScale_ = 1.0f / 1000.0f;
        material->opacity_ = input("geometryOpacity", 1.0f);
        return material;
    }

    // A node with a compute of its own (a plug-in's shader) is sampled through the graph.
    for (const NodeType* base = &type; base; base = base->base)
        if (base->creator) return nullptr;
    // Anything else: its colour, lit as a lambert, or grey.
    unsupported = true;
    // Only the model and perhaps the colour are set on this path; the other inputs keep whatever
    // SurfaceMaterial initialises them to.
    material->model_ = Model::Lambert;
    // The order is a priority: the first name found with three components wins. A single-number
    // attribute of the same name is passed over and the search goes on.
    for (const char* name : {"color", "c", "baseColor", "base_color", "diffuseColor"}) {
        auto attribute = shader->findAttribute(name);
        if (attribute && attribute->children.size() == 3) {
            material->color_ = input(name, 0.5f);
            break;
        }
    }
    return material;
}

}  // namespace host::shading
