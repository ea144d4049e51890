/*
 * Turns the program's argument list into a TCommandLine and supplies the usage and version texts.
 * ParseCommandLine walks the arguments once and stops at the first bad one, filling error and
 * returning false. It splits "--name=value" forms itself and takes the next argument only for
 * options that need a value. FindInfoOption is a looser scan for programs that only want to know
 * whether to print help or the version.
 */
#include "app/CommandLine.h"

#include "ui/CreditsState.h"

namespace {

// Compares value exactly, case included, with the name of each of the three choices; out is left
// untouched when none matches.
bool ParseRenderer(const std::string& value, TRendererChoice& out) {
    for (const TRendererChoice choice : {TRendererChoice::Auto, TRendererChoice::Gpu, TRendererChoice::Memory}) {
        if (value == RendererChoiceName(choice)) {
            out = choice;
            return true;
        }
    }
    return false;
}

} // namespace

// Both "--option value" and "--option=value" are taken, as most programs on the PATH do.
bool ParseCommandLine(const std::vector<std::string>& arguments, TCommandLine& out, std::string& error) {
    // Resets out first, so fields set by an earlier call never carry over into this result.
    out = TCommandLine{};
    for (size_t i = 0; i < arguments.size(); ++i) {
        std::string name = arguments[i];
        std::string value;
        bool hasValue = false;
        const size_t equals = name.find('=');
        // Only arguments starting with "--" are split, at the first '=': "--renderer=gpu" gives
        // name "--renderer" and value "gpu", while "-h=x" stays whole and ends as an unknown
        // option.
        if (name.rfind("--", 0) == 0 && equals != std::string::npos) {
            value = name.substr(equals + 1);
            name.resize(equals);
            hasValue = true;
        }
        // Without an attached value, this consumes the next argument by advancing i, even when
        // that argument itself starts with "--".
        const auto takeValue = [&]() {
            if (hasValue) return true;
            if (i + 1 >= arguments.size()) {
                error = "option " + name + " needs a value";
                return false;
            }
            value = arguments[++i];
            return true;
        };
        // "--help=x" carries a value, so it falls through to the unknown-option branch.
        if ((name == "--help" || name == "-h") && !hasValue) {
            out.help = true;
        } else if (name == "--version" && !hasValue) {
            out.version = true;
        } else if (name == "--renderer") {
            if (!takeValue()) return false;
            if (!ParseRenderer(value, out.renderer)) {
                error = "unknown renderer '" + value + "' (auto, gpu or memory)";
                return false;
            }
        } else if (name == "--frametimes") {
            if (!takeValue()) return false;
            // Catches "--frametimes=" and "--frametimes """, which supply a value that is empty.
            if (value.empty()) {
                error = "option --frametimes needs a file name";
                return false;
            }
            out.frameTimesPath = value;
        } else {
            // The message quotes the whole original argument, including any "=value" part.
            error = "unknown option '" + arguments[i] + "'";
            return false;
        }
    }
    return true;
}

std::string CommandLineUsage(const std::string& program) {
    return "usage: " + program + " [OPTION]...\n"
           "Orvanta 3, a vertically scrolling space shooter.\n"
           "\n"
           "  --renderer auto|gpu|memory  how the window draws: gpu is the graphics card's renderer,\n"
           "                              memory our own drawing on the processor's cores; auto\n"
           "                              (the default) takes memory when the renderer has no\n"
           "                              graphics card behind it\n"
           "  --frametimes FILE           writes a frame-time report to FILE every 10 seconds and\n"
           "                              at exit\n"
           "  --version                   prints the version and exits\n"
           "  -h, --help                  prints this help and exits\n";
}

// The first option decides: "--help --bogus" helps, as the window program's parser would
// not, but a program that only takes files has nothing else to do with it.
TInfoOption FindInfoOption(const std::vector<std::string>& arguments) {
    for (const std::string& argument : arguments) {
        if (argument == "--help" || argument == "-h") return TInfoOption::Help;
        if (argument == "--version") return TInfoOption::Version;
        // Plain words and a lone "-" are skipped. For example, ["file", "-", "--version"] gives
        // Version, but ["-x", "--help"] gives Unknown.
        if (argument.size() > 1 && argument[0] == '-') return TInfoOption::Unknown;
    }
    return TInfoOption::None;
}

std::string VersionText() {
    return std::string("Orvanta 3, ") + CREDITS_VERSION + "\n";
}
