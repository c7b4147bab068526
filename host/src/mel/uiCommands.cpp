/*
 * Implements the script commands that create, edit, query, show and delete windows, menus and menu
 * items in the interpreter's UiModel. The window, menu and menuItem commands take one route: parse
 * the flags, answer an exists test, then query or edit a named element, and otherwise create a new
 * one. The commands share the model's currentWindow and currentMenu, which decide where an element
 * goes when no parent is given, so the order of a script's calls shapes the tree. Failures found
 * here are reported through the context and returned as false.
 */
#include "mel/uiCommands.h"

#include "mel/interpreter.h"

namespace host::mel {

namespace {

// The words end up in error messages. The switch has no default, so a compiler that checks enum
// switches can point out a kind added later; the return after it covers values outside the listed
// ones.
const char* kindName(UiKind kind) {
    switch (kind) {
        case UiKind::Window:
            return "window";
        case UiKind::Menu:
            return "menu";
        case UiKind::MenuItem:
            return "menu item";
    }
    return "element";
}

// An element that menu items can go into: a menu or a sub-menu item.
bool holdsItems(const UiElement& element) {
    // A plain item is refused as a parent; only the subMenu mark makes an item a container.
    return element.kind == UiKind::Menu || (element.kind == UiKind::MenuItem && element.subMenu);
}

// An empty result means no name was given, and an explicit "" reads the same way. newName then
// generates a name, while UiModel::find returns null for it.
std::string lastName(const Flags& flags) {
    return flags.positionals().empty() ? std::string() : flags.positionals().back().asString();
}

// The element an edit or query names; reports when it is missing or of another kind.
UiElement* target(UiModel& ui, const Flags& flags, UiKind kind, CommandContext& context) {
    std::string name = lastName(flags);
    UiElement* element = ui.find(name);
    // The kind is checked along with the name, so editing a window through the menu command fails
    // just like an unknown name, and callers can rely on a non-null result being of the kind they
    // asked for.
    if (!element || element->kind != kind) {
        context.error(std::string("no ") + kindName(kind) + " named \"" + name + "\"");
        return nullptr;
    }
    return element;
}

// The name for a new element: the one given, unused under its parent, or a generated one.
bool newName(UiModel& ui, const Flags& flags, const UiElement* parent, const std::string& base,
             std::string& out, CommandContext& context) {
    out = lastName(flags);
    if (out.empty()) {
        // uniqueName searches the whole tree, so a generated name needs no check against siblings:
        // with only menu1 in use, the base "menu" gives menu2.
        out = ui.uniqueName(base);
        return true;
    }
    bool taken = false;
    // A given name has to be unused only among its siblings, or among the windows when there is no
    // parent. The same short name may recur under another parent, where a full path tells the two
    // apart.
    if (parent) {
        taken = parent->child(out) != nullptr;
    } else {
        for (const auto& window : ui.windows()) taken |= window->name == out;
    }
    // The bar separates the parts of a full path, so an element with one in its own name could not
    // be found again by UiModel::find.
    if (taken || out.find('|') != std::string::npos) {
        context.error("the name \"" + out + "\" is not unique or not valid");
        return false;
    }
    return true;
}

// A flag that was not given leaves its field alone, which lets creation and editing share this
// function: an edit with just a label keeps the old command.
void setCommonFields(UiElement& element, const Flags& flags) {
    if (const Value* label = flags.value("label")) element.label = label->asString();
    if (const Value* command = flags.value("command")) element.command = command->asString();
    if (const Value* tearOff = flags.value("tearOff")) element.tearOff = tearOff->asBool();
}

bool query(UiElement& element, const Flags& flags, CommandContext& context) {
    // One call answers one question: when several of these flags are given, the first in this
    // order wins. A window's title is stored in label, so both flags read the same field.
    if (flags.has("label") || flags.has("title")) {
        context.setResult(element.label);
    } else if (flags.has("command")) {
        context.setResult(element.command);
    } else if (flags.has("itemArray")) {
        // These are short names in creation order, for direct children only; the contents of
        // sub-menus are left out.
        Value::StringArray names;
        for (const auto& child : element.children) names.push_back(child->name);
        context.setResult(std::move(names));
    } else {
        context.error("nothing to query");
        return false;
    }
    return true;
}

bool window(const CommandArgs& args, CommandContext& context) {
    // Sizes and the menu-bar and resize switches are accepted for the scripts that set them but
    // do not change the model.
    static const std::vector<FlagSpec> specs{
        {"ex", "exists", 0},      {"e", "edit", 0},
        {"q", "query", 0},        {"t", "title", 1},
        {"wh", "widthHeight", 2}, {"mb", "menuBar", 1},
        {"s", "sizeable", 1},     {"rtf", "resizeToFitChildren", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    UiModel& ui = context.interpreter().ui();
    // This comes before the target lookup because a missing element is an ordinary answer here, 0,
    // and not an error. An element of another kind also gives 0.
    if (flags.has("exists")) {
        UiElement* element = ui.find(lastName(flags));
        context.setResult(element && element->kind == UiKind::Window ? 1 : 0);
        return true;
    }
    if (flags.has("query") || flags.has("edit")) {
        UiElement* element = target(ui, flags, UiKind::Window, context);
        if (!element) return false;
        // Query is looked at before the edit, so a call with both flags reads the element and
        // changes nothing.
        if (flags.has("query")) return query(*element, flags, context);
        if (const Value* title = flags.value("title")) element->label = title->asString();
        return true;
    }
    std::string name;
    if (!newName(ui, flags, nullptr, "window", name, context)) return false;
    UiElement* element = ui.addWindow(name);
    if (const Value* title = flags.value("title")) element->label = title->asString();
    // Menus created next go into this window. Clearing the current menu keeps a following menuItem
    // from landing in a menu of the previous window; it fails until a menu is created or chosen.
    ui.currentWindow = element;
    ui.currentMenu = nullptr;
    context.setResult(element->path());
    return true;
}

bool showWindow(const CommandArgs& args, CommandContext& context) {
    UiModel& ui = context.interpreter().ui();
    // The first argument is read directly as the name, without a flag table; with no arguments the
    // current window is shown, which may be null.
    UiElement* element = args.empty() ? ui.currentWindow : ui.find(args[0].value.asString());
    if (!element || element->kind != UiKind::Window) {
        context.error("no such window");
        return false;
    }
    element->visible = true;
    return true;
}

bool menu(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"ex", "exists", 0},
                                             {"e", "edit", 0},
                                             {"q", "query", 0},
                                             {"l", "label", 1},
                                             {"p", "parent", 1},
                                             {"to", "tearOff", 1},
                                             {"ia", "itemArray", 0},
                                             {"dai", "deleteAllItems", 0},
                                             {"aob", "allowOptionBoxes", 1},
                                             {"pmc", "postMenuCommand", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    UiModel& ui = context.interpreter().ui();
    if (flags.has("exists")) {
        UiElement* element = ui.find(lastName(flags));
        context.setResult(element && element->kind == UiKind::Menu ? 1 : 0);
        return true;
    }
    if (flags.has("query") || flags.has("edit")) {
        UiElement* element = target(ui, flags, UiKind::Menu, context);
        if (!element) return false;
        if (flags.has("query")) return query(*element, flags, context);
        setCommonFields(*element, flags);
        // Going through UiModel::remove, and not clearing the vector directly, resets currentMenu
        // when it points at a sub-menu being deleted. The menu itself stays, and stays current if
        // it was.
        if (flags.has("deleteAllItems")) {
            while (!element->children.empty()) ui.remove(*element->children.back());
        }
        context.setResult(element->path());
        return true;
    }
    // The current window is only the default. A given parent replaces it for this call without
    // changing currentWindow, and one that names no window is an error, with no return to the
    // default.
    UiElement* parent = ui.currentWindow;
    if (const Value* given = flags.value("parent")) {
        parent = ui.find(given->asString());
        if (!parent || parent->kind != UiKind::Window) {
            context.error("no window named \"" + given->asString() + "\" for the menu");
            return false;
        }
    }
    if (!parent) {
        context.error("no window to add the menu to");
        return false;
    }
    std::string name;
    if (!newName(ui, flags, parent, "menu", name, context)) return false;
    UiElement* element = ui.add(UiKind::Menu, *parent, name);
    setCommonFields(*element, flags);
    // A menu keeps its post-menu command in the same field that holds a menu item's script.
    if (const Value* command = flags.value("postMenuCommand"))
        element->command = command->asString();
    ui.currentMenu = element;
    context.setResult(element->path());
    return true;
}

bool menuItem(const CommandArgs& args, CommandContext& context) {
    // Annotations, option boxes, images and the enable and check states are accepted for the
    // scripts that set them but do not change the model.
    static const std::vector<FlagSpec> specs{
        {"ex", "exists", 0},      {"e", "edit", 0},       {"q", "query", 0},
        {"l", "label", 1},        {"c", "command", 1},    {"d", "divider", 1},
        {"p", "parent", 1},       {"sm", "subMenu", 1},   {"to", "tearOff", 1},
        {"ann", "annotation", 1}, {"ob", "optionBox", 1}, {"i", "image", 1},
        {"en", "enable", 1},      {"cb", "checkBox", 1},  {"ecr", "enableCommandRepeat", 1}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    UiModel& ui = context.interpreter().ui();
    if (flags.has("exists")) {
        UiElement* element = ui.find(lastName(flags));
        context.setResult(element && element->kind == UiKind::MenuItem ? 1 : 0);
        return true;
    }
    if (flags.has("query") || flags.has("edit")) {
        UiElement* element = target(ui, flags, UiKind::MenuItem, context);
        if (!element) return false;
        if (flags.has("query")) return query(*element, flags, context);
        setCommonFields(*element, flags);
        context.setResult(element->path());
        return true;
    }
    // As with menus, an explicit parent counts for this call alone, so items can be added
    // elsewhere without moving the current menu.
    UiElement* parent = ui.currentMenu;
    if (const Value* given = flags.value("parent")) {
        parent = ui.find(given->asString());
        if (!parent || !holdsItems(*parent)) {
            context.error("no menu named \"" + given->asString() + "\" for the item");
            return false;
        }
    }
    if (!parent) {
        context.error("no menu to add the item to");
        return false;
    }
    std::string name;
    if (!newName(ui, flags, parent, "menuItem", name, context)) return false;
    UiElement* element = ui.add(UiKind::MenuItem, *parent, name);
    setCommonFields(*element, flags);
    if (const Value* divider = flags.value("divider")) element->divider = divider->asBool();
    if (const Value* subMenu = flags.value("subMenu")) element->subMenu = subMenu->asBool();
    // A sub-menu takes over as the place for the items that follow, until setParent with the menu
    // flag and ".." steps back out. After a menu File and a sub-menu Recent inside it, the next
    // item lands under File|Recent.
    if (element->subMenu) ui.currentMenu = element;
    context.setResult(element->path());
    return true;
}

bool setParent(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{{"m", "menu", 0}, {"q", "query", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    UiModel& ui = context.interpreter().ui();
    bool forMenu = flags.has("menu");
    // This is a reference to the model's own pointer, so the assignments below move the insertion
    // point itself; a copied pointer would lose them.
    UiElement*& current = forMenu ? ui.currentMenu : ui.currentWindow;
    if (flags.has("query")) {
        context.setResult(current ? current->path() : std::string());
        return true;
    }
    std::string name = lastName(flags);
    // From a sub-menu, ".." goes to the menu or item around it. From a top-level menu the parent
    // is a window, which holds no items, so the current menu becomes null and the result is an
    // empty string.
    if (name == "..") {
        // Windows hold no layouts in the model, so only menus have a parent to go up to.
        if (forMenu && current)
            current = current->parent && holdsItems(*current->parent) ? current->parent : nullptr;
    } else {
        // An empty name finds nothing, so a call without a name ends in the error below and leaves
        // the current parent as it was.
        UiElement* element = ui.find(name);
        bool fits = element && (forMenu ? holdsItems(*element) : element->kind == UiKind::Window);
        if (!fits) {
            context.error(std::string("no ") + (forMenu ? "menu" : "window") + " named \"" + name +
                          "\"");
            return false;
        }
        current = element;
    }
    context.setResult(current ? current->path() : std::string());
    return true;
}

bool deleteUI(const CommandArgs& args, CommandContext& context) {
    static const std::vector<FlagSpec> specs{
        {"m", "menu", 0}, {"mi", "menuItem", 0}, {"wnd", "window", 0}, {"ctl", "control", 0}};
    Flags flags;
    if (!args.parse(specs, flags, context)) return false;
    if (flags.positionals().empty()) {
        context.error("needs the name of what to delete");
        return false;
    }
    UiModel& ui = context.interpreter().ui();
    // Names are handled one at a time, and the first failure stops the loop with the earlier
    // deletions already done. Deleting an element takes its children along, so "win" followed by
    // "win|menu1" fails on the second name.
    for (const Value& given : flags.positionals()) {
        std::string name = given.asString();
        UiElement* element = ui.find(name);
        if (!element) {
            context.error("no element named \"" + name + "\"");
            return false;
        }
        // Kind flags only narrow what may be deleted. Without them, or with just the control flag,
        // an element of any kind is accepted.
        bool wrongKind = (flags.has("menu") && element->kind != UiKind::Menu) ||
                         (flags.has("menuItem") && element->kind != UiKind::MenuItem) ||
                         (flags.has("window") && element->kind != UiKind::Window);
        if (wrongKind) {
            context.error("\"" + name + "\" is a " + kindName(element->kind));
            return false;
        }
        ui.remove(*element);
    }
    return true;
}

}  // namespace

// The command functions are local to this source, so registering them here is what makes them
// reachable by name.
void registerUiCommands(Interpreter& interpreter) {
    interpreter.registerCommand("window", window);
    interpreter.registerCommand("showWindow", showWindow);
    interpreter.registerCommand("menu", menu);
    interpreter.registerCommand("menuItem", menuItem);
    interpreter.registerCommand("setParent", setParent);
    interpreter.registerCommand("deleteUI", deleteUI);
}

}  // namespace host::mel
