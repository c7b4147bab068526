/*
 * Passes a flat colour through as a Maya surface shader and, as a side effect of being shaded,
 * fills the frame's shader record. At registration, initialize builds the static attribute handles
 * from a table of maker functions, then declares which inputs dirty which outputs. For a requested
 * output, compute reads the inputs through those handles, writes the result to the data block and,
 * in batch and interactive renders, passes the block to recordSample. The record is shared by the
 * nodes of this type and by the render threads; with none attached, nothing is recorded.
 */
#include "nodes/inklineShader.h"

#include "base/nodeTypeIds.h"
#include "base/shaderRecord.h"

#include <maya/MDataHandle.h>
#include <maya/MFloatVector.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MFnEnumAttribute.h>
#include <maya/MFnMessageAttribute.h>
#include <maya/MFnNumericAttribute.h>
#include <maya/MFnNumericData.h>
#include <maya/MRenderUtil.h>
#include <maya/MString.h>

#include <cmath>
#include <limits>
#include <new>

// Binary scene files identify a node's type by this number, so changing it would leave nodes in
// stored scenes unrecognised.
MTypeId tInklineShader::id(inklineShaderTypeId);

// These handles are null until initialize fills them. They name attributes of the node type, not
// of one node, so a node's own values are reached through its data block.
MObject tInklineShader::color;
MObject tInklineShader::colorR;
MObject tInklineShader::colorG;
MObject tInklineShader::colorB;
MObject tInklineShader::transparency;
MObject tInklineShader::transparencyR;
MObject tInklineShader::transparencyG;
MObject tInklineShader::transparencyB;
MObject tInklineShader::matteOpacity;
MObject tInklineShader::matteOpacityR;
MObject tInklineShader::matteOpacityG;
MObject tInklineShader::matteOpacityB;
MObject tInklineShader::pointWorld;
MObject tInklineShader::pointWorldX;
MObject tInklineShader::pointWorldY;
MObject tInklineShader::pointWorldZ;
MObject tInklineShader::pixelCenter;
MObject tInklineShader::pixelCenterX;
MObject tInklineShader::pixelCenterY;
MObject tInklineShader::xHighRenderRegion;
MObject tInklineShader::yHighRenderRegion;
MObject tInklineShader::outColor;
MObject tInklineShader::outColorR;
MObject tInklineShader::outColorG;
MObject tInklineShader::outColorB;
MObject tInklineShader::outTransparency;
MObject tInklineShader::outTransparencyR;
MObject tInklineShader::outTransparencyG;
MObject tInklineShader::outTransparencyB;
MObject tInklineShader::outMatteOpacity;
MObject tInklineShader::outMatteOpacityR;
MObject tInklineShader::outMatteOpacityG;
MObject tInklineShader::outMatteOpacityB;
// Of the outline settings from here on, compute reads only useMap and map, and it does so through
// recordSample.
MObject tInklineShader::renderSilhouetteEdges;
MObject tInklineShader::renderSmoothEdges;
MObject tInklineShader::renderBoundaryEdges;
MObject tInklineShader::renderMaterialEdges;
MObject tInklineShader::eccentricity2D;
MObject tInklineShader::eccentricity3D;
MObject tInklineShader::offsetX;
MObject tInklineShader::offsetY;
MObject tInklineShader::bias;
MObject tInklineShader::quality;
MObject tInklineShader::smoothing;
MObject tInklineShader::autoOrientNormals;
MObject tInklineShader::reverseNormals;
MObject tInklineShader::variability;
MObject tInklineShader::pressuredAttribute;
MObject tInklineShader::usePressureClipping;
MObject tInklineShader::pressureClippingSmooth;
MObject tInklineShader::useAngleFeature3D;
MObject tInklineShader::angleFeature3Dangle;
MObject tInklineShader::angleFeature3Dmult;
MObject tInklineShader::angleFeature3Dmin;
MObject tInklineShader::angleFeature3Dmax;
MObject tInklineShader::angleFeature3DSmooth;
MObject tInklineShader::useMap;
MObject tInklineShader::map;
MObject tInklineShader::mapSmooth;
MObject tInklineShader::widthInPixels;
MObject tInklineShader::cleanChains;
MObject tInklineShader::creaseAngle;
MObject tInklineShader::globalPen;
MObject tInklineShader::silhouettePen;
MObject tInklineShader::smoothPen;
MObject tInklineShader::boundaryPen;
MObject tInklineShader::materialPen;

