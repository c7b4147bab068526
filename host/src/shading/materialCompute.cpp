/*
 * Computes the lambert's colour, transparency and matte opacity from its inputs and a light along
 * the view. registerMaterialComputes adds the normal input, stores the attribute handles in one
 * shared struct, declares which inputs affect which outputs and installs the node creator. compute
 * reads those handles on each call, so registration has to come before any lambert is evaluated.
 */
#include "shading/materialCompute.h"

#include "dg/builtInTypes.h"
#include "dg/scene.h"

#include <maya/MDataBlock.h>
#include <maya/MDataHandle.h>
#include <maya/MFloatVector.h>
#include <maya/MPlug.h>
#include <maya/MPxNode.h>

#include <algorithm>
#include <vector>

namespace host {

namespace {

struct LambertAttributes {
    MObject color, transparency, ambientColor, incandescence, diffuse, normalCamera;
    MObject outColor, outTransparency, outMatteOpacity;
    // The outputs and their children: the plugs compute answers for, known without asking a
    // plug for its parent on every sample.
    std::vector<MObject> owned;
};

LambertAttributes& lambertAttributes() {
    // Built on first use and shared by registration and all lambert nodes, since attributes belong
    // to the type and not to a node.
    static LambertAttributes attributes;
    return attributes;
}

class LambertNode : public MPxNode {
public:
    MStatus compute(const MPlug& plug, MDataBlock& block) override {
        const LambertAttributes& a = lambertAttributes();
        const MObject attribute = plug.attribute();
        // Any other attribute is left to the caller's default handling. A request for one output
        // goes on to fill all three.
        if (std::find(a.owned.begin(), a.owned.end(), attribute) == a.owned.end())
            return MS::kUnknownParameter;

        const MFloatVector color = block.inputValue(a.color).asFloatVector();
        const MFloatVector transparency = block.inputValue(a.transparency).asFloatVector();
        const MFloatVector ambient = block.inputValue(a.ambientColor).asFloatVector();
        const MFloatVector incandescence = block.inputValue(a.incandescence).asFloatVector();
        const float diffuse = block.inputValue(a.diffuse).asFloat();
        MFloatVector normal = block.inputValue(a.normalCamera).asFloatVector();
        // Only the direction of the normal may count, so its length is taken out before z is used
        // as the cosine to the light.
        normal.normalize();
        // The default light shines along the view, so a surface facing the camera (+z in
        // camera space) gets all of it.
        const float lit = diffuse * std::max(0.0f, normal.z);

        MFloatVector result;
        MFloatVector opacity;
        for (int i = 0; i < 3; ++i) {
            opacity[i] = 1.0f - transparency[i];
            // Ambient colour and incandescence are added whatever the light, then the sum is
            // dimmed by transparency. With color 0.5, diffuse 0.8, a normal of (0, 0, 1),
            // transparency 0.25 and no other input, this gives 0.5 * 0.8 * 0.75 = 0.3.
            result[i] = (color[i] * lit + ambient[i] + incandescence[i]) * opacity[i];
        }
        MDataHandle outColor = block.outputValue(a.outColor);
        outColor.asFloatVector() = result;
        // Marking the outputs clean lets a later request for another of them use the stored value
        // without a new compute.
        outColor.setClean();
        MDataHandle outTransparency = block.outputValue(a.outTransparency);
        outTransparency.asFloatVector() = transparency;
        outTransparency.setClean();
        MDataHandle outMatte = block.outputValue(a.outMatteOpacity);
        outMatte.asFloatVector() = MFloatVector(1.0f, 1.0f, 1.0f);
        outMatte.setClean();
        return MS::kSuccess;
    }
};

}  // namespace

void registerMaterialComputes(Scene& scene) {
    using namespace builtin;
    auto lambert = scene.findType("lambert");
    // Without a registered lambert type there is nothing to extend, and the call ends with no
    // message.
    if (!lambert) return;
    auto normalCamera =
        triple("normalCamera", "n", NumericType::Float3, 0.0, {"X", "Y", "Z"}, {"x", "y", "z"});
    // The default normal becomes (0, 0, 1), facing the camera, so a lambert whose normal is not
    // set is fully lit.
    normalCamera->children[2]->defaultValue = 1.0;
    // This must come before the lookups below, which find normalCamera by name on the type.
    lambert->addAttribute(normalCamera);

    LambertAttributes& a = lambertAttributes();
    auto wrap = [&](const char* name) { return ObjectAccess::wrap(lambert->findAttribute(name)); };
    a.color = wrap("color");
    a.transparency = wrap("transparency");
    a.ambientColor = wrap("ambientColor");
    a.incandescence = wrap("incandescence");
    a.diffuse = wrap("diffuse");
    a.normalCamera = wrap("normalCamera");
    a.outColor = wrap("outColor");
    a.outTransparency = wrap("outTransparency");
    a.outMatteOpacity = wrap("outMatteOpacity");
    // Emptied first, so registering again does not leave handles from an earlier type in the list.
    a.owned.clear();
    for (const char* output : {"outColor", "outTransparency", "outMatteOpacity"}) {
        auto attribute = lambert->findAttribute(output);
        a.owned.push_back(ObjectAccess::wrap(attribute));
        // A request can name a single channel, and plug.attribute() is then the child, so the
        // children must be listed too.
        for (const auto& child : attribute->children) a.owned.push_back(ObjectAccess::wrap(child));
    }
    // The 6 inputs and 3 outputs give 18 pairs. A change to any input must mark every output
    // dirty, because compute writes them together.
    for (const char* input :
         {"color", "transparency", "ambientColor", "incandescence", "diffuse", "normalCamera"})
        for (const char* output : {"outColor", "outTransparency", "outMatteOpacity"})
            lambert->addAffects(lambert->findAttribute(input).get(),
                                lambert->findAttribute(output).get());
    lambert->creator = [] { return new LambertNode; };
}

}  // namespace host
