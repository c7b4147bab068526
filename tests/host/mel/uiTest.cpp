// The UI model: windows, menus and menu items built and deleted by scripts.
#include "mel/interpreter.h"
#include "tests/host/mel/recordingSink.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace host::mel {
namespace {

// A menu script in the form a plug-in's script takes.
const char* menuScript = R"(
global proc buildMenu() {
    global string $gMainWindow;
    if (`menu -exists inklineMenu`)
        deleteUI -menu inklineMenu;
    setParent $gMainWindow;
    menu -label "Inkline" -parent $gMainWindow -tearOff true inklineMenu;
        menuItem -label "Render Globals" -command "createNode inklineRenderGlobals" globalsItem;
        menuItem -divider true;
        menuItem -label "More" -subMenu true moreItem;
            menuItem -label "Indicator" -c "createNode indicator" indicatorItem;
        setParent -menu ..;
        menuItem -l "About" -command "print \"about\"" aboutItem;
}
global proc deleteMenu() {
    if (`menu -exists inklineMenu`)
        deleteUI -menu inklineMenu;
}
)";

// Each test starts with the two menu procedures defined but no menu built; a test that needs the
// menu calls buildMenu itself. Both are global, so they can be called from later execute calls.
struct UiTest : ::testing::Test {
    // EXPECT is used because ASSERT returns from the function, which a constructor doesn't allow.
    UiTest() : interpreter(&sink) { EXPECT_TRUE(interpreter.execute(menuScript, "menu.mel").ok); }
    // Lists direct children only, in their order, so a submenu shows up as one name without its
    // items.
    std::vector<std::string> childNames(const UiElement& element) {
        std::vector<std::string> names;
        for (const auto& child : element.children) names.push_back(child->name);
        return names;
    }
    RecordingSink sink;
    Interpreter interpreter;
};

// The main window and the variable that names it are there before any script creates them, and
// buildMenu relies on both. The second name shows that -exists gives 0 for a window nobody made.
TEST_F(UiTest, MainWindowExists) {
    ASSERT_NE(interpreter.global("gMainWindow"), nullptr);
    EXPECT_EQ(interpreter.global("gMainWindow")->asString(), "MayaWindow");
    EXPECT_EQ(interpreter.execute("window -exists MayaWindow;").value, Value(1));
    EXPECT_EQ(interpreter.execute("window -exists createRenderNodeWindow;").value, Value(0));
}

// Follows the script's nesting: after the item with -subMenu, new items go into it until
// "setParent -menu .." returns to the menu above. That is why indicatorItem is under moreItem
// while aboutItem is back in the main menu. The divider was given no name and gets menuItem1.
TEST_F(UiTest, BuildsTheMenuTree) {
    ASSERT_TRUE(interpreter.execute("buildMenu;", "run.mel").ok);
    // A short name is enough to find an element; the full path used further down must lead to the
    // same object.
    UiElement* menu = interpreter.ui().find("inklineMenu");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->kind, UiKind::Menu);
    EXPECT_EQ(menu->path(), "MayaWindow|inklineMenu");
    EXPECT_EQ(menu->label, "Inkline");
    EXPECT_TRUE(menu->tearOff);
    EXPECT_EQ(childNames(*menu),
              (std::vector<std::string>{"globalsItem", "menuItem1", "moreItem", "aboutItem"}));
    EXPECT_EQ(menu->children[0]->command, "createNode inklineRenderGlobals");
    EXPECT_TRUE(menu->children[1]->divider);
    UiElement* more = interpreter.ui().find("moreItem");
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(more->subMenu);
    EXPECT_EQ(childNames(*more), (std::vector<std::string>{"indicatorItem"}));
    EXPECT_EQ(more->children[0]->label, "Indicator");
    EXPECT_EQ(interpreter.ui().find("MayaWindow|inklineMenu|moreItem|indicatorItem"),
              more->children[0].get());
    EXPECT_EQ(interpreter.ui().find("aboutItem")->command, "print \"about\"");
    EXPECT_TRUE(sink.errors.empty());
}

// The second call finds the menu and deletes it before building it again. Without that step the
// name would be taken and the script would fail, or the window would end up with two menus.
TEST_F(UiTest, RebuildingReplacesTheMenu) {
    ASSERT_TRUE(interpreter.execute("buildMenu; buildMenu;", "run.mel").ok);
    const UiElement* main = interpreter.ui().find("MayaWindow");
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->children.size(), 1u);
    // Four items and not eight, so the old ones went with the old menu.
    EXPECT_EQ(interpreter.ui().find("inklineMenu")->children.size(), 4u);
}

