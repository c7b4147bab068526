#ifndef INKLINE_TESTS_HOST_COMMANDS_COMMANDFIXTURE_H
#define INKLINE_TESTS_HOST_COMMANDS_COMMANDFIXTURE_H

#include <host/sceneFile.h>

#include <maya/MObject.h>
#include <maya/MStringArray.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

// A new scene and empty message records for each test; messages are not echoed.
class CommandTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
};

// Runs MEL through MGlobal::executeCommand and gives its result; the test fails when the
// command fails.
std::string mel(const std::string& code);
int melInt(const std::string& code);
double melDouble(const std::string& code);
std::vector<std::string> melStrings(const std::string& code);
// Whether the MEL runs without failing (its errors are expected).
bool melSucceeds(const std::string& code);

// The node a name stands for, or a null object.
MObject nodeNamed(const std::string& name);

// The type of that name in the last scene read's summary of unmodelled types, or null.
const host::UnmodelledType* unmodelled(const std::string& typeName);

// The displayed errors and warnings since the test started.
std::vector<std::string> errorLines();
std::vector<std::string> warningLines();

#endif
