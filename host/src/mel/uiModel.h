#ifndef INKLINE_HOST_MEL_UIMODEL_H
#define INKLINE_HOST_MEL_UIMODEL_H

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace host::mel {

enum class UiKind { Window, Menu, MenuItem };

// One element of the user interface that scripts build: no real window is drawn, but the tree
// and its labels and commands are kept for inspection.
struct UiElement {
    UiKind kind = UiKind::Window;
    std::string name;
    std::string label;    // a window's title, a menu's or item's label
    std::string command;  // a menu item's script
    bool divider = false;
    bool tearOff = false;
    bool subMenu = false;  // a menu item that holds items of its own
    bool visible = false;  // a window after showWindow
    UiElement* parent = nullptr;
    std::vector<std::unique_ptr<UiElement>> children;

    // The full name, "MayaWindow|inklineMenu|item1", as the UI commands give it.
    std::string path() const;
    // The child with a short name, or null.
    UiElement* child(std::string_view childName) const;
};

// The tree of windows, menus and menu items, with the current parents that new menus and items
// attach to.
class UiModel {
public:
    // Finds an element by full name ("A|B|c") or by short name (the first in tree order).
    UiElement* find(std::string_view name) const;
    // Adds a top-level window.
    UiElement* addWindow(const std::string& name);
    // Adds an element under a parent.
    UiElement* add(UiKind kind, UiElement& parent, const std::string& name);
    // Deletes an element and everything under it; current parents inside it are cleared.
    void remove(UiElement& element);
    // A name not used yet: base followed by a number ("menu1", "menu2").
    std::string uniqueName(const std::string& base) const;

    const std::vector<std::unique_ptr<UiElement>>& windows() const { return windows_; }

    // Where new menus go (a window) and where new menu items go (a menu or sub-menu item).
    UiElement* currentWindow = nullptr;
    UiElement* currentMenu = nullptr;

private:
    std::vector<std::unique_ptr<UiElement>> windows_;
};

}  // namespace host::mel

#endif
