// inkline-farm: renders a frame range on a render farm through its job engine: submits a job
// of chunked inkline-render tasks and a check of their pictures, then shows, resumes and
// cancels it.
#include "farmCommands.h"
#include "farmOptions.h"

#include <filesystem>
#include <iostream>

// Parses the command line, settles which job engine to use and hands over to the function for the
// chosen action, whose result becomes the exit status. Submitting takes the engine's name from the
// options; other actions find the job's record and take the name stored there, so a job is always
// handled by the engine that received it. Help and usage errors end the command before any job is
// looked up.
int main(int argc, char** argv) {
    const inkline::FarmCommandLine command = inkline::parseFarmCommandLine(argc - 1, argv + 1);
    using Action = inkline::FarmCommandLine::Action;
    if (command.action == Action::ShowHelp) {
        std::cout << command.text;
        return inkline::kExitOk;
    }
    if (command.action == Action::UsageError) {
        std::cerr << "inkline-farm: " << command.text << "\n"
                  << "Try 'inkline-farm --help'." << std::endl;
        return inkline::kExitUsage;
    }

    // The renderer is the one built and installed beside this command.
    std::error_code error;
    // The link gives the program's full path whatever name or folder it was started from. The path
    // is also stored in the commands of submitted jobs, so the tasks and the check run this same
    // program file.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        std::cerr << "inkline-farm: cannot find its own program file: " << error.message()
                  << std::endl;
        return inkline::kExitError;
    }
    const inkline::FarmPrograms programs{self.string(),
                                         (self.parent_path() / "inkline-render").string()};

    // The "slurm" here is only a starting value: for an action other than Submit it is replaced by
    // the record's engine, or the command ends because the job cannot be loaded.
    std::string engineName = command.action == Action::Submit ? command.submit.engine : "slurm";
    // A submitted job's record names its engine.
    if (command.action != Action::Submit) {
        std::string problem;
        const std::optional<std::string> folder = inkline::findFarmJob(command.job, problem);
        // The record is loaded only if the folder was found; either step leaves its reason in
        // `problem`, so one message serves both.
        const std::optional<inkline::FarmJob> job =
            folder ? inkline::loadFarmJob(*folder, problem) : std::nullopt;
        if (!job) {
            std::cerr << "inkline-farm: " << problem << std::endl;
            return inkline::kExitError;
        }
        engineName = job->engine;
    }
    const std::unique_ptr<inkline::FarmEngine> engine = inkline::makeFarmEngine(engineName);
    if (!engine) {
        std::string names;
        for (const std::string& name : inkline::farmEngineNames())
            names += (names.empty() ? "" : ", ") + name;
        std::cerr << "inkline-farm: --engine " << engineName << ": no such engine (there is "
                  << names << ")\nTry 'inkline-farm --help'." << std::endl;
        return inkline::kExitUsage;
    }

    switch (command.action) {
        case Action::Submit:
            return inkline::submitFarmJob(command.submit, *engine, programs, std::cout, std::cerr);
        case Action::Status:
            return inkline::showFarmStatus(command.job, *engine, std::cout, std::cerr);
        case Action::Resume:
            return inkline::resumeFarmJob(command.job, *engine, programs, std::cout, std::cerr);
        case Action::Cancel:
            return inkline::cancelFarmJob(command.job, *engine, std::cout, std::cerr);
        // This action and Check are what the submitted jobs themselves run, with the job's folder
        // as the argument.
        case Action::RunTask:
            return inkline::runFarmTask(command.job, *engine, programs, std::cerr);
        case Action::Check:
            return inkline::checkFarmJob(command.job, std::cout, std::cerr);
        // Both have returned above; they are listed so that the switch names them too.
        case Action::ShowHelp:
        case Action::UsageError:
            break;
    }
    return inkline::kExitUsage;
}
