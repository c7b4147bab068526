/*
 * Keeps one process-wide list of views and implements M3dView as a light handle that holds an
 * index into it. Methods on a handle look the index up again through viewAt, so a handle without a
 * view reports failure. After clearViews an old handle fails too, until a new view takes its
 * index. Drawing calls the plug-in locators' own draw, and the depth of open GL contexts is
 * counted in the shared glRecord.
 */
#include <maya/M3dView.h>

#include "dag/dagPathAccess.h"
#include "dg/scene.h"

#include <maya/MPxLocatorNode.h>

#include <host/glRecord.h>
#include <host/views.h>

#include <vector>

namespace {

struct View {
    MDagPath camera;
    int width = 640;
    int height = 480;
};

// active is an index into views, or -1 when there is none.
struct Views {
    std::vector<View> views;
    int active = -1;
};

Views& views() {
    static Views all;
    return all;
}

// Gives null for any index outside the list, including the -1 of an empty handle. The pointer goes
// into the vector, so do not keep it across addView or clearViews.
View* viewAt(int index) {
    auto& all = views().views;
    return index >= 0 && index < static_cast<int>(all.size()) ? &all[static_cast<size_t>(index)]
                                                             : nullptr;
}

}  // namespace

namespace host {

// The first view added becomes the active one; later ones leave the choice alone.
int addView(const MDagPath& camera) {
    views().views.push_back(View{camera});
    const int index = static_cast<int>(views().views.size()) - 1;
    if (views().active < 0) views().active = index;
    return index;
}

bool setActiveView(int index) {
    if (!viewAt(index)) return false;
    views().active = index;
    return true;
}

void clearViews() { views() = Views(); }

void drawLocators(int index, M3dView::DisplayStyle style) {
    M3dView view;
    if (!M3dView::get3dView(static_cast<unsigned int>(index), view)) return;
    // Held by value, so the loop does not depend on a reference into the scene while locators
    // draw.
    const auto nodes = scene().nodes();
    for (const auto& node : nodes) {
        if (!node->alive || node->type->kind != NodeKind::PluginLocator || !node->behaviour)
            continue;
        for (auto& path : allPathsTo(node)) {
            // The cast is unchecked and rests on the PluginLocator test above. An instanced
            // locator draws once for each path to it.
            auto* locator = static_cast<MPxLocatorNode*>(node->behaviour.get());
#if MAYA_API_VERSION >= 20220000
            // From API 2022 the view's context is current while a locator draws; the older
            // locators open it themselves with beginGL.
            ++host::glRecord().contextDepth;
            locator->draw(view, DagPathAccess::make(std::move(path)), style, M3dView::kDormant);
            --host::glRecord().contextDepth;
#else
            locator->draw(view, DagPathAccess::make(std::move(path)), style, M3dView::kDormant);
#endif
        }
    }
}

}  // namespace host

M3dView::M3dView() = default;
M3dView::~M3dView() = default;

M3dView M3dView::active3dView(MStatus* ReturnStatus) {
    M3dView view;
    // With no active view the handle gets -1, and its later calls fail.
    view.viewIndex_ = viewAt(views().active) ? views().active : -1;
    if (ReturnStatus) *ReturnStatus = view.viewIndex_ >= 0 ? MS::kSuccess : MS::kFailure;
    return view;
}

unsigned int M3dView::numberOf3dViews() {
    return static_cast<unsigned int>(views().views.size());
}

MStatus M3dView::get3dView(unsigned int index, M3dView& view) {
    if (!viewAt(static_cast<int>(index))) return MS::kInvalidParameter;
    view.viewIndex_ = static_cast<int>(index);
    return MS::kSuccess;
}

MStatus M3dView::getCamera(MDagPath& camera) {
    View* view = viewAt(viewIndex_);
    if (!view || !view->camera.isValid()) return MS::kFailure;
    camera = view->camera;
    return MS::kSuccess;
}

// Changes the stored view, so every handle with the same index sees the new camera.
MStatus M3dView::setCamera(MDagPath& camera) {
    View* view = viewAt(viewIndex_);
    if (!view || !camera.isValid()) return MS::kFailure;
    view->camera = camera;
    return MS::kSuccess;
}

MStatus M3dView::beginGL() {
    if (!viewAt(viewIndex_)) return MS::kFailure;
    ++host::glRecord().contextDepth;
    return MS::kSuccess;
}

// The depth is one count for all views; at zero there is nothing to close, so the call fails
// rather than going negative.
MStatus M3dView::endGL() {
    if (!viewAt(viewIndex_) || host::glRecord().contextDepth <= 0) return MS::kFailure;
    --host::glRecord().contextDepth;
    return MS::kSuccess;
}

// Both flags are ignored: the locators are drawn before the call returns.
MStatus M3dView::refresh(bool, bool) {
    if (!viewAt(viewIndex_)) return MS::kFailure;
    host::drawLocators(viewIndex_);
    return MS::kSuccess;
}

int M3dView::portWidth(MStatus* ReturnStatus) {
    View* view = viewAt(viewIndex_);
    if (ReturnStatus) *ReturnStatus = view ? MS::kSuccess : MS::kFailure;
    return view ? view->width : 0;
}

int M3dView::portHeight(MStatus* ReturnStatus) {
    View* view = viewAt(viewIndex_);
    if (ReturnStatus) *ReturnStatus = view ? MS::kSuccess : MS::kFailure;
    return view ? view->height : 0;
}

// The style is wireframe even when the status reports failure.
M3dView::DisplayStyle M3dView::displayStyle(MStatus* ReturnStatus) const {
    if (ReturnStatus) *ReturnStatus = viewAt(viewIndex_) ? MS::kSuccess : MS::kFailure;
    return kWireFrame;
}