// Deleting the menu takes its whole subtree along, including indicatorItem two levels down.
TEST_F(UiTest, DeletingRemovesTheMenuAndItsItems) {
    ASSERT_TRUE(interpreter.execute("buildMenu; deleteMenu;", "run.mel").ok);
    for (const char* name : {"inklineMenu", "globalsItem", "moreItem", "indicatorItem"})
        EXPECT_EQ(interpreter.ui().find(name), nullptr) << name;
    EXPECT_TRUE(interpreter.ui().find("MayaWindow")->children.empty());
    // The current menu was in the deleted tree, so this pointer has to be cleared or it would
    // refer to an element that is gone.
    EXPECT_EQ(interpreter.ui().currentMenu, nullptr);
    // deleteMenu asks whether the menu exists first, so a second call does nothing and succeeds.
    EXPECT_TRUE(interpreter.execute("deleteMenu;", "run.mel").ok) << "deleting twice is harmless";
}

// Long and short flags are the same setting: a command given with -command is read back with -c.
TEST_F(UiTest, QueriesAndEdits) {
    ASSERT_TRUE(interpreter.execute("buildMenu;", "run.mel").ok);
    EXPECT_EQ(interpreter.execute("menu -q -label inklineMenu;").value, Value("Inkline"));
    EXPECT_EQ(interpreter.execute("menuItem -q -c globalsItem;").value,
              Value("createNode inklineRenderGlobals"));
    // Returns the direct items in order; indicatorItem belongs to the submenu and is left out.
    EXPECT_EQ(interpreter.execute("menu -q -ia inklineMenu;").value,
              Value(Value::StringArray{"globalsItem", "menuItem1", "moreItem", "aboutItem"}));
    // Changes the label but not the name, so the item is still found as globalsItem.
    ASSERT_TRUE(interpreter.execute("menuItem -e -label \"Globals\" globalsItem;").ok);
    EXPECT_EQ(interpreter.ui().find("globalsItem")->label, "Globals");
    // Empties the menu and keeps the menu itself, which is why it can still be looked up below.
    ASSERT_TRUE(interpreter.execute("menu -e -deleteAllItems inklineMenu;").ok);
    EXPECT_TRUE(interpreter.ui().find("inklineMenu")->children.empty());
}

// Runs the same script twice, before and after the window is created. The first run must not reach
// the command and the second must call it once.
TEST_F(UiTest, WindowRefreshIdiomRunsOnlyWhenTheWindowExists) {
    int refreshes = 0;
    interpreter.registerCommand(
        "refreshCreateRenderNodeWindow", [&](const CommandArgs& args, CommandContext&) {
            // Adds 1 only if a single argument with the expected text arrived, so a call with
            // wrong arguments would leave the count at 0.
            refreshes += args.size() == 1 && args[0].value == Value("shader/surface/utility");
            return true;
        });
    const char* refresh =
        "if( `window -exists createRenderNodeWindow` )  "
        "{refreshCreateRenderNodeWindow(\"shader/surface/utility\");}\n";
    ASSERT_TRUE(interpreter.execute(refresh).ok);
    EXPECT_EQ(refreshes, 0);
    // Creating a window returns its name and makes the -exists test in the script true from now
    // on.
    EXPECT_EQ(interpreter.execute("window -title \"Create\" createRenderNodeWindow;").value,
              Value("createRenderNodeWindow"));
    ASSERT_TRUE(interpreter.execute(refresh).ok);
    EXPECT_EQ(refreshes, 1);
}

struct UiErrorCase {
    const char* name;
    const char* code;
    const char* error;
};

class UiErrorTest : public ::testing::TestWithParam<UiErrorCase> {};

// Uses a new interpreter without the menu script, so no menu is current at the start; the first
// row depends on that. Exactly one message is expected, so a failing command must not be reported
// twice.
TEST_P(UiErrorTest, ReportsTheProblem) {
    RecordingSink sink;
    Interpreter interpreter(&sink);
    ASSERT_FALSE(interpreter.execute(GetParam().code, "ui.mel").ok);
    ASSERT_EQ(sink.errors.size(), 1u);
    EXPECT_EQ(sink.errors[0], GetParam().error);
}

const UiErrorCase uiErrorCases[] = {
    {"ItemWithoutMenu", "menuItem -label \"x\";", "ui.mel:1: menuItem: no menu to add the item to"},
    {"MenuOnMissingWindow", "menu -parent nowhere m;",
     "ui.mel:1: menu: no window named \"nowhere\" for the menu"},
    {"DuplicateName", "menu m;\nmenu m;",
     "ui.mel:2: menu: the name \"m\" is not unique or not valid"},
    {"DeleteMissing", "deleteUI -menu ghost;", "ui.mel:1: deleteUI: no element named \"ghost\""},
    {"DeleteWrongKind", "menu m;\nmenuItem i;\ndeleteUI -menu i;",
     "ui.mel:3: deleteUI: \"i\" is a menu item"},
    {"UnknownFlag", "menu -sparkle 1 m;", "ui.mel:1: menu: unknown flag -sparkle"},
    {"SetParentMissing", "setParent -menu ghost;", "ui.mel:1: setParent: no menu named \"ghost\""},
};

INSTANTIATE_TEST_SUITE_P(Cases, UiErrorTest, ::testing::ValuesIn(uiErrorCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace host::mel
