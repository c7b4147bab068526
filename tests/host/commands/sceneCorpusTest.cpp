#include "tests/host/commands/commandFixture.h"

#include <host/messages.h>
#include <host/sceneFile.h>

#include <algorithm>
#include <filesystem>
#include <iostream>

namespace {

TEST_F(CommandTest, DumpCorpus) {
    for (const char* folder : {"/scenes", "/scenes/more"}) {
        std::vector<std::string> files;
        for (const auto& entry :
             std::filesystem::directory_iterator(std::string(INKLINE_TESTDATA_DIR) + folder))
            if (entry.path().extension() == ".ma") files.push_back(entry.path().string());
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            host::clearDisplayedMessages();
            std::string error;
            host::openScene(file, &error);
            std::cout << "=== " << file << "\n";
            for (const auto& message : host::displayedMessages())
                if (message.kind != host::MessageKind::Info) std::cout << message.line << "\n";
        }
    }
}

}  // namespace
