/*
 * Turns the command line into RenderOptions, or into a help text, a version text or a one-line
 * usage problem. parseRenderOptions lets CLI11 split the arguments, with checked values first kept
 * as text, and then converts and checks them itself with the small parsers above it. The outline
 * options go through readOutlineLook, which needs the flags the parse has already stored in the
 * options. Checks run in a fixed order and the first problem ends the work, so the options may be
 * partly filled when a usage error is returned.
 */
#include "renderOptions.h"

#include "nearestName.h"
#include "outputPaths.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

namespace inkline {

namespace {

// Written by hand, so nothing ties it to the options registered in parseRenderOptions. A new
// option, a changed limit (such as 64 for --samples) or a changed default in OutlineLook has to be
// repeated here.
const char* const kUsage =
    "usage: inkline-render [options] [--] SCENE\n"
    "Renders a scene file (.ma), or a model file (OBJ, PLY, STL, glTF, FBX and the other\n"
    "formats the importer reads) in a default scene with a camera framing it, to PNG or\n"
    "OpenEXR pictures.\n"
    "\n"
    "  -o, --output PATH     picture file, .png or .exr; each run of '#' becomes the frame\n"
    "                        number, padded to its length (default: SCENE's name, with .####\n"
    "                        when -s or -e is given or the scene has several frames, and .png)\n"
    "  -c, --camera NAME     camera to render through (default: the first renderable camera)\n"
    "  -x, --width N         image width in pixels (default: the scene's resolution)\n"
    "  -y, --height N        image height in pixels\n"
    "  -s, --start F         first frame (default: the scene's render settings; a model file\n"
    "                        renders frame 1 alone)\n"
    "  -e, --end F           last frame\n"
    "  -b, --by F            frame step\n"
    "      --skip-existing   leave the frames whose files are there already and whole (a\n"
    "                        picture that decodes at the frame's size); render the others\n"
    "      --samples N       shading samples in every pixel, 1 to 64 (default: the scene's\n"
    "                        render quality settings)\n"
    "      --threads N       shading threads, 1 to 1024 (default: one per CPU this process may\n"
    "                        run on; the picture is the same with any number)\n"
    "      --bits 8|16       bits per channel of PNG pictures (default: 8)\n"
    "      --exr-type half|float\n"
    "                        colour and alpha channels of EXR pictures (default: half); the\n"
    "                        depth is written too, as a float Z channel\n"
    "      --strict          stop at any error in the scene instead of rendering what was read\n"
    "      --plugin PATH     plug-in module to load (default: inklineShader50 next to this\n"
    "                        command)\n"
    "      --no-plugin       render without the plug-in\n"
    "  -v, --verbose         the plug-in's verbose log on standard output, and all that reading\n"
    "                        left out\n"
    "      --log FILE        write the plug-in's whole log, verbose lines included, to FILE\n"
    "      --svg PATTERN     also write each frame's outlines as an SVG file; each run of '#'\n"
    "                        becomes the frame number (the scene file is not changed)\n"
    "      --svg-only        with --svg: write the SVG files and no pictures\n"
    "      --outline         outline every object no outline shader of the scene shades, over\n"
    "                        its own material (the scene file is not changed); a model file\n"
    "                        has this look already. The options below imply it:\n"
    "      --line-color COLOR   R,G,B from 0 to 1 or 0 to 255, #rrggbb, or a name such as\n"
    "                        black, white, grey, red (default: black)\n"
    "      --line-width PX   line width in pixels, the same at every depth (default: 2)\n"
    "      --crease-angle DEG\n"
    "                        draw inner edges whose faces turn by more than DEG degrees\n"
    "                        (default: 40; 0: only the edges marked hard)\n"
    "      --no-silhouettes  leave out the silhouettes\n"
    "      --no-boundaries   leave out the borders of open surfaces\n"
    "      --material-edges  draw the edges between two materials too\n"
    "      --lines-pass PATTERN\n"
    "                        also write each frame's lines alone on a transparent background,\n"
    "                        as PNG ('#' runs become the frame number). An EXR picture holds\n"
    "                        them always: R, G, B, A without the lines, lines.R/G/B/A\n"
    "                        (premultiplied) and composite.R/G/B/A\n"
    "  -h, --help            show this help\n"
    "      --version         show the version\n"
    "\n"
    "Options take their value as the next argument or joined: -x320, -ob.png, --width=320.\n"
    "A scene's failed commands are listed, each with its file and line, and the frames render\n"
    "from what was read. Standard output names each file written, one a line (with -v, after\n"
    "the plug-in's log); messages, the plug-in's log and progress go to standard error.\n"
    "Ctrl-C, SIGTERM and SIGHUP stop the render before the next file is put in place; a second\n"
    "one stops it at once. Either way no half-written file is left.\n"
    "\n"
    "Exit status:\n"
    "  0    every frame written\n"
    "  1    scene or render error\n"
    "  2    usage error (the command line)\n"
    "  3    an output cannot be written (folder missing or not writable, disk full)\n"
    "  130  interrupted (Ctrl-C, SIGTERM, SIGHUP); the frames written before it stay\n";

// Reads a whole number from 1 to most, and leaves value alone when it refuses the text. "12px"
// fails because strtol stops at the p. A number too large for a long comes back as the largest
// long, so the upper limit refuses it too. The cast to int keeps the number only while most fits
// an int, as it does for the callers here.
bool parseCount(const std::string& text, long most, int& value) {
    char* end = nullptr;
    const long parsed = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || parsed < 1 || parsed > most) return false;
    value = static_cast<int>(parsed);
    return true;
}

// An empty text means the option was not given: it succeeds and leaves value unset, so the caller
// can tell "no frame asked for" from frame 0. Negative and fractional frames such as "-2.5" are
// accepted.
bool parseFrame(const std::string& text, std::optional<double>& value) {
    if (text.empty()) return true;
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    // strtod reads "nan" and "inf" as numbers, and neither can be a frame.
    if (*end != '\0' || !std::isfinite(parsed)) return false;
    value = parsed;
    return true;
}

// The option a parse error names, from the library's "--name: ..." message.
std::string optionNamed(const std::string& message) {
    // Without ": " the message names no option, and the empty result makes usageProblem keep the
    // library's own words.
    const size_t colon = message.find(": ");
    return colon == std::string::npos ? std::string() : message.substr(0, colon);
}

// An option by both its names, as the help lists it: "-x/--width".
std::string bothNames(const CLI::App& app, const std::string& name) {
    const CLI::Option* option = app.get_option_no_throw(name);
    // A name the library does not know comes back as it was given, so a mistyped "--widht=" can
    // still be named in the message.
    if (!option) return name;
    std::string names;
    // The library keeps the names without their dashes. Each one is added with a slash after it,
    // and the last slash is cut off below: "-x/--width/" becomes "-x/--width".
    for (const std::string& shortName : option->get_snames()) names += "-" + shortName + "/";
    for (const std::string& longName : option->get_lnames()) names += "--" + longName + "/";
    return names.empty() ? name : names.substr(0, names.size() - 1);
}

// The library's words for what went wrong, put the way this command puts them.
std::string usageProblem(const CLI::App& app, const CLI::ParseError& error) {
    const std::string message = error.what();
    // This depends on the library's wording: only a mismatch whose message holds "missing" and
    // starts with an option's name is reworded. If the wording changes, the message is passed on
    // as it is.
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) && !optionNamed(message).empty() &&
        message.find("missing") != std::string::npos)
        return bothNames(app, optionNamed(message)) + " needs a value";
    return message;
}