namespace {

// Fields of `pressuredAttribute`, valued from 1: the stroke attribute the pressure drives.
// "Tranparency" is spelled as scene files store it.
const char* const pressuredAttributeFields[] = {
    "Scale",      "Width",         "Softness",   "Color",        "Tranparency",  "TubeWidth",
    "TubeLength", "Incandescence", "GlowSpread", "TubesPerStep", "Elevation",    "Azimuth",
    "PathFollow", "PathAttract",   "Random",     "Wiggle",       "Curl",         "Noise",
    "Turbulence", "NumTwigs",      "NumLeaves",  "NumPetals",    "SurfaceOffset"};

// A float3 compound of three float children, with its flags set on each.
MObject createFloat3(const char* longName, const char* shortName, MObject& x, MObject& y,
                     MObject& z, const char* const childNames[6]) {
    // childNames holds a long name and a short name for each child in turn, so child n uses
    // entries 2n and 2n + 1. The children are written straight into the caller's static handles.
    // No flags are set here: createColorInput, createOutput and the pointWorld row set them
    // afterwards.
    MFnNumericAttribute numeric;
    x = numeric.create(childNames[0], childNames[1], MFnNumericData::kFloat, 0);
    y = numeric.create(childNames[2], childNames[3], MFnNumericData::kFloat, 0);
    z = numeric.create(childNames[4], childNames[5], MFnNumericData::kFloat, 0);
    return numeric.create(longName, shortName, x, y, z);
}

// Keyable and storable, on a compound and its children; optionally hidden too.
void setInputFlags(MObject attribute, bool hidden) {
    // An MObject is a handle, so passing it by value still changes the attribute itself.
    MFnNumericAttribute numeric(attribute);
    numeric.setKeyable(true);
    numeric.setStorable(true);
    // Passing false leaves the hidden flag as it is; it does not clear it.
    if (hidden) numeric.setHidden(true);
}

// Marks an attribute as a computed result: it can feed other nodes, but nothing can be connected
// into it, and it is not saved because compute can produce it again.
void setOutputFlags(MObject attribute) {
    MFnNumericAttribute numeric(attribute);
    numeric.setStorable(false);
    numeric.setHidden(false);
    numeric.setReadable(true);
    numeric.setWritable(false);
}

// A single value the renderer fills for each sample: hidden, keyable and storable.
MObject createRenderInput(const char* longName, const char* shortName, MFnNumericData::Type type) {
    // The flags are already set when the attribute comes back, so a caller that groups such
    // values, as the pixelCenter row does, has only the compound left to flag.
    MFnNumericAttribute numeric;
    MObject attribute = numeric.create(longName, shortName, type, 0);
    setInputFlags(attribute, true);
    return attribute;
}

// A colour input: float3 compound used as colour, keyable and storable, with its default.
MObject createColorInput(const char* longName, const char* shortName, MObject& x, MObject& y,
                         MObject& z, const char* const childNames[6], float defaultValue) {
    MObject compound = createFloat3(longName, shortName, x, y, z, childNames);
    for (const MObject* child : {&x, &y, &z}) setInputFlags(*child, false);
    setInputFlags(compound, false);
    MFnNumericAttribute numeric(compound);
    numeric.setUsedAsColor(true);
    // One number serves all three channels, set through the compound: 1.0 makes color white by
    // default, and 0.0 makes transparency fully opaque.
    numeric.setDefault(defaultValue, defaultValue, defaultValue);
    return compound;
}

// The counterpart of createColorInput for results: compound and children all get the output flags,
// while the colour mark goes on the compound alone. There is no default to pass, since compute
// writes the value.
MObject createOutput(const char* longName, const char* shortName, MObject& x, MObject& y,
                     MObject& z, const char* const childNames[6]) {
    MObject compound = createFloat3(longName, shortName, x, y, z, childNames);
    for (const MObject* child : {&x, &y, &z}) setOutputFlags(*child);
    setOutputFlags(compound);
    MFnNumericAttribute(compound).setUsedAsColor(true);
    return compound;
}

// Limits of a numeric setting; NaN where it has none.
struct tLimits {
    // NaN marks an absent limit because 0 is a real one: {0} means a minimum of 0 and no maximum.
    // NaN compares unequal even to itself, so the test for it has to be isnan, not ==.
    double min = std::numeric_limits<double>::quiet_NaN();
    double max = std::numeric_limits<double>::quiet_NaN();
    // Ends the slider in the interface only; larger values can still be typed, up to max.
    double softMax = std::numeric_limits<double>::quiet_NaN();
};

// An outline setting: keyable and storable, created at 0 and then given its default and limits.
template <class Value>
MObject createSetting(const char* longName, const char* shortName, MFnNumericData::Type type,
                      Value defaultValue, tLimits limits = tLimits()) {
    // The type of defaultValue selects the setDefault overload, so the literal should match the
    // numeric type: 0.0f with kFloat, 8 with kInt, true with kBoolean.
    MFnNumericAttribute numeric;
    MObject attribute = numeric.create(longName, shortName, type, 0);
    numeric.setKeyable(true);
    numeric.setStorable(true);
    numeric.setDefault(defaultValue);
    if (!std::isnan(limits.min)) numeric.setMin(limits.min);
    if (!std::isnan(limits.max)) numeric.setMax(limits.max);
    if (!std::isnan(limits.softMax)) numeric.setSoftMax(limits.softMax);
    return attribute;
}

// Makes a message attribute, which carries no value: it only records which node is connected. It
// is writable so that a brush can be connected into it.
MObject createPen(const char* longName, const char* shortName) {
    MFnMessageAttribute message;
    MObject attribute = message.create(longName, shortName);
    message.setHidden(false);
    message.setReadable(true);
    message.setWritable(true);
    return attribute;
}

}  // namespace

