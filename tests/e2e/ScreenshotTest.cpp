// The desktop window under a virtual X server: it opens, draws the ocean scene and saves what it
// showed as a PNG.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/e2e/GameRuns.h"

using namespace e2e;

TEST(Screenshot, TheWindowDrawsTheOceanSceneAndSavesItAsAPng) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not on PATH: install the xvfb package to run the window test";
    TempFolder dir("shot");
    auto shot = dir / "shot.png";

    Result r = RunCommand(WindowedGameCommand() + " --scene Ocean --screenshot " + shot.string() +
                          " --frames 30 --report-fps --data-dir " + dir.path().string());
    ASSERT_EQ(r.status, 0) << r.output;
    // It really ran in a window, not in the headless fallback.
    EXPECT_EQ(r.output.find("running headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("window: 30 frames"), std::string::npos) << r.output;

    ASSERT_TRUE(std::filesystem::exists(shot)) << "no screenshot at " << shot << "\n" << r.output;
    const std::string file = ReadFile(shot);
    PngHeader header = ParsePngHeader(file);
    ASSERT_TRUE(header.valid) << "not a PNG";
    EXPECT_EQ(header.width, 1280u);
    EXPECT_EQ(header.height, 720u);
    EXPECT_EQ(header.bitDepth, 8);
    EXPECT_EQ(header.colorType, 2);   // RGB
    // A frame of one colour compresses to a few kilobytes, a sky gradient to a few tens; sea,
    // raft and HUD together take far more.
    EXPECT_GT(file.size(), 120u * 1024u) << "the screenshot looks blank: " << file.size() << " bytes";
}

TEST(Screenshot, TheWindowPlaysSoundAndEndsAfterItsSeconds) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not on PATH: install the xvfb package to run the window test";
    TempFolder dir("sound");
    auto sound = dir / "sound.raw";
    // SDL's disk driver writes what the device would play to a file, at the device's pace.
    Result r = RunCommand("SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + sound.string() + " " + WindowedGameCommand() +
                          " --scene Ocean --seconds 2 --report-fps --data-dir " + (dir / "data").string());
    ASSERT_EQ(r.status, 0) << r.output;
    EXPECT_EQ(r.output.find("running headless"), std::string::npos) << r.output;
    EXPECT_NE(r.output.find("window: "), std::string::npos) << "the window did not end after its seconds\n" << r.output;
    EXPECT_NE(r.output.find("disk driver"), std::string::npos) << r.output;

    ASSERT_TRUE(std::filesystem::exists(sound)) << "no sound was written\n" << r.output;
    const std::string bytes = ReadFile(sound);
    std::vector<float> samples(bytes.size() / sizeof(float));
    std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    size_t heard = size_t(std::count_if(samples.begin(), samples.end(), [](float s) { return s != 0.0f; }));
    // Two seconds of stereo at 48 kHz; most of it should carry the sea's ambience.
    EXPECT_GT(samples.size(), 48000u) << "the device played less than half a second";
    EXPECT_GT(heard, samples.size() / 4) << "the window played silence: " << heard << " of " << samples.size();
}

TEST(Screenshot, MultisamplingFollowsTheRendererUnlessAskedFor) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not on PATH: install the xvfb package to run the window test";
    TempFolder dir("msaa");
    auto run = [&](const std::string& extra) {
        return RunCommand(WindowedGameCommand() + " --frames 3 " + extra + " --data-dir " + dir.path().string());
    };
    Result chosen = run("");
    ASSERT_EQ(chosen.status, 0) << chosen.output;
    size_t line = chosen.output.find("Window: OpenGL renderer ");
    ASSERT_NE(line, std::string::npos) << chosen.output;
    std::string renderer = chosen.output.substr(line, chosen.output.find('\n', line) - line);
    bool software = renderer.find("llvmpipe") != std::string::npos || renderer.find("softpipe") != std::string::npos ||
                    renderer.find("swrast") != std::string::npos;
    EXPECT_NE(renderer.find(software ? "no multisampling" : "4x multisampling"), std::string::npos) << renderer;

    struct Case {
        const char* option;
        const char* expected;
    };
    for (const Case& c : {Case{"--msaa 2", "2x multisampling"}, Case{"--msaa 0", "no multisampling"}}) {
        Result r = run(c.option);
        EXPECT_EQ(r.status, 0) << c.option << "\n" << r.output;
        EXPECT_NE(r.output.find(c.expected), std::string::npos) << c.option << "\n" << r.output;
    }
}

// Video settings changed in the window's settings panel apply at once and come back at the next
// start; F12 saves what the window shows into the data folder's "screenshots" and says so.
TEST(Screenshot, TheWindowSizeChosenInTheSettingsAppliesAtOnceAndComesBackAndF12SavesAPicture) {
    if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not on PATH: install the xvfb package to run the window test";
    TempFolder dir("settings");
    auto script = dir / "settings.txt";
    {
        std::ofstream out(script);
        // From 1280 x 720, three steps through the offered sizes reach 1024 x 576.
        out << "0.5 click \"Agree\"\n+0.5 click \"Settings\"\n+0.5 click \"Video\"\n"
               "+0.5 click \"Window: 1280 x 720\"\n+0.5 click \"Window: 1600 x 900\"\n"
               "+0.5 click \"Window: 1920 x 1080\"\n+0.5 press F12\n+1 quit\n";
    }
    auto data = dir / "data";
    const std::string window = WindowedGameCommand() + " --data-dir " + data.string() + " --scene MainMenu ";
    Result first = RunCommand(window + "--input-script " + script.string() + " --screenshot " + (dir / "first.png").string());
    ASSERT_EQ(first.status, 0) << first.output;
    PngHeader now = ReadPngHeader(dir / "first.png");
    ASSERT_TRUE(now.valid) << first.output;
    EXPECT_EQ(now.width, 1024u) << "the window did not take the new size at once";
    EXPECT_EQ(now.height, 576u);

    std::vector<std::filesystem::path> shots;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(data / "screenshots", error)) shots.push_back(entry.path());
    ASSERT_EQ(shots.size(), 1u) << "F12 saved no picture into the screenshots folder\n" << first.output;
    EXPECT_EQ(shots[0].extension(), ".png");
    PngHeader shot = ReadPngHeader(shots[0]);
    EXPECT_TRUE(shot.valid);
    EXPECT_EQ(shot.width, 1024u);
    EXPECT_NE(first.output.find("Screenshot saved: "), std::string::npos) << first.output;

    Result second = RunCommand(window + "--frames 3 --screenshot " + (dir / "second.png").string());
    ASSERT_EQ(second.status, 0) << second.output;
    PngHeader restored = ReadPngHeader(dir / "second.png");
    ASSERT_TRUE(restored.valid) << second.output;
    EXPECT_EQ(restored.width, 1024u) << "the window did not come back in the size it was left in";
    EXPECT_EQ(restored.height, 576u);
}