// "; did you mean '--name'?" for an unknown long option close to one of ours; empty otherwise.
std::string optionSuggestion(const CLI::App& app, const std::string& given) {
    // Short options get no suggestion, since one letter is too little to tell which was meant.
    if (given.compare(0, 2, "--") != 0) return "";
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options())
        for (const std::string& name : option->get_lnames()) names.push_back("--" + name);
    // The value is cut off before comparing, so "--widht=320" is looked up as "--widht". Without
    // '=' find gives npos and the whole text is used.
    const std::string nearest = nearestName(given.substr(0, given.find('=')), names);
    return nearest.empty() ? "" : "; did you mean '" + nearest + "'?";
}

// Both limits are allowed values. The range test is written as a negated "inside", because every
// comparison with NaN is false: "nan" therefore fails, where a test for "outside" would let it
// pass. Infinity fails against the finite limits the callers pass.
bool parseNumber(const std::string& text, double lowest, double highest, double& value) {
    char* end = nullptr;
    const double parsed = std::strtod(text.c_str(), &end);
    if (text.empty() || *end != '\0' || !(parsed >= lowest && parsed <= highest)) return false;
    value = parsed;
    return true;
}

// The outline look the options ask for; any of them asks for an outline on every object.
// Gives the usage problem, or an empty text.
std::string readOutlineLook(const CLI::App& app, const std::string& lineColor,
                            const std::string& lineWidth, const std::string& creaseAngle,
                            bool noSilhouettes, bool noBoundaries, RenderOptions& options) {
    // Both references lead into options, so values are stored there as they are read, even when a
    // later check returns a problem.
    OutlineOptions& outline = options.outline;
    OutlineLook& look = outline.look;
    if (app.count("--line-color") && !parseLineColor(lineColor, look.color))
        return "--line-color needs R,G,B (0-1 or 0-255), #rrggbb or a colour name, not '" +
               lineColor + "'";
    // parseNumber accepts its lower limit, so a width of exactly 0 passes it and is refused by the
    // second test. The crease angle below needs no such test, because 0 has a meaning there.
    if (app.count("--line-width") &&
        (!parseNumber(lineWidth, 0.0, 1000.0, look.widthPixels) || !(look.widthPixels > 0.0)))
        return "--line-width needs a width in pixels above 0 and up to 1000, not '" + lineWidth +
               "'";
    if (app.count("--crease-angle") && !parseNumber(creaseAngle, 0.0, 180.0, look.creaseAngle))
        return "--crease-angle needs an angle in degrees from 0 to 180, not '" + creaseAngle + "'";
    // The command line has switches that leave edges out, while the look says which to draw, hence
    // the negation. Without the switches this stores true for both.
    look.silhouettes = !noSilhouettes;
    look.boundaries = !noBoundaries;
    // --material-edges is bound straight to the look, so counting it here is what makes it ask for
    // outlines as well. --lines-pass is not in the list: it writes a picture of whatever lines the
    // scene has, without adding any.
    for (const char* name : {"--line-color", "--line-width", "--crease-angle", "--no-silhouettes",
                             "--no-boundaries", "--material-edges"})
        if (app.count(name)) outline.everyObject = true;
    // The count tells an option given with an empty value from one not given at all, which the
    // empty text alone cannot.
    if (app.count("--lines-pass") && outline.linesPass.empty())
        return "--lines-pass needs a file pattern";
    if (!outline.linesPass.empty()) {
        // The extension decides, in any case: "lines.####.PNG" passes, while "lines.exr" and a
        // pattern with no extension are refused.
        if (pictureFormatOf(outline.linesPass) != PictureFormat::Png)
            return "the lines pass " + outline.linesPass + " is not a PNG (.png) file";
        if (options.svgOnly) return "--lines-pass writes pictures, which --svg-only leaves out";
    }
    // Has to come after the loop that sets everyObject, so that an implied outline is caught too:
    // --no-plugin with --line-width 3 is reported as --outline needing the plug-in.
    if (options.noPlugin && (outline.everyObject || !outline.linesPass.empty()))
        return std::string(outline.everyObject ? "--outline" : "--lines-pass") +
               " needs the plug-in, which --no-plugin leaves out";
    return "";
}

}  // namespace