tInklineShader::tInklineShader() = default;

// Node addresses key the record's shader entries; a new node may take this one's.
tInklineShader::~tInklineShader() {
    // The record is attached only for part of the session, so a node deleted at another time has
    // no entry to drop.
    if (tShaderRecord* record = shaderRecording()) record->forgetShader(this);
}

// With nothrow, a failed allocation returns null to the host instead of throwing an exception
// through it.
void* tInklineShader::creator() { return new (std::nothrow) tInklineShader; }

MStatus tInklineShader::initialize() {
    // These name arrays are static so that the lambdas in the table below can use them without
    // capturing anything. Each array lists long and short names in pairs, in the order
    // createFloat3 reads them.
    static const char* const colorNames[6] = {"colorR", "cr", "colorG", "cg", "colorB", "cb"};
    static const char* const transparencyNames[6] = {"transparencyR", "tr", "transparencyG", "tg",
                                                     "transparencyB", "tb"};
    static const char* const matteOpacityNames[6] = {"matteOpacityR", "mr", "matteOpacityG", "mg",
                                                     "matteOpacityB", "mb"};
    static const char* const pointWorldNames[6] = {"pointWorldX", "pwx",         "pointWorldY",
                                                   "pwy",         "pointWorldZ", "pwz"};
    static const char* const outColorNames[6] = {"outColorR", "ocr",       "outColorG",
                                                 "ocg",       "outColorB", "ocb"};
    static const char* const outTransparencyNames[6] = {
        "outTransparencyR", "otr", "outTransparencyG", "otg", "outTransparencyB", "otb"};
    static const char* const outMatteOpacityNames[6] = {
        "outMatteOpacityR", "omr", "outMatteOpacityG", "omg", "outMatteOpacityB", "omb"};
    using Numeric = MFnNumericData;

    // Every attribute once, in the order the node lists them: made, then added. A compound's
    // children are made with it.
    struct tAttributeRow {
        MObject* attribute;
        // A plain function pointer, so only a lambda with an empty capture list converts to it.
        MObject (*make)();
    };
    static const tAttributeRow rows[] = {
        {&color,
         [] { return createColorInput("color", "c", colorR, colorG, colorB, colorNames, 1.0f); }},
        {&transparency,
         [] {
             return createColorInput("transparency", "t", transparencyR, transparencyG,
                                     transparencyB, transparencyNames, 0.0f);
         }},
        {&matteOpacity,
         [] {
             return createColorInput("matteOpacity", "m", matteOpacityR, matteOpacityG,
                                     matteOpacityB, matteOpacityNames, 1.0f);
         }},
        {&outColor,
         [] {
             return createOutput("outColor", "oc", outColorR, outColorG, outColorB, outColorNames);
         }},
        {&outTransparency,
         [] {
             return createOutput("outTransparency", "ot", outTransparencyR, outTransparencyG,
                                 outTransparencyB, outTransparencyNames);
         }},
        {&outMatteOpacity,
         [] {
             return createOutput("outMatteOpacity", "omo", outMatteOpacityR, outMatteOpacityG,
                                 outMatteOpacityB, outMatteOpacityNames);
         }},
        {&pointWorld,
         [] {
             MObject compound = createFloat3("pointWorld", "pw", pointWorldX, pointWorldY,
                                             pointWorldZ, pointWorldNames);
             // createFloat3 leaves its parts unflagged, so the three children are flagged here
             // along with the compound.
             for (const MObject* part : {&pointWorldX, &pointWorldY, &pointWorldZ, &compound})
                 setInputFlags(*part, true);
             return compound;
         }},
        {&pixelCenter,
         [] {
             pixelCenterX = createRenderInput("pixelCenterX", "pcx", Numeric::kFloat);
             pixelCenterY = createRenderInput("pixelCenterY", "pcy", Numeric::kFloat);
             MFnNumericAttribute numeric;
             // The null third child makes this a compound of two floats, which is why recordSample
             // reads it with asFloat2.
             MObject compound =
                 numeric.create("pixelCenter", "pc", pixelCenterX, pixelCenterY, MObject::kNullObj);
             setInputFlags(compound, true);
             return compound;
         }},
        {&xHighRenderRegion,
         [] { return createRenderInput("xHighRenderRegion", "hrx", Numeric::kInt); }},
        {&yHighRenderRegion,
         [] { return createRenderInput("yHighRenderRegion", "hry", Numeric::kInt); }},
        {&renderSilhouetteEdges,
         [] { return createSetting("renderSilhouetteEdges", "sil", Numeric::kBoolean, true); }},
        {&renderSmoothEdges,
         [] { return createSetting("renderSmoothEdges", "smt", Numeric::kBoolean, false); }},
        {&renderBoundaryEdges,
         [] { return createSetting("renderBoundaryEdges", "bnd", Numeric::kBoolean, false); }},
        {&renderMaterialEdges,
         [] { return createSetting("renderMaterialEdges", "mat", Numeric::kBoolean, false); }},
        {&eccentricity2D,
         [] { return createSetting("eccentricity2D", "e2d", Numeric::kFloat, 0.0f); }},
        {&eccentricity3D,
         [] { return createSetting("eccentricity3D", "e3d", Numeric::kFloat, 0.0f); }},
        {&offsetX, [] { return createSetting("offsetX", "ox", Numeric::kFloat, 0.0f); }},
        {&offsetY, [] { return createSetting("offsetY", "oy", Numeric::kFloat, 0.0f); }},
        {&bias, [] { return createSetting("bias", "bs", Numeric::kFloat, 0.0f); }},
        {&quality,
         [] {
             // Two limits give a hard range of 0 to 64 and no soft maximum.
             return createSetting("quality", "qu", Numeric::kInt, 8, {0, 64});
         }},
        {&smoothing,
         [] {
             // The slider stops at 8, but typed values are accepted up to 512.
             return createSetting("smoothing", "smg", Numeric::kFloat, 0.0f, {0, 512, 8});
         }},
        {&variability,
         [] {
             return createSetting("variability", "vr", Numeric::kInt, 2, {0, 10});
         }},
        {&autoOrientNormals,
         [] { return createSetting("autoOrientNormals", "aon", Numeric::kBoolean, false); }},
        {&reverseNormals,
         [] { return createSetting("reverseNormals", "rn", Numeric::kBoolean, false); }},
        {&pressuredAttribute,
         [] {
             MFnEnumAttribute enumeration;
             // The default 2 is a field value, not an array index. Fields count from 1, so 2 is
             // "Width", the second entry, and the last, "SurfaceOffset", is 23. Scenes store the
             // number, so a new field belongs at the end of the array; inserting one earlier would
             // change what stored scenes mean.
             MObject attribute = enumeration.create("pressuredAttribute", "pat", 2);
             short value = 1;
             for (const char* field : pressuredAttributeFields)
                 enumeration.addField(field, value++);
             enumeration.setKeyable(true);
             enumeration.setStorable(true);
             return attribute;
         }},
        {&usePressureClipping,
         [] { return createSetting("usePressureClipping", "ucp", Numeric::kBoolean, false); }},
        {&pressureClippingSmooth,
         [] { return createSetting("pressureClippingSmooth", "pcb", Numeric::kInt, 1, {0}); }},
        {&useMap, [] { return createSetting("useMap", "ump", Numeric::kBoolean, false); }},
        {&map, [] { return createSetting("map", "mp", Numeric::kFloat, 1.0f); }},
        {&mapSmooth, [] { return createSetting("mapSmooth", "mpb", Numeric::kInt, 0, {0}); }},
        {&useAngleFeature3D,
         [] { return createSetting("useAngleFeature3D", "ua3", Numeric::kBoolean, false); }},
        {&angleFeature3Dangle,
         [] {
             return createSetting("angleFeature3Dangle", "a3", Numeric::kFloat, 0.6f, {0, 1});
         }},
        {&angleFeature3Dmult,
         [] { return createSetting("angleFeature3Dmult", "pw3", Numeric::kFloat, 4.0f, {0}); }},
        {&angleFeature3Dmin,
         [] { return createSetting("angleFeature3Dmin", "mn3", Numeric::kFloat, 0.5f, {0}); }},
        {&angleFeature3Dmax,
         [] { return createSetting("angleFeature3Dmax", "mx3", Numeric::kFloat, 2.0f, {0}); }},
        {&angleFeature3DSmooth,
         [] { return createSetting("angleFeature3DSmooth", "ab3", Numeric::kInt, 1, {0}); }},
        // Off keeps the brush width in scene units, as stored scenes have it.
        {&widthInPixels,
         [] { return createSetting("widthInPixels", "wip", Numeric::kBoolean, false); }},
        // Off by default, so that stored scenes keep the chains they were made with.
        {&cleanChains,
         [] { return createSetting("cleanChains", "cln", Numeric::kBoolean, false); }},
        {&globalPen, [] { return createPen("globalPen", "gPn"); }},
        {&silhouettePen, [] { return createPen("silhouettePen", "sPn"); }},
        {&smoothPen, [] { return createPen("smoothPen", "mPn"); }},
        {&boundaryPen, [] { return createPen("boundaryPen", "dPn"); }},
        {&materialPen, [] { return createPen("materialPen", "tPn"); }},
        {&creaseAngle,
         [] {
             return createSetting("creaseAngle", "cra", Numeric::kFloat, 0.0f, {0, 180});
         }},
    };
    for (const tAttributeRow& row : rows) {
        *row.attribute = row.make();
        // Adding a compound brings its children with it, so the children have no rows of their
        // own.
        addAttribute(*row.attribute);
    }

    // Dependencies are declared in a second pass because both attributes must already be on the
    // node when attributeAffects is called.
    for (const MObject* input : {&colorR, &colorG, &colorB, &color})
        attributeAffects(*input, outColor);
    for (const MObject* input : {&transparencyR, &transparencyG, &transparencyB, &transparency})
        attributeAffects(*input, outTransparency);
    // compute scales the colour by one minus the transparency, so a change of transparency must
    // dirty outColor as well.
    attributeAffects(transparency, outColor);
    for (const MObject* input : {&matteOpacityR, &matteOpacityG, &matteOpacityB, &matteOpacity})
        attributeAffects(*input, outMatteOpacity);
    // These inputs do not alter the colour. They are declared so that a new sample point, pixel or
    // map value dirties outColor and makes compute run again, which is what gets that sample
    // recorded. Without them, a shader of constant colour could keep its cached result and leave
    // pixels out of the record.
    for (const MObject* input :
         {&pointWorld, &pixelCenter, &xHighRenderRegion, &yHighRenderRegion, &map, &useMap})
        attributeAffects(*input, outColor);

    return MStatus::kSuccess;
}

