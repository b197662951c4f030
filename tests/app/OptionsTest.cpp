/*
 * Checks how the command line becomes options: the defaults, the accepted values, the refusals
 * with their messages, and the help text. The parsing tests go through parse, which builds an
 * argument array in the form main receives and returns the options together with the error text;
 * the help test reads usageText directly. Both loops over the scenes take them from scenes::kAll,
 * so they follow that list.
 */
#include "app/Options.h"
#include "game/scenes/GameScenes.h"
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace mk {
namespace {

struct Parsed {
    std::optional<Options> options;
    std::string error;
};

Parsed parse(std::vector<std::string> args) {
    args.insert(args.begin(), "murkhold");
    std::vector<char*> argv;
    // The pointers are taken only once the program name is in place, as inserting moves the
    // strings, and they hold only until this function returns.
    for (std::string& a : args)
        argv.push_back(a.data());
    Parsed result;
    result.options = parseOptions(int(argv.size()), argv.data(), scenes::kAll, result.error);
    return result;
}

TEST(OptionsTest, NoArgumentsStartTheMainMenuAndPlayUntilClosed) {
    const Parsed p = parse({});
    ASSERT_TRUE(p.options);
    EXPECT_EQ(p.options->scene, scenes::kMainMenu);
    EXPECT_EQ(p.options->frames, 0);
    EXPECT_TRUE(p.options->screenshot.empty());
    EXPECT_FALSE(p.options->help);
}

TEST(OptionsTest, EveryGameSceneCanBeStartedWithFramesAndAScreenshot) {
    for (int scene : scenes::kAll) {
        const Parsed p =
            parse({"--scene", std::to_string(scene), "--frames", "90", "--screenshot", "out.png"});
        ASSERT_TRUE(p.options) << p.error;
        EXPECT_EQ(p.options->scene, scene);
        EXPECT_EQ(p.options->frames, 90);
        EXPECT_EQ(p.options->screenshot, "out.png");
    }
    EXPECT_TRUE(parse({"-h"}).options->help);
    EXPECT_TRUE(parse({"--help"}).options->help);
}

TEST(OptionsTest, BadArgumentsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason; // a part of the message
    };
    // A negative number is refused as not being a whole number, while 7 and 2 are well formed but
    // not in the list. The first message spells out the whole list, so a new scene changes it.
    const Case cases[] = {
        {{"--scene", "7"}, "there is no scene 7 (the scenes are 0, 1, 100)"},
        {{"--scene", "2"}, "no scene 2"},
        {{"--scene", "-1"}, "whole number"},
        {{"--scene", "one"}, "whole number"},
        {{"--frames", "1.5"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--frames"}, "--frames needs a value"},
        {{"--scene", "1", "--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", ""}, "--screenshot needs a file name"},
        {{"--fullscreen"}, "unknown option \"--fullscreen\""},
    };
    for (const Case& c : cases) {
        const Parsed p = parse(c.args);
        EXPECT_FALSE(p.options) << c.args.front();
        EXPECT_NE(p.error.find(c.reason), std::string::npos) << "message: " << p.error;
    }
}

TEST(OptionsTest, TheHelpNamesEverySceneAndWhatTheDefaultsDo) {
    const std::string help = usageText();
    // The spaces on both sides keep scene 1 from being found inside 100.
    for (int scene : scenes::kAll)
        EXPECT_NE(help.find(" " + std::to_string(scene) + " "), std::string::npos) << "scene " << scene;
    // The screenshot is written as the file's name asks, and no frame count means no end.
    EXPECT_NE(help.find("PNG when its name ends in .png, else BMP"), std::string::npos);
    EXPECT_NE(help.find("0, the default, plays until the window is closed"), std::string::npos);
}

} // namespace
} // namespace mk
