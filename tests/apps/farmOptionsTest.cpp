// inkline-farm's command line: the farm's options, the renderer's passed on, and the mistakes
// that must stop a submit before anything reaches the farm.
#include "apps/farmOptions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Action = inkline::FarmCommandLine::Action;

// Turns a list of words into the count and pointers that parseFarmCommandLine takes; each test in
// this file goes through it. No program name is put in front, so the first word is the command.
// The pointers borrow from `args`, which outlives the call. The tests read the result by its
// action first: a submit fills `submit`, a job command fills `job`, and an error or help fills
// `text`.
inkline::FarmCommandLine parse(const std::vector<std::string>& args) {
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return inkline::parseFarmCommandLine(static_cast<int>(argv.size()), argv.data());
}

TEST(FarmOptionsTest, ASubmitReadsTheFarmsOptionsAndPassesTheRenderersOn) {
    // Mixes the ways of writing a value: apart as in "-s 1", joined to a short option as in "-c4",
    // and after an equals sign as in "--end=240". The farm's and the renderer's options are mixed
    // too. The scene begins with a dash, so without "--" before it, it would be read as an option.
    const inkline::FarmCommandLine line = parse({"submit",      "-s",
                                                 "1",           "--end=240",
                                                 "-c4",         "--chunk",
                                                 "8",           "--mem",
                                                 "2G",          "--max-running",
                                                 "10",          "--licence",
                                                 "inkline:20",  "--licence=disk:1",
                                                 "--partition", "gpu",
                                                 "-x",          "1920",
                                                 "-y1080",      "--camera",
                                                 "shotCam",     "--strict",
                                                 "-o",          "renders/shot.####.exr",
                                                 "--svg",       "lines/shot.####.svg",
                                                 "--movie",     "--",
                                                 "-scene.ma"});
    // Stops here on a refused line, because start and end are optionals that are dereferenced
    // next.
    ASSERT_EQ(line.action, Action::Submit) << line.text;
    const inkline::SubmitOptions& options = line.submit;
    EXPECT_EQ(*options.start, 1);
    EXPECT_EQ(*options.end, 240);
    EXPECT_EQ(options.resources.cpus, 4);
    EXPECT_EQ(options.chunk, 8);
    EXPECT_EQ(options.resources.memory, "2G");
    EXPECT_EQ(options.resources.maxRunning, 10);
    // A repeated --licence adds to the list in the order given, where a second value could have
    // replaced the first.
    EXPECT_EQ(options.resources.licences, (std::vector<std::string>{"inkline:20", "disk:1"}));
    EXPECT_EQ(options.resources.partition, "gpu");
    EXPECT_EQ(options.output, "renders/shot.####.exr");
    EXPECT_TRUE(options.movie);
    EXPECT_EQ(options.scene, "-scene.ma");
    // The renderer's options keep their order, and the joined "-y1080" comes out as two words. The
    // options the farm takes for itself, such as -s, -c, -o and --movie, are not passed on, since
    // the farm gives each chunk its own frames and threads.
    EXPECT_EQ(options.renderArguments,
              (std::vector<std::string>{"-x", "1920", "-y", "1080", "--camera", "shotCam",
                                        "--strict", "--svg", "lines/shot.####.svg"}));
}