// argv must not include the program's own name, since each argument from index 0 on is parsed and
// the name would be taken for a scene. Unless the action is changed to help, version or usage
// error, the result is returned as it was constructed and the options are complete.
CommandLine parseRenderOptions(int argc, const char* const* argv, RenderOptions& options) {
    // The library parses; the help text is our own, laid out for a terminal.
    CLI::App app("", "inkline-render");
    app.set_version_flag("--version", std::string("inkline-render ") + INKLINE_VERSION);
    // Unknown options are collected and reported here, each by its name; every argument that
    // is no option is a scene, so that more than one is reported as such.
    app.allow_extras();
    // An option given twice takes its last value, as a command line built from a script's
    // defaults and a user's additions expects.
    app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);

    // A list, though one scene is wanted, so that the message about a second one can quote both.
    std::vector<std::string> scenes;
    // Kept as text until the checks below, where an empty text stands for an option that was not
    // given and leaves the default in options alone.
    std::string width, height, start, end, by, bits, exrType, samples, threads;
    app.add_option("scene", scenes);
    app.add_option("-o,--output", options.output);
    app.add_option("-c,--camera", options.camera);
    app.add_option("-x,--width", width);
    app.add_option("-y,--height", height);
    app.add_option("-s,--start", start);
    app.add_option("-e,--end", end);
    app.add_option("-b,--by", by);
    app.add_flag("--skip-existing", options.skipExisting);
    app.add_option("--bits", bits);
    app.add_option("--exr-type", exrType);
    app.add_option("--samples", samples);
    app.add_option("--threads", threads);
    app.add_flag("--strict", options.strict);
    app.add_option("--plugin", options.plugin);
    app.add_flag("--no-plugin", options.noPlugin);
    app.add_flag("-v,--verbose", options.verbose);
    app.add_option("--svg", options.svg);
    app.add_flag("--svg-only", options.svgOnly);
    app.add_option("--log", options.log);
    std::string lineColor, lineWidth, creaseAngle;
    bool noSilhouettes = false, noBoundaries = false;
    // --outline, --material-edges and --lines-pass write straight into the options. The other look
    // options stay in local variables until readOutlineLook has checked or inverted them.
    OutlineOptions& outline = options.outline;
    app.add_flag("--outline", outline.everyObject);
    app.add_option("--line-color", lineColor);
    app.add_option("--line-width", lineWidth);
    app.add_option("--crease-angle", creaseAngle);
    app.add_flag("--no-silhouettes", noSilhouettes);
    app.add_flag("--no-boundaries", noBoundaries);
    app.add_flag("--material-edges", outline.look.materialEdges);
    app.add_option("--lines-pass", outline.linesPass);

    CommandLine result;
    // Sets the shared result and returns a copy of it, so a check can report its problem and leave
    // in one statement. The text has no line end, unlike the help and version texts.
    auto usage = [&result](const std::string& problem) {
        result.action = CommandLine::Action::UsageError;
        result.text = problem;
        return result;
    };
    // The library would take the next argument as the value of "--output=".
    for (int i = 0; i < argc && std::string(argv[i]) != "--"; ++i) {
        const std::string arg = argv[i];
        // The length test lets a bare "--=" through to the parser. "--output=" is reported as
        // "-o/--output needs a value". The loop stops at "--", after which arguments are scene
        // names and may end in '='.
        if (arg.size() > 3 && arg.compare(0, 2, "--") == 0 && arg.back() == '=')
            return usage(bothNames(app, arg.substr(0, arg.size() - 1)) + " needs a value");
    }
    // The library reports help and version by throwing, with types derived from ParseError. Their
    // handlers must stay ahead of the ParseError one, or -h would be answered as a usage error.
    try {
        // The library takes the arguments last first.
        std::vector<std::string> arguments(argv, argv + argc);
        std::reverse(arguments.begin(), arguments.end());
        app.parse(arguments);
    } catch (const CLI::CallForHelp&) {
        result.action = CommandLine::Action::ShowHelp;
        result.text = kUsage;
        return result;
    } catch (const CLI::CallForVersion& version) {
        result.action = CommandLine::Action::ShowVersion;
        result.text = std::string(version.what()) + "\n";
        return result;
    } catch (const CLI::ParseError& error) {
        return usage(usageProblem(app, error));
    }
    // Checked before the scenes are counted. In "--widht 320 shot.ma" the unknown option takes no
    // value, so 320 becomes a scene; looking at the scenes first would complain of two scenes and
    // hide the typing mistake. A lone "-" is not treated as an option.
    for (const std::string& extra : app.remaining())
        if (extra.size() > 1 && extra[0] == '-' && extra != "--")
            return usage("unknown option '" + extra + "'" + optionSuggestion(app, extra));
    if (scenes.empty()) return usage("no scene given");
    if (scenes.size() > 1)
        return usage("more than one scene given ('" + scenes[0] + "' and '" + scenes[1] + "')");
    options.scene = scenes[0];

    // Values are checked here rather than by the library, so each message says what is wanted.
    if (!width.empty() && !parseCount(width, 65535, options.width))
        return usage("-x/--width needs a whole number of pixels from 1 to 65535, not '" + width +
                     "'");
    if (!height.empty() && !parseCount(height, 65535, options.height))
        return usage("-y/--height needs a whole number of pixels from 1 to 65535, not '" + height +
                     "'");
    // The text goes in even when empty, because parseFrame itself takes that as not given; the
    // counts above need their own empty test, since parseCount refuses an empty text.
    if (!parseFrame(start, options.start))
        return usage("-s/--start needs a frame number, not '" + start + "'");
    if (!parseFrame(end, options.end))
        return usage("-e/--end needs a frame number, not '" + end + "'");
    if (!parseFrame(by, options.by)) return usage("-b/--by needs a frame step, not '" + by + "'");
    if (!bits.empty() && bits != "8" && bits != "16") return usage("--bits must be 8 or 16");
    // Depends on the check above: only "16" gives 2 bytes, and both "8" and no option at all give
    // 1.
    options.bytesPerChannel = bits == "16" ? 2 : 1;
    if (!exrType.empty() && exrType != "half" && exrType != "float")
        return usage("--exr-type must be half or float");
    // False for "half" and also when the option is missing, which makes half the default.
    options.exrFloat = exrType == "float";
    if (!samples.empty() && !parseCount(samples, 64, options.shadingSamples))
        return usage("--samples needs a whole number from 1 to 64, not '" + samples + "'");
    if (!threads.empty() && !parseCount(threads, 1024, options.threads))
        return usage("--threads needs a whole number from 1 to 1024, not '" + threads + "'");

    // Called after the parse and before the checks on --svg, so with --svg-only and --lines-pass
    // together the clash between those two is reported, whether or not --svg was given.
    const std::string lookProblem = readOutlineLook(app, lineColor, lineWidth, creaseAngle,
                                                    noSilhouettes, noBoundaries, options);
    if (!lookProblem.empty()) return usage(lookProblem);

    // These texts have no format to check, so the count is needed to refuse an empty value such as
    // -o "" instead of quietly using the default.
    if (app.count("--output") && options.output.empty()) return usage("-o/--output needs a path");
    if (app.count("--camera") && options.camera.empty()) return usage("-c/--camera needs a name");
    if (app.count("--plugin") && options.plugin.empty()) return usage("--plugin needs a path");
    if (app.count("--svg") && options.svg.empty()) return usage("--svg needs a file pattern");
    // Compared in lower case, so "shot.####.SVG" is accepted.
    if (!options.svg.empty() && lowerCaseExtension(options.svg) != ".svg")
        return usage("the SVG output " + options.svg + " is not an SVG (.svg) file");
    if (app.count("--log") && options.log.empty()) return usage("--log needs a path");
    if (options.noPlugin && !options.plugin.empty())
        return usage("--plugin and --no-plugin contradict");
    // --svg-only turns the pictures off, so without an SVG pattern the run would have nothing to
    // write.
    if (options.svgOnly && options.svg.empty()) return usage("--svg-only needs --svg PATTERN");
    if (options.noPlugin && !options.svg.empty())
        return usage("--svg needs the plug-in, which --no-plugin leaves out");
    // Only a step given on the command line is checked here. Zero would never move on to the next
    // frame and a negative step would move away from the end, so "-b 0" and "-b -1" are both
    // refused, while "-b 0.5" passes.
    if (options.by && !(*options.by > 0.0)) return usage("the frame step (-b) must be positive");
    // Compared only when both are given, since the scene's own range is not known at this point.
    // Equal frames pass: "-s 5 -e 5" asks for frame 5 alone.
    if (options.start && options.end && *options.end < *options.start)
        return usage("the end frame (-e) comes before the start frame (-s)");
    return result;
}

}  // namespace inkline
