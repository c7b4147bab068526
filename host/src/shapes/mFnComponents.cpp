/*
 * Builds, edits and queries component selections and lists of such selections. Methods that work
 * on the content fetch the host object behind object_ on each call, through componentOf() or
 * listOf(), and give an error status or a neutral value when the handle holds no such object.
 * Edits go straight into that shared object, so other handles to it see them too. The create()
 * methods make a fresh object and attach the function set to it, so that calls such as
 * addElement() or add() can follow directly.
 */
#include <maya/MFnComponent.h>
#include <maya/MFnComponentListData.h>
#include <maya/MFnSingleIndexedComponent.h>

#include "core/typeHierarchy.h"
#include "shapes/meshAccess.h"
#include "shapes/shapeData.h"

#include <algorithm>

using host::setStatus;

namespace {

// A null result means that the handle holds no component.
std::shared_ptr<host::Component> componentOf(const MObject& object) {
    return host::ObjectAccess::as<host::Component>(object);
}

std::shared_ptr<host::ComponentListData> listOf(const MObject& object) {
    return host::ObjectAccess::as<host::ComponentListData>(object);
}

}  // namespace

MFnComponent::MFnComponent() = default;
MFnComponent::MFnComponent(MObject& object, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, attach(object));
}
MFnComponent::~MFnComponent() = default;

MFn::Type MFnComponent::type() const { return MFn::kComponent; }

int MFnComponent::elementCount(MStatus* ReturnStatus) {
    auto component = componentOf(object_);
    setStatus(ReturnStatus, component ? MS::kSuccess : MS::kFailure);
    return component ? static_cast<int>(component->count()) : 0;
}

MFn::Type MFnComponent::componentType(MStatus* ReturnStatus) {
    auto component = componentOf(object_);
    setStatus(ReturnStatus, component ? MS::kSuccess : MS::kFailure);
    return component ? component->type : MFn::kInvalid;
}

// A complete component is not empty even while it lists no ids, because the flag alone stands for
// all elements. A handle without a component answers true, along with a failure status.
bool MFnComponent::isEmpty(MStatus* ReturnStatus) const {
    auto component = componentOf(object_);
    setStatus(ReturnStatus, component ? MS::kSuccess : MS::kFailure);
    return !component || (!component->complete && component->empty());
}

bool MFnComponent::isComplete(MStatus* ReturnStatus) const {
    auto component = componentOf(object_);
    setStatus(ReturnStatus, component ? MS::kSuccess : MS::kFailure);
    return component && component->complete;
}

// Changes the flag alone and leaves the listed ids as they were; setCompleteData() is the call
// that also fills in the ids.
MStatus MFnComponent::setComplete(bool complete) {
    auto component = componentOf(object_);
    if (!component) return MS::kFailure;
    component->complete = complete;
    return MS::kSuccess;
}

MFnSingleIndexedComponent::MFnSingleIndexedComponent() = default;
MFnSingleIndexedComponent::MFnSingleIndexedComponent(MObject& object, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, attach(object));
}
MFnSingleIndexedComponent::~MFnSingleIndexedComponent() = default;

MFn::Type MFnSingleIndexedComponent::type() const { return MFn::kSingleIndexedComponent; }

// A type outside the single-indexed family is turned down before anything is made, so the function
// set stays attached to whatever it held before.
MObject MFnSingleIndexedComponent::create(MFn::Type compType, MStatus* ReturnStatus) {
    if (!host::typeHierarchy().isA(compType, MFn::kSingleIndexedComponent)) {
        setStatus(ReturnStatus, MS::kInvalidParameter);
        return MObject();
    }
    MObject object = host::ObjectAccess::wrap(std::make_shared<host::Component>(compType));
    setStatus(ReturnStatus, attach(object));
    return object;
}

MStatus MFnSingleIndexedComponent::addElement(int element) {
    auto component = componentOf(object_);
    if (!component) return MS::kFailure;
    if (element < 0) return MS::kInvalidParameter;
    component->add({element});
    return MS::kSuccess;
}

// The ids are checked and gathered first and added in one call, so a negative id anywhere leaves
// the component unchanged: {3, 7, -1} adds neither 3 nor 7.
MStatus MFnSingleIndexedComponent::addElements(MIntArray& elements) {
    auto component = componentOf(object_);
    if (!component) return MS::kFailure;
    std::vector<int> ids;
    for (unsigned int i = 0; i < elements.length(); ++i) {
        if (elements[i] < 0) return MS::kInvalidParameter;
        ids.push_back(elements[i]);
    }
    component->add(ids);
    return MS::kSuccess;
}