TEST(FarmOptionsTest, MistakesAreUsageErrorsNamingWhatIsWrong) {
    // The message is a part of the text that must appear, so the rest of the wording can change
    // freely. --threads and --svg-only are options of the renderer that a submit refuses, with a
    // message of their own and not as unknown ones. The lines ending in -x or -o show that a value
    // is asked for at the end of the words too, and the one ending in -o reports that before the
    // missing scene. A licence count of 0 is as wrong as a name with a comma.
    struct Case {
        std::vector<std::string> args;
        std::string message;
    } cases[] = {
        {{"submit", "-s", "1", "-e", "10", "-o", "shot.png", "a.ma"}, "needs '#'"},
        {{"submit", "-s", "1", "-e", "10", "a.ma"}, "no output pattern"},
        {{"submit", "-e", "10", "-o", "s.#.png", "a.ma"}, "needs -s and -e"},
        {{"submit", "-s", "10", "-e", "1", "-o", "s.#.png", "a.ma"}, "ends (-e) before"},
        {{"submit", "-s", "1", "-e", "2", "-o", "s.#.png"}, "no scene"},
        {{"submit", "-s", "1", "-e", "2", "-o", "s.#.png", "a.ma", "b.ma"}, "one scene"},
        {{"submit", "-s", "x", "-e", "2", "-o", "s.#.png", "a.ma"}, "-s needs a frame number"},
        {{"submit", "-s", "1", "-e", "2", "-c", "0", "-o", "s.#.png", "a.ma"}, "-c needs"},
        {{"submit", "-s", "1", "-e", "2", "--chunk", "0", "-o", "s.#.png", "a.ma"}, "--chunk"},
        {{"submit", "-s", "1", "-e", "2", "--chunk", "2", "--chunk-seconds", "9", "-o", "s.#.png",
          "a.ma"},
         "one or the other"},
        {{"submit", "-s", "1", "-e", "2", "--threads", "4", "-o", "s.#.png", "a.ma"},
         "ask for them with -c"},
        {{"submit", "-s", "1", "-e", "2", "--svg-only", "-o", "s.#.png", "a.ma"}, "--svg-only"},
        {{"submit", "-s", "1", "-e", "2", "--frobnicate", "-o", "s.#.png", "a.ma"},
         "unknown option --frobnicate"},
        // A licence list is joined with commas for the engine: a name must not add one.
        {{"submit", "-s", "1", "-e", "2", "--licence", "a,b:1", "-o", "s.#.png", "a.ma"},
         "NAME:COUNT"},
        {{"submit", "-s", "1", "-e", "2", "--licence", "a:0", "-o", "s.#.png", "a.ma"},
         "NAME:COUNT"},
        {{"submit", "-s", "1", "-e", "2", "--mem", "2G;rm", "-o", "s.#.png", "a.ma"},
         "--mem needs"},
        {{"submit", "-s", "1", "-e", "2", "-o", "s.#.png", "a.ma", "-x"}, "-x needs a value"},
        {{"submit", "-s", "1", "-e", "2", "-o"}, "-o needs a value"},
        {{"status"}, "takes one job"},
        {{"resume", "1", "2"}, "takes one job"},
        {{"render", "a.ma"}, "unknown command render"},
        {{}, "no command"},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Joins the words for the trace, so a failure shows the command line it came from. For the
        // case with no words the trace is empty.
        for (const std::string& arg : c.args) shown += arg + " ";
        SCOPED_TRACE(shown);
        const inkline::FarmCommandLine line = parse(c.args);
        EXPECT_EQ(line.action, Action::UsageError);
        // The action alone would pass for the wrong mistake, so the text is searched for the right
        // one as well.
        EXPECT_NE(line.text.find(c.message), std::string::npos) << line.text;
    }
}

TEST(FarmOptionsTest, TheJobCommandsTakeAJob) {
    // Each command takes a single word and differs only in the action it selects.
    struct Case {
        std::string command;
        Action action;
    } cases[] = {
        {"status", Action::Status}, {"resume", Action::Resume}, {"cancel", Action::Cancel},
        {"task", Action::RunTask},  {"check", Action::Check},
    };
    for (const Case& c : cases) {
        const inkline::FarmCommandLine line = parse({c.command, "4711"});
        EXPECT_EQ(line.action, c.action) << c.command;
        // The job is kept as text and is not looked up here, so an id that does not exist still
        // parses.
        EXPECT_EQ(line.job, "4711") << c.command;
    }
    // Help needs no command or job, and comes back as text for the caller to print, so parsing has
    // no output of its own to catch.
    EXPECT_EQ(parse({"--help"}).action, Action::ShowHelp);
    EXPECT_NE(parse({"--help"}).text.find("Exit status"), std::string::npos);
}

}  // namespace