MStatus tInklineShader::compute(const MPlug& plug, MDataBlock& block) {
    // The renderer may ask for a single channel such as outColorR, which is recognised through its
    // parent; the whole compound is then computed. A plug that is not a child has a null parent,
    // which matches none of the outputs.
    const MPlug parent = plug.parent();
    const bool wantsColor = plug == outColor || parent == outColor;
    const bool wantsTransparency =
        !wantsColor && (plug == outTransparency || parent == outTransparency);
    // Foreign plugs are turned away before any input is evaluated or any sample recorded.
    if (!wantsColor && !wantsTransparency &&
        !(plug == outMatteOpacity || parent == outMatteOpacity))
        return MStatus::kUnknownParameter;

    const MFloatVector surfaceColor = block.inputValue(color).asFloatVector();
    const MFloatVector surfaceTransparency = block.inputValue(transparency).asFloatVector();
    const MFloatVector surfaceMatte = block.inputValue(matteOpacity).asFloatVector();

    if (wantsColor) {
        MDataHandle out = block.outputValue(outColor);
        // The colour is premultiplied per channel: a colour of 0.8 with transparency 0.25 gives (1
        // - 0.25) * 0.8 = 0.6, and transparency 1 gives black.
        out.set(MFloatVector((1.0f - surfaceTransparency.x) * surfaceColor.x,
                             (1.0f - surfaceTransparency.y) * surfaceColor.y,
                             (1.0f - surfaceTransparency.z) * surfaceColor.z));
        // Marks the value as up to date, so that it is not computed again until an input declared
        // in initialize changes.
        out.setClean();
    }
    // Colour and transparency are never both written in one call; the one not asked for stays as
    // it was until its own plug is requested.
    if (wantsTransparency) {
        MDataHandle out = block.outputValue(outTransparency);
        out.set(surfaceTransparency);
        out.setClean();
    }
    MDataHandle matteOut = block.outputValue(outMatteOpacity);
    matteOut.set(surfaceMatte);
    matteOut.setClean();

    // Other states, such as IPR or evaluation outside a render, still get their colours but leave
    // the record untouched. Recording does not depend on which output was asked for, so one sample
    // can reach recordSample more than once.
    const MRenderUtil::MRenderState renderState = MRenderUtil::mayaRenderState();
    if (renderState == MRenderUtil::kBatchRender || renderState == MRenderUtil::kInteractiveRender)
        recordSample(block);
    return MStatus::kSuccess;
}

