// What the window draws, read back from its screenshot under a virtual X server: the sky above,
// the sea below, and a large raft drawn in few instanced batches over the sea.
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <string>

#include "tests/e2e/GameRuns.h"

using namespace e2e;

namespace {

enum class Look { Sky, Sea, Wood };

bool Shows(Look look, const unsigned char* p) {
    int r = p[0], g = p[1], b = p[2];
    switch (look) {
        case Look::Sky: return b > r + 40 && b > 150;   // a clear blue, brighter than the sea
        case Look::Sea: return b > r + 20 && b < 200;   // a deep blue-green
        case Look::Wood: return r > b + 30 && r >= g;   // brown planks
    }
    return false;
}

struct Picture {
    int width = 0, height = 0;
    unsigned char* pixels = nullptr;
    ~Picture() { stbi_image_free(pixels); }
    // The share of the band of rows [top, bottom) that shows the look, between columns [left,
    // right) (the whole width unless given).
    double Share(Look look, int top, int bottom, int left = 0, int right = -1) const {
        if (right < 0) right = width;
        long long hits = 0, all = 0;
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x, ++all) hits += Shows(look, pixels + 3 * (size_t(y) * width + x));
        return all ? double(hits) / double(all) : 0;
    }
};

class WindowPicture : public ::testing::Test {
protected:
    void SetUp() override {
        if (!OnPath("xvfb-run")) GTEST_SKIP() << "xvfb-run is not on PATH: install the xvfb package to run the window test";
    }

    // Opens the window on `args` for a few frames and loads what it showed.
    void Take(const std::string& args, Picture& picture) {
        std::filesystem::path png = dir / "shot.png";
        Result r = RunCommand(WindowedGameCommand() + " " + args + " --frames 5 --screenshot " + png.string() +
                              " --data-dir " + (dir / "data").string());
        ASSERT_EQ(r.status, 0) << r.output;
        int channels = 0;
        picture.pixels = stbi_load(png.c_str(), &picture.width, &picture.height, &channels, 3);
        ASSERT_NE(picture.pixels, nullptr) << r.output;
        ASSERT_EQ(picture.width, 1280);
        ASSERT_EQ(picture.height, 720);
    }
    TempFolder dir{"picture"};
};

}  // namespace

// The sky is drawn after the world, only where nothing else is: it must still fill the open sky
// and must not cover the sea.
TEST_F(WindowPicture, TheSkyFillsTheTopAndTheSeaTheBottomAsFarAsTheHorizon) {
    Picture picture;
    Take("--scene Ocean", picture);
    if (HasFatalFailure()) return;
    // The HUD's corners (menu, coins and shells, the developer bar) stand in the sky band.
    EXPECT_GT(picture.Share(Look::Sky, 80, 240, 320, 960), 0.95);
    // From just below the horizon, where only the coarse far grid is, to the raft's edge.
    EXPECT_GT(picture.Share(Look::Sea, 380, 400), 0.9);
    EXPECT_GT(picture.Share(Look::Sea, 400, 600), 0.9);
}

// Every foundation shares one mesh, so the raft is a single instanced draw: a fault in the
// instance data loses the whole raft, not one block.
TEST_F(WindowPicture, ALargeRaftCoversTheSeaInFrontOfThePlayer) {
    Picture picture;
    Take("--dev --raft-blocks 500 --scene Ocean", picture);
    if (HasFatalFailure()) return;
    EXPECT_GT(picture.Share(Look::Sky, 80, 240, 320, 960), 0.95);
    // Waves wash over the planks here and there; the planks still show over most of the deck.
    EXPECT_GT(picture.Share(Look::Wood, 430, 620), 0.4);
}
