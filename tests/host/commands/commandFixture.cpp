/*
 * Gives each command test an empty scene and runs MEL for it, turning the outcome into plain C++
 * values. SetUp chooses the script interpreter before it runs its first command, and clears the
 * message records after making the new scene, so that scene's own messages are dropped. The typed
 * runners report a failed command as a test failure but still return, while melSucceeds only
 * passes the outcome on. errorLines and warningLines filter one shared message record by kind.
 */
#include "tests/host/commands/commandFixture.h"

#include <host/messages.h>
#include <host/scene.h>
#include <host/script.h>

#include <maya/MDoubleArray.h>
#include <maya/MGlobal.h>
#include <maya/MSelectionList.h>
#include <maya/MString.h>

void CommandTest::SetUp() {
    host::useScriptInterpreter();
    host::setDisplayEcho(false);
    host::newScene();
    host::clearDisplayedMessages();
    host::clearUiRequests();
    // Each test starts with no selection and no current node.
    MGlobal::executeCommand("select -cl");
}

void CommandTest::TearDown() {
    host::newScene();
    host::clearDisplayedMessages();
    host::setDisplayEcho(true);
}

std::string mel(const std::string& code) {
    MString result;
    EXPECT_TRUE(MGlobal::executeCommand(code.c_str(), result)) << code;
    return result.asChar();
}

int melInt(const std::string& code) {
    // Returned if the command fails without giving a result, so that it can't pass for a real
    // count.
    int result = -12345;
    EXPECT_TRUE(MGlobal::executeCommand(code.c_str(), result)) << code;
    return result;
}

double melDouble(const std::string& code) {
    double result = -12345.0;
    EXPECT_TRUE(MGlobal::executeCommand(code.c_str(), result)) << code;
    return result;
}

std::vector<std::string> melStrings(const std::string& code) {
    MStringArray result;
    EXPECT_TRUE(MGlobal::executeCommand(code.c_str(), result)) << code;
    std::vector<std::string> strings;
    for (unsigned int i = 0; i < result.length(); ++i) strings.push_back(result[i].asChar());
    return strings;
}

bool melSucceeds(const std::string& code) {
    return static_cast<bool>(MGlobal::executeCommand(code.c_str()));
}

MObject nodeNamed(const std::string& name) {
    MSelectionList list;
    MObject node;
    // A name that matches no node, or a pattern that matches several, leaves the object null.
    if (list.add(name.c_str()) && list.length() == 1) list.getDependNode(0, node);
    return node;
}

const host::UnmodelledType* unmodelled(const std::string& typeName) {
    for (const auto& type : host::lastSceneReadSummary().unmodelledTypes)
        if (type.name == typeName) return &type;
    return nullptr;
}

namespace {

std::vector<std::string> linesOf(host::MessageKind kind) {
    std::vector<std::string> lines;
    for (const auto& message : host::displayedMessages())
        if (message.kind == kind) lines.push_back(message.text);
    return lines;
}

}  // namespace

std::vector<std::string> errorLines() { return linesOf(host::MessageKind::Error); }
std::vector<std::string> warningLines() { return linesOf(host::MessageKind::Warning); }
