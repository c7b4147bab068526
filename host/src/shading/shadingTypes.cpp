/*
 * Declares the node types for sets, shading groups, basic materials and layers, and builds the
 * material and group a new scene starts with. registerShadingTypes has to run before
 * createDefaultShadingNodes, which creates nodes by type name and looks up the attributes declared
 * here.
 */
#include "shading/shadingTypes.h"

#include "dg/builtInTypes.h"
#include "dg/connections.h"
#include "dg/scene.h"

namespace host {

using namespace builtin;


void registerShadingTypes(Scene& scene) {
    auto objectSet = defineType(scene, "objectSet", MFn::kSet, "dependNode");
    // The member lists are arrays, one element for each member; addInstanceMember and addFaceGroup
    // connect to dagSetMembers through nextMemberPlug.
    add(*objectSet, {arrayOf(message("dagSetMembers", "dsm")),
                     arrayOf(message("dnSetMembers", "dnsm")),
                     arrayOf(message("groupNodes", "gn")),
                     number("isLayer", "il", NumericType::Boolean, 0),
                     number("verticesOnlySet", "vo", NumericType::Boolean, 0),
                     number("renderableOnlySet", "ro", NumericType::Boolean, 0),
                     number("memberWireframeColor", "mwc", NumericType::Short, -1),
                     typed("annotation", "an", MFn::kStringData)});

    // Deriving from objectSet gives a shading group the member arrays, so objectSet has to be
    // defined first.
    auto shadingEngine = defineType(scene, "shadingEngine", MFn::kShadingEngine, "objectSet");
    add(*shadingEngine, {rgb("surfaceShader", "ss", 0), rgb("volumeShader", "vs", 0),
                         number("displacementShader", "ds", NumericType::Float, 0)});

    // MaterialReader::read falls back on the same 0.5 for color and 0.8 for diffuse, so a change
    // here belongs there too.
    auto lambert = defineType(scene, "lambert", MFn::kLambert, "dependNode");
    add(*lambert, {rgb("color", "c", 0.5), rgb("transparency", "it", 0),
                   rgb("ambientColor", "ac", 0), rgb("incandescence", "ic", 0),
                   number("diffuse", "dc", NumericType::Float, 0.8),
                   output(rgb("outColor", "oc", 0)), output(rgb("outTransparency", "ot", 0)),
                   output(rgb("outMatteOpacity", "omo", 1))});

    // These out attributes are not wrapped in output as lambert's are; the material reader takes
    // them as the shader's inputs.
    auto surfaceShader = defineType(scene, "surfaceShader", MFn::kSurfaceShader, "dependNode");
    add(*surfaceShader, {rgb("outColor", "oc", 0), rgb("outTransparency", "ot", 0),
                         rgb("outMatteOpacity", "omo", 1), rgb("outGlowColor", "ogc", 0)});

    auto displayLayer = defineType(scene, "displayLayer", MFn::kDisplayLayer, "dependNode");
    add(*displayLayer, {number("visibility", "v", NumericType::Boolean, 1),
                        number("displayType", "dt", NumericType::Int, 0),
                        number("identification", "id", NumericType::Short, 0),
                        output(message("drawInfo", "di"))});

    auto renderLayer = defineType(scene, "renderLayer", MFn::kRenderLayer, "dependNode");
    add(*renderLayer, {number("renderable", "rndr", NumericType::Boolean, 1),
                       number("identification", "rlid", NumericType::Short, 0),
                       output(message("renderInfo", "ri"))});
}

// Needs both nodes before connecting: if either cannot be created, it returns quietly and leaves
// the other unconnected. A refused connection is not reported either.
void createDefaultShadingNodes(Scene& scene) {
    auto group = scene.createNode("shadingEngine", "initialShadingGroup", nullptr, nullptr);
    auto material = scene.createNode("lambert", "lambert1", nullptr, nullptr);
    if (!group || !material) return;
    connectPlugs(makePlugRef(material, material->findAttribute("outColor")),
                 makePlugRef(group, group->findAttribute("surfaceShader")), false, nullptr);
}

}  // namespace host
