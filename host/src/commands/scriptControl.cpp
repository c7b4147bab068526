// What programs and tests embedding the host use to steer its scripts: the request that stops
// running scripts (apart from the render's interrupt request) and commands of their own.
#include <host/script.h>

#include "commands/scriptHost.h"

#include <atomic>

namespace host {

namespace {

// Lock-free, so that a signal handler may set it.
std::atomic<bool> scriptInterrupt{false};
static_assert(std::atomic<bool>::is_always_lock_free);

}  // namespace

void interruptScripts() { scriptInterrupt.store(true, std::memory_order_relaxed); }

void clearScriptInterrupt() { scriptInterrupt.store(false, std::memory_order_relaxed); }

bool scriptInterruptRequested() { return scriptInterrupt.load(std::memory_order_relaxed); }

void addScriptCommand(const std::string& name,
                      std::function<bool(const std::vector<std::string>& words)> run) {
    commands::interpreter().registerCommand(
        name, [run = std::move(run)](const mel::CommandArgs& args, mel::CommandContext&) {
            std::vector<std::string> words;
            for (const mel::Word& word : args.words())
                words.push_back(word.isFlag ? "-" + word.value.string() : word.value.asString());
            return run(words);
        });
}

}  // namespace host