// The index is a position in the component's list, not an element id: for a component listing 4
// and 9, index 1 gives 9. The -1 for a bad index cannot be mistaken for an id added here, since
// the add methods refuse negative ones.
int MFnSingleIndexedComponent::element(int index, MStatus* ReturnStatus) {
    auto component = componentOf(object_);
    const bool ok = component && index >= 0 && static_cast<size_t>(index) < component->count();
    setStatus(ReturnStatus, ok ? MS::kSuccess : MS::kInvalidParameter);
    return ok ? component->at(static_cast<size_t>(index)) : -1;
}

// Cleared before the lookup, so a failed call leaves an empty array and not the caller's old ids.
MStatus MFnSingleIndexedComponent::getElements(MIntArray& elements) const {
    elements.clear();
    auto component = componentOf(object_);
    if (!component) return MS::kFailure;
    for (int id : component->ids()) elements.append(id);
    return MS::kSuccess;
}

MStatus MFnSingleIndexedComponent::setCompleteData(int numElements) {
    auto component = componentOf(object_);
    if (!component) return MS::kFailure;
    if (numElements < 0) return MS::kInvalidParameter;
    // The flag is set before elementsWithin() is asked, so that call already sees a complete
    // component. Its answer for numElements then replaces the stored ids.
    component->complete = true;
    component->assign(component->elementsWithin(numElements));
    return MS::kSuccess;
}

// A component that lists ids but is not flagged complete fails here, and numElements keeps the
// caller's value.
MStatus MFnSingleIndexedComponent::getCompleteData(int& numElements) const {
    auto component = componentOf(object_);
    if (!component || !component->complete) return MS::kFailure;
    numElements = static_cast<int>(component->count());
    return MS::kSuccess;
}

MFnComponentListData::MFnComponentListData() = default;
MFnComponentListData::MFnComponentListData(MObject& object, MStatus* ReturnStatus) {
    setStatus(ReturnStatus, attach(object));
}
MFnComponentListData::~MFnComponentListData() = default;

MFn::Type MFnComponentListData::type() const { return MFn::kComponentListData; }

MObject MFnComponentListData::create(MStatus* ReturnStatus) {
    MObject object = host::ObjectAccess::wrap(std::make_shared<host::ComponentListData>());
    setStatus(ReturnStatus, attach(object));
    return object;
}

unsigned int MFnComponentListData::length(MStatus* ReturnStatus) const {
    auto list = listOf(object_);
    setStatus(ReturnStatus, list ? MS::kSuccess : MS::kFailure);
    return list ? static_cast<unsigned int>(list->components.size()) : 0;
}

// With no status to set, a bad index or a missing list shows as a null MObject. A good index wraps
// the list's own component, so edits made through the result change the entry in the list.
MObject MFnComponentListData::operator[](unsigned int index) const {
    auto list = listOf(object_);
    if (!list || index >= list->components.size()) return MObject();
    return host::ObjectAccess::wrap(list->components[index]);
}

// The list keeps a shared pointer and not a copy, so later edits to the component show in the
// list. Duplicates are not filtered: adding the same component twice makes the length grow by two.
MStatus MFnComponentListData::add(MObject& component) {
    auto list = listOf(object_);
    auto added = componentOf(component);
    if (!list) return MS::kFailure;
    if (!added) return MS::kInvalidParameter;
    list->components.push_back(added);
    return MS::kSuccess;
}

// Compares pointers, not contents: a different component object with the same type and ids is not
// found.
bool MFnComponentListData::has(const MObject& component) const {
    auto list = listOf(object_);
    auto wanted = componentOf(component);
    if (!list || !wanted) return false;
    return std::find(list->components.begin(), list->components.end(), wanted) !=
           list->components.end();
}

// Takes out the first match only, so a component added twice is still in the list after one call.
// A handle without a component needs no test of its own, because add() stores no null pointers for
// the search to match.
MStatus MFnComponentListData::remove(const MObject& component) {
    auto list = listOf(object_);
    auto wanted = componentOf(component);
    if (!list) return MS::kFailure;
    auto found = std::find(list->components.begin(), list->components.end(), wanted);
    if (found == list->components.end()) return MS::kInvalidParameter;
    list->components.erase(found);
    return MS::kSuccess;
}

// Later entries move down by one, so a loop that removes several by index should run from the
// highest index to the lowest.
MStatus MFnComponentListData::remove(unsigned int index) {
    auto list = listOf(object_);
    if (!list) return MS::kFailure;
    if (index >= list->components.size()) return MS::kInvalidParameter;
    list->components.erase(list->components.begin() + index);
    return MS::kSuccess;
}

// Drops only the list's hold on its components; those still held by another handle live on.
MStatus MFnComponentListData::clear() {
    auto list = listOf(object_);
    if (!list) return MS::kFailure;
    list->components.clear();
    return MS::kSuccess;
}
