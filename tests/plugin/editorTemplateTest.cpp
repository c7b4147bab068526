// The attribute editor templates of the three node types, run as the host runs them when it
// first shows such a node: each places every attribute an artist sets exactly once, inside a
// layout, and hides nothing an artist needs. The host's editorTemplate command is recorded.
#include "tests/plugin/pluginFixture.h"

#include <host/messages.h>
#include <host/scene.h>
#include <host/script.h>

#include <maya/MFnAttribute.h>
#include <maya/MFnDependencyNode.h>
#include <maya/MGlobal.h>

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// What a template asked of the editor: where each attribute went, and the layouts' nesting.
struct tTemplateRecord {
    std::map<std::string, std::vector<std::string>> placed;  // attribute -> layouts it is in
    std::set<std::string> suppressed;
    std::vector<std::string> customProcs;
    int depth = 0;  // open layouts, the scroll layout included
    std::vector<std::string> layouts;
    bool extraControls = false;
    bool balanced = true;
};

tTemplateRecord* recording = nullptr;

bool recordEditorTemplate(const std::vector<std::string>& words) {
    tTemplateRecord& record = *recording;
    const std::string flag = words.empty() ? "" : words[0];
    const std::string last = words.empty() ? "" : words.back();
    const std::string layout = record.layouts.empty() ? "" : record.layouts.back();
    if (flag == "-beginScrollLayout") {
        ++record.depth;
    } else if (flag == "-endScrollLayout") {
        record.balanced = record.balanced && record.depth == 1 && record.layouts.empty();
        --record.depth;
    } else if (flag == "-beginLayout") {
        ++record.depth;
        record.layouts.push_back(words.at(1));
    } else if (flag == "-endLayout") {
        record.balanced = record.balanced && !record.layouts.empty();
        if (!record.layouts.empty()) record.layouts.pop_back();
        --record.depth;
    } else if (flag == "-addControl") {
        record.placed[last].push_back(layout);
    } else if (flag == "-callCustom") {
        record.placed[last].push_back(layout);
        record.customProcs.push_back(words.at(1));
        record.customProcs.push_back(words.at(2));
    } else if (flag == "-suppress") {
        record.suppressed.insert(last);
    } else if (flag == "-addExtraControls") {
        record.extraControls = true;
    }
    return true;
}

class EditorTemplateTest : public PluginTest {
protected:
    void SetUp() override {
        PluginTest::SetUp();
        recording = &record;
        host::addScriptCommand("editorTemplate", recordEditorTemplate);
        // The host's own template for the attributes every node has.
        mel("global proc AEdependNodeTemplate(string $node) {}");
    }
    void TearDown() override {
        recording = nullptr;
        PluginTest::TearDown();
    }

    // The long names of the node's attributes an artist sets: writable, not hidden, not a
    // child of a compound, and the node type's own (not one every node of its base has, which
    // the host's own template shows).
    static std::set<std::string> artistAttributes(const std::string& nodeName,
                                                  const std::string& baseNodeName) {
        std::set<std::string> names = writableAttributes(nodeName);
        for (const std::string& base : writableAttributes(baseNodeName)) names.erase(base);
        return names;
    }

    static std::set<std::string> writableAttributes(const std::string& nodeName) {
        std::set<std::string> names;
        MObject object = PluginTest::node(nodeName);
        MFnDependencyNode node(object);
        for (unsigned int i = 0; i < node.attributeCount(); ++i) {
            MObject attribute = node.attribute(i);
            MFnAttribute fn(attribute);
            if (!fn.isWritable() || fn.isHidden() || !fn.parent().isNull()) continue;
            names.insert(fn.name().asChar());
        }
        return names;
    }

    tTemplateRecord record;
};

TEST_F(EditorTemplateTest, EveryAttributeAnArtistSetsHasOnePlaceByPurpose) {
    struct Case {
        const char* type;
        const char* create;
        const char* createBase;
        std::map<std::string, std::string> layoutOf;  // a few attributes and their layouts
    };
    const std::vector<Case> cases = {
        {"inklineShader",
         "createNode inklineShader -n node",
         "createNode network -n base",
         {{"renderSilhouetteEdges", "Edges"},
          {"creaseAngle", "Edges"},
          {"globalPen", "Pens"},
          {"materialPen", "Pens"},
          {"offsetX", "Offsets"},
          {"pressuredAttribute", "Pressure"},
          {"usePressureClipping", "Depth Clipping"},
          {"useMap", "Rendered Map"},
          {"angleFeature3Dmult", "3D Angle"},
          {"color", "Surface"}}},
        {"inklineRenderGlobals",
         "createNode inklineRenderGlobals -n node",
         "createNode network -n base",
         {{"disable", "Outline Pass"}, {"defaultShader", "Every Object"}}},
        {"indicator",
         "createNode indicator -n node",
         "createNode locator -n base",
         {{"multiplier", "Pressure"}, {"decay", "Pressure"}, {"shaders", "Shaders"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        host::newScene();
        record = tTemplateRecord();
        mel(c.create);
        mel(c.createBase);
        mel(std::string("source \"AE") + c.type + "Template.mel\"");
        mel(std::string("AE") + c.type + "Template node");
        EXPECT_TRUE(record.balanced) << "layouts not closed in order";
        EXPECT_EQ(record.depth, 0);
        EXPECT_TRUE(record.extraControls);
        for (const std::string& attribute : artistAttributes("node", "base")) {
            const auto placed = record.placed.find(attribute);
            if (placed == record.placed.end()) {
                ADD_FAILURE() << attribute << " has no place in the template";
                continue;
            }
            ASSERT_EQ(placed->second.size(), 1u) << attribute << " placed more than once";
            EXPECT_FALSE(placed->second[0].empty()) << attribute << " outside every layout";
        }
        for (const auto& [attribute, layout] : c.layoutOf) {
            ASSERT_EQ(record.placed.count(attribute), 1u) << attribute;
            EXPECT_EQ(record.placed[attribute][0], layout) << attribute;
        }
        MObject object = node("node");
        const MFnDependencyNode placedOn(object);
        for (const auto& [attribute, layouts] : record.placed) {
            MStatus found;
            placedOn.attribute(attribute.c_str(), &found);
            EXPECT_TRUE(found) << "the template names " << attribute
                               << ", which the node does not have";
        }
        for (const std::string& proc : record.customProcs) {
            int exists = 0;
            ASSERT_TRUE(MGlobal::executeCommand(("exists " + proc).c_str(), exists));
            EXPECT_EQ(exists, 1) << proc;
        }
    }
}

}  // namespace
