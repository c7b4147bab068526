// The commands the plug-in runs: the render view queries, the create-render-node window
// refresh, the conversions of NURBS and subdivision surfaces to meshes, and showEditor.
#include <host/render.h>
#include <host/script.h>

#include "commands/commandState.h"
#include "commands/hostCommands.h"
#include "commands/meshNodes.h"
#include "commands/scriptHost.h"
#include "dag/dagPathAccess.h"
#include "dg/connections.h"
#include "dg/scene.h"
#include "mel/interpreter.h"
#include "shapes/shapeGeometry.h"

namespace host::commands {

namespace {

using mel::CommandArgs;
using mel::CommandContext;
using mel::FlagSpec;
using mel::Flags;
using mel::Value;

// The record is made at first use and never deleted, so it can be used at any point of the
// program's run, exit included. The commands below append to it, and host::uiRequests and
// host::clearUiRequests work on the same vector.
std::vector<std::string>& uiRequestRecord() {
    static auto* record = new std::vector<std::string>;
    return *record;
}

// The render view shows a camera named by its shape or by the transform above it.
bool isCameraOrItsTransform(const std::shared_ptr<Node>& node) {
    // Null is accepted, so the result of lookUpNode can be passed straight in. Only direct
    // children are looked at: a camera shape two levels down does not count.
    if (!node) return false;
    if (node->type->isA("camera")) return true;
    for (const auto& child : node->children)
        if (child->alive && child->type->isA("camera")) return true;
    return false;
}

// Handles exists, query, edit and creation in that order. The order matters: -exists must answer 0
// for an unknown name or a closed window, where the checks after it would report an error.
bool renderWindowEditor(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"ex", "exists", 0},
                                             {"q", "query", 0},
                                             {"e", "edit", 0},
                                             {"crc", "currentCamera", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    if (flags.positionals().size() != 1) {
        context.error("give the editor's name");
        return false;
    }
    // The host has one render view editor, "renderView", in its render view window.
    const bool isRenderView = flags.positionals().front().asString() == "renderView";
    if (flags.has("exists")) {
        context.setResult(isRenderView && renderViewWindowExists() ? 1 : 0);
        return true;
    }
    // Without an open window only one case goes on: "renderView" with neither -query nor -edit,
    // which is the request to make it. Editing or querying a closed editor fails just like naming
    // an unknown one.
    if (!isRenderView || !renderViewWindowExists()) {
        if (!isRenderView || flags.has("query") || flags.has("edit")) {
            context.error("no editor named '" + flags.positionals().front().asString() + "'");
            return false;
        }
    }
    if (flags.has("query")) {
        if (!flags.has("currentCamera")) {
            context.error("say what to query (-currentCamera)");
            return false;
        }
        context.setResult(renderViewCamera());
        return true;
    }
    // Making the editor opens the window; editing sets its camera.
    std::string camera = renderViewCamera();
    // The camera starts as the present one, so a call without -currentCamera keeps it.
    if (const Value* given = flags.value("currentCamera")) {
        camera = given->asString();
        // lookUpNode reports nothing itself, so this error is the only message the user gets. The
        // check comes before the window is touched, so a wrong name neither opens it nor changes
        // its camera.
        if (!isCameraOrItsTransform(lookUpNode(camera))) {
            context.error("no camera named '" + camera + "'");
            return false;
        }
    }
    setRenderViewWindow(true, camera);
    context.setResult("renderView");
    return true;
}

bool refreshCreateRenderNodeWindow(const CommandArgs& args, CommandContext& context) {
    // The classification is a plain word; a flag in its place is refused, as this command has
    // none.
    if (args.size() > 1 || (args.size() == 1 && args[0].isFlag)) {
        context.error("give at most the classification to show");
        return false;
    }
    // The window only refreshes while it is open.
    if (!context.interpreter().ui().find("createRenderNodeWindow")) return true;
    // Without an argument the entry still ends with the space after the command name, which
    // matters to code that compares whole entries.
    uiRequestRecord().push_back("refreshCreateRenderNodeWindow " +
                                (args.empty() ? std::string() : args[0].value.asString()));
    return true;
}

// The words are recorded without being parsed, so no flag is refused here. Flag words get their
// dash back: a flag x followed by the value a is recorded as "showEditor -x a".
bool showEditor(const CommandArgs& args, CommandContext&) {
    std::string request = "showEditor";
    for (const auto& word : args.words())
        request += " " + (word.isFlag ? "-" + word.value.string() : word.value.asString());
    uiRequestRecord().push_back(request);
    return true;
}

// The shapes of a given type that the active selection names: selected shapes, or the shapes
// under selected transforms.
std::vector<std::vector<std::shared_ptr<Node>>> selectedShapes(const std::string& typeName) {
    // Each entry is a full DAG path with the shape last, so callers take the shape from the back
    // and still know which instance was selected.
    std::vector<std::vector<std::shared_ptr<Node>>> shapes;
    for (const auto& item : scene().activeSelection) {
        if (!item.isDag || item.path.empty() || !item.path.back()->alive) continue;
        const auto& node = item.path.back();
        if (node->type->isA(typeName)) {
            shapes.push_back(item.path);
            continue;
        }
        if (!node->isTransform()) continue;
        // A transform holding two matching shapes gives two paths, one for each. Deeper
        // descendants are not searched, so selecting a group above the transforms finds nothing.
        for (const auto& child : node->children)
            if (child->type->isA(typeName)) {
                auto path = item.path;
                path.push_back(child);
                shapes.push_back(std::move(path));
            }
    }
    return shapes;
}

// Selects the new transforms and gives their names as the command's result.
void selectResults(const std::vector<std::shared_ptr<Node>>& transforms, CommandContext& context) {
    auto& active = scene().activeSelection;
    // The old selection is replaced, not added to. The paths from selectedShapes are copies, so
    // clearing it does not disturb them.
    active.clear();
    Value::StringArray names;
    for (const auto& transform : transforms) {
        SelectionItem item;
        item.isDag = true;
        item.path = {transform};
        active.push_back(item);
        names.push_back(transform->name);
    }
    context.setResult(Value(names));
}

// Converts each selected NURBS surface in two steps, tessellating the shape and then making nodes
// for the mesh, and ends by selecting the new transforms. A failure returns before selectResults,
// so the selection is not replaced by a partial list.
bool displacementToPoly(const CommandArgs& args, CommandContext& context) {
    if (!args.empty()) {
        context.error("takes no arguments: it converts the selected surfaces");
        return false;
    }
    const auto shapes = selectedShapes("nurbsSurface");
    if (shapes.empty()) {
        context.error("select a NURBS surface to convert");
        return false;
    }
    std::vector<std::shared_ptr<Node>> created;
    for (const auto& path : shapes) {
        std::string error;
        auto mesh = tessellateNurbsShape(*path.back(), error);
        if (!mesh) {
            context.error(error);
            return false;
        }
        // The mesh is moved into the new nodes and must not be used after this call. The surface's
        // path goes along as the source.
        auto transform = createMeshNodes("displacedSurface", std::move(*mesh), path, error);
        if (!transform) {
            context.error(error);
            return false;
        }
        created.push_back(transform);
    }
    selectResults(created, context);
    return true;
}

// Works like displacementToPoly, but also takes names and tessellation settings. Of the flags
// listed, only format, depth and sampleCount affect the result; constructionHistory, level and
// extractPointPosition are accepted and not read.
bool subdToPoly(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"f", "format", 1},     {"sc", "sampleCount", 1},
                                             {"d", "depth", 1},      {"ch", "constructionHistory", 1},
                                             {"l", "level", 1},      {"ee", "extractPointPosition", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    std::vector<std::vector<std::shared_ptr<Node>>> shapes;
    if (flags.positionals().empty()) {
        shapes = selectedShapes("subdiv");
    } else {
        for (const Value& value : flags.positionals()) {
            // findNode has already reported why a name matches no node or several, so returning
            // false is enough.
            auto node = findNode(value.asString(), context);
            if (!node) return false;
            auto path = dagPathOf(value.asString(), node);
            // A transform's path is extended to the subdivision shape below it, so that "|a" with
            // a shape aShape becomes "|a|aShape" and the loop below finds the shape at the end.
            if (node->isTransform())
                for (const auto& child : node->children)
                    if (child->type->isA("subdiv")) path.push_back(child);
            // A node that is neither such a shape nor a transform above one is passed over without
            // an error. The command fails only if no name gives a surface.
            if (!path.empty() && path.back()->type->isA("subdiv")) shapes.push_back(path);
        }
    }
    if (shapes.empty()) {
        context.error("select a subdivision surface to convert");
        return false;
    }
    std::vector<std::shared_ptr<Node>> created;
    for (const auto& path : shapes) {
        Node& shape = *path.back();
        std::string error;
        std::optional<geometry::Mesh> mesh;
        // One of these flags is enough to choose the explicit settings, and those not given come
        // from the shape. With only -depth 2, the depth is 2 while format and sampleCount are the
        // shape's own values. With none of them, the shape alone decides.
        if (flags.has("format") || flags.has("depth") || flags.has("sampleCount")) {
            // Looks first at the flag, then at the number held by the shape's plug, and falls back
            // to 0 when the plug is null or has no data. The cast drops a fraction, so 2.7 gives
            // 2.
            auto own = [&](const char* flag, const char* attribute) {
                if (const Value* value = flags.value(flag)) return value->asInt();
                PlugRef plug = makePlugRef(shape.self(), shape.findAttribute(attribute));
                const PlugData* data = plug.isNull() ? nullptr : shape.plugData(plug, false);
                return data ? static_cast<int>(data->number) : 0;
            };
            mesh = tessellateSubdivShape(shape, own("format", "format"), own("depth", "depth"),
                                         own("sampleCount", "sampleCount"), error);
        } else {
            mesh = tessellateSubdivShape(shape, error);
        }
        if (!mesh) {
            context.error(error);
            return false;
        }
        auto transform = createMeshNodes("polySurface", std::move(*mesh), path, error);
        if (!transform) {
            context.error(error);
            return false;
        }
        // The mesh keeps the materials of the surface it was made from.
        assignLikeSource(transform, path);
        created.push_back(transform);
    }
    selectResults(created, context);
    return true;
}

}  // namespace

// The handlers are local to this source file, so registering them here is what lets scripts reach
// them by name.
void registerConversionCommands(mel::Interpreter& interpreter) {
    interpreter.registerCommand("renderWindowEditor", renderWindowEditor);
    interpreter.registerCommand("refreshCreateRenderNodeWindow", refreshCreateRenderNodeWindow);
    interpreter.registerCommand("showEditor", showEditor);
    interpreter.registerCommand("displacementToPoly", displacementToPoly);
    interpreter.registerCommand("subdToPoly", subdToPoly);
}

}  // namespace host::commands

namespace host {

// This is a reference to the live record, not a copy: commands run later add to what the caller
// sees, and clearUiRequests empties it. Copy it to keep a snapshot.
const std::vector<std::string>& uiRequests() { return commands::uiRequestRecord(); }

void clearUiRequests() { commands::uiRequestRecord().clear(); }

}  // namespace host