void tInklineShader::recordSample(MDataBlock& block) {
    tShaderRecord* record = shaderRecording();
    if (!record) return;
    // Only a shader's first sample of the frame takes the record's lock: the renderer may
    // shade from several threads.
    int shaderIndex = record->knownShader(this);
    // A negative index means the record does not know this shader yet. Two threads can both see
    // that for the same shader, so addShader has to accept one that has already been added.
    if (shaderIndex < 0) {
        MObject self = thisMObject();
        shaderIndex = record->addShader(this, MFnDependencyNode(self).name());
    }
    // The test comes after the shader is added, so a shader with useMap off still counts as
    // rendered; it just stores no pixels.
    if (!block.inputValue(useMap).asBool()) return;

    const int width = block.inputValue(xHighRenderRegion).asInt();
    const int height = block.inputValue(yHighRenderRegion).asInt();
    const float2& pixel = block.inputValue(pixelCenter).asFloat2();
    tRenderedPixel* cell = record->cellFor(width, height, pixel[0], pixel[1]);
    // Without a cell for this position the sample is dropped, though the shader itself stays
    // listed.
    if (!cell) return;
    cell->worldPoint = block.inputValue(pointWorld).asFloatVector();
    // The map is read last, so a texture network connected to it is not pulled from here for
    // samples that store nothing.
    cell->mapValue = block.inputValue(map).asFloat();
    // Ties the pixel to the shader that wrote it, so that map values of different shaders in one
    // frame can be told apart.
    cell->shaderIndex = shaderIndex;
}
