/*
 * Stores the tree of UI elements and looks them up by short name or by bar-separated path. Parents
 * own their children through unique_ptr and children point back with a raw parent pointer; paths
 * are built by following those pointers upwards. Removing an element also resets the current
 * window or menu when it lies inside the removed part.
 */
#include "mel/uiModel.h"

#include <algorithm>

namespace host::mel {

namespace {

// Depth first: an element is tested before its children, and its whole subtree before the next
// sibling.
UiElement* findIn(const std::vector<std::unique_ptr<UiElement>>& elements, std::string_view name) {
    for (const auto& element : elements) {
        if (element->name == name) return element.get();
        if (UiElement* found = findIn(element->children, name)) return found;
    }
    return nullptr;
}

// The root counts as inside itself, so removing the current menu clears it too.
bool contains(const UiElement& root, const UiElement* element) {
    for (const UiElement* at = element; at; at = at->parent)
        if (at == &root) return true;
    return false;
}

}  // namespace

std::string UiElement::path() const { return parent ? parent->path() + "|" + name : name; }

UiElement* UiElement::child(std::string_view childName) const {
    for (const auto& element : children)
        if (element->name == childName) return element.get();
    return nullptr;
}

UiElement* UiModel::find(std::string_view name) const {
    if (name.empty()) return nullptr;
    if (name.find('|') == std::string_view::npos) return findIn(windows_, name);
    UiElement* at = nullptr;
    std::size_t start = 0;
    // The bound includes name.size() so that "A|" still yields a last, empty part, which fails to
    // match a named child.
    while (start <= name.size()) {
        std::size_t end = std::min(name.find('|', start), name.size());
        std::string_view part = name.substr(start, end - start);
        if (!at) {
            for (const auto& window : windows_)
                if (window->name == part) at = window.get();
        } else {
            at = at->child(part);
        }
        if (!at) return nullptr;
        start = end + 1;
    }
    return at;
}

UiElement* UiModel::addWindow(const std::string& name) {
    auto window = std::make_unique<UiElement>();
    window->kind = UiKind::Window;
    window->name = name;
    windows_.push_back(std::move(window));
    // The pointer stays valid when the vector grows, because only the unique_ptrs move.
    return windows_.back().get();
}

UiElement* UiModel::add(UiKind kind, UiElement& parent, const std::string& name) {
    auto element = std::make_unique<UiElement>();
    element->kind = kind;
    element->name = name;
    element->parent = &parent;
    parent.children.push_back(std::move(element));
    return parent.children.back().get();
}

void UiModel::remove(UiElement& element) {
    // This must precede the erase: contains follows parent pointers through elements the erase
    // frees.
    if (currentWindow && contains(element, currentWindow)) currentWindow = nullptr;
    if (currentMenu && contains(element, currentMenu)) currentMenu = nullptr;
    auto& siblings = element.parent ? element.parent->children : windows_;
    siblings.erase(std::remove_if(siblings.begin(), siblings.end(),
                                  [&](const auto& item) { return item.get() == &element; }),
                   siblings.end());
}

std::string UiModel::uniqueName(const std::string& base) const {
    for (int number = 1;; ++number) {
        std::string name = base + std::to_string(number);
        if (!find(name)) return name;
    }
}

}  // namespace host::mel
