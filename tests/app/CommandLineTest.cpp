// The window program's options.
#include "app/CommandLine.h"

#include <gtest/gtest.h>

namespace {

// Each case parses into a fresh TCommandLine, so the first case also fixes the defaults: renderer
// Auto, an empty frame-times path, and help and version both false.
TEST(CommandLine, ReadsEveryOptionInBothSpellings) {
    struct TCase {
        std::vector<std::string> arguments;
        TRendererChoice renderer;
        std::string frameTimes;
        bool help, version;
    };
    // Both spellings appear, "--name value" and "--name=value". A repeated option keeps its last
    // value. Only the first '=' splits, so "--frametimes=a=b.txt" gives the path "a=b.txt".
    const TCase cases[] = {
        {{}, TRendererChoice::Auto, "", false, false},
        {{"--renderer", "memory"}, TRendererChoice::Memory, "", false, false},
        {{"--renderer=gpu"}, TRendererChoice::Gpu, "", false, false},
        {{"--renderer", "gpu", "--renderer", "auto"}, TRendererChoice::Auto, "", false, false},
        {{"--frametimes", "out.txt"}, TRendererChoice::Auto, "out.txt", false, false},
        {{"--frametimes=a=b.txt", "--renderer", "memory"}, TRendererChoice::Memory, "a=b.txt", false, false},
        {{"-h"}, TRendererChoice::Auto, "", true, false},
        {{"--help", "--version"}, TRendererChoice::Auto, "", true, true},
    };
    for (const TCase& c : cases) {
        TCommandLine options;
        std::string error;
        // ASSERT stops at the first refused case and prints the parser's message with it.
        ASSERT_TRUE(ParseCommandLine(c.arguments, options, error)) << error;
        EXPECT_EQ(options.renderer, c.renderer);
        EXPECT_EQ(options.frameTimesPath, c.frameTimes);
        EXPECT_EQ(options.help, c.help);
        EXPECT_EQ(options.version, c.version);
    }
}

// Refused inputs include a missing or empty value, a renderer name the parser does not know or in
// another case, an unknown option, a bare file name, and a value given to a flag.
TEST(CommandLine, RefusesWhatItDoesNotKnow) {
    const std::vector<std::vector<std::string>> refused = {
        {"--renderer"},          {"--renderer", "vulkan"}, {"--renderer="},  {"--renderer", "GPU"},
        {"--frametimes"},        {"--frametimes="},        {"--fullscreen"}, {"game.lv"},
        {"--help=yes"},          {"-x"},
    };
    for (const auto& arguments : refused) {
        TCommandLine options;
        std::string error;
        EXPECT_FALSE(ParseCommandLine(arguments, options, error)) << arguments[0];
        // A refusal must also fill in a message, not only return false.
        EXPECT_FALSE(error.empty()) << arguments[0];
    }
}

// Only each option's usage text is looked for; the program name passed in is not checked.
TEST(CommandLine, UsageNamesEveryOption) {
    const std::string usage = CommandLineUsage("orvanta3");
    for (const char* option : {"--renderer auto|gpu|memory", "--frametimes FILE", "--version", "--help"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// The runner and the checker take only file names besides --help and --version.
TEST(CommandLine, ProgramsThatTakeFilesAnswerHelpAndVersionAndRefuseOtherOptions) {
    // Version wins over Help in either order. An unknown option before --help gives Unknown. "-"
    // and plain names count as files, not options.
    const struct {
        std::vector<std::string> arguments;
        TInfoOption expected;
    } cases[] = {
        {{}, TInfoOption::None},
        {{"script.txt"}, TInfoOption::None},
        {{"-"}, TInfoOption::None}, // a file name, as for most programs
        {{"--help"}, TInfoOption::Help},
        {{"-h"}, TInfoOption::Help},
        {{"script.txt", "--version"}, TInfoOption::Version},
        {{"--version", "--help"}, TInfoOption::Version},
        {{"--renderer"}, TInfoOption::Unknown},
        {{"-x", "--help"}, TInfoOption::Unknown},
        {{"--help=yes"}, TInfoOption::Unknown},
    };
    // The first argument labels a failure; an empty argument list gets an empty label.
    for (const auto& c : cases)
        EXPECT_EQ(FindInfoOption(c.arguments), c.expected) << (c.arguments.empty() ? "" : c.arguments[0]);
}

} // namespace
