// The shipped pictures look like the renders they were encoded from: lossy WebP may move a
// cell's colour a little, never enough to be seen. The renders' cell means are test data
// written by assets-src/art/render.sh (tests/fixtures/pictures/<resource path>.png).
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources.hpp"
#include "test_support.hpp"

namespace gloam::engine {
namespace {

constexpr int kCell = 24;

struct Cells {
    int columns = 0, rows = 0;
    std::vector<std::array<double, 4>> means;  // colour weighted by alpha, then alpha
};

SDL_Surface* loadRgba(const std::filesystem::path& file) {
    SDL_Surface* loaded = IMG_Load(file.string().c_str());
    if (!loaded) return nullptr;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    return rgba;
}

// The same means as the render script's: 24-pixel cells, the last ones take what is left.
Cells cellsOf(const SDL_Surface& s) {
    Cells c;
    c.columns = (s.w + kCell - 1) / kCell;
    c.rows = (s.h + kCell - 1) / kCell;
    c.means.assign(static_cast<std::size_t>(c.columns * c.rows), {});
    std::vector<int> count(c.means.size());
    const auto* pixels = static_cast<const std::uint8_t*>(s.pixels);
    for (int y = 0; y < s.h; ++y) {
        for (int x = 0; x < s.w; ++x) {
            const std::uint8_t* p = pixels + y * s.pitch + x * 4;
            const auto i = static_cast<std::size_t>((y / kCell) * c.columns + x / kCell);
            const double a = p[3];
            for (int k = 0; k < 3; ++k)
                c.means[i][static_cast<std::size_t>(k)] += p[k] * a / 255;
            c.means[i][3] += a;
            ++count[i];
        }
    }
    for (std::size_t i = 0; i < c.means.size(); ++i)
        for (double& v : c.means[i])
            v /= count[i];
    return c;
}

Cells referenceOf(const SDL_Surface& s) {
    Cells c;
    c.columns = s.w;
    c.rows = s.h;
    const auto* pixels = static_cast<const std::uint8_t*>(s.pixels);
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const std::uint8_t* p = pixels + y * s.pitch + x * 4;
            c.means.push_back({double(p[0]), double(p[1]), double(p[2]), double(p[3])});
        }
    return c;
}

class PictureFidelity : public test::GameTest {
  protected:
    void SetUp() override {
        test::GameTest::SetUp();
        Resources::setRoot(test::sourceAssetsFolder());
        IMG_Init(IMG_INIT_PNG | IMG_INIT_WEBP);
    }
    void TearDown() override {
        IMG_Quit();
        test::GameTest::TearDown();
    }
};

// Per picture, over its 24-pixel cells (the channel that moved most in each): the mean
// difference at most 1.2 and the worst cell at most 8 of 255. The shipped pictures measure
// at most 0.84 and 4.5 (the palette reduction of the lossless ones included); quality 10
// gives 1.7, another drawing 47 and 135, lost alpha far more. Cell means see colour, place
// and alpha, not fine blur: that was checked by eye.
TEST_F(PictureFidelity, EveryShippedPictureLooksLikeItsRender) {
    constexpr double kMeanTolerance = 1.2;
    constexpr double kWorstTolerance = 8;
    const auto references = test::fixturesFolder() / "pictures";
    int pictures = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(references)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".png") continue;
        const std::string resource =
            std::filesystem::relative(entry.path(), references).replace_extension().string();
        SCOPED_TRACE(resource);
        const auto file = Resources::find(resource, ResourceKind::Picture);
        ASSERT_TRUE(file.has_value()) << "a picture with test data is shipped";
        SDL_Surface* shipped = loadRgba(*file);
        SDL_Surface* reference = loadRgba(entry.path());
        ASSERT_NE(shipped, nullptr) << IMG_GetError();
        ASSERT_NE(reference, nullptr) << IMG_GetError();
        const Cells got = cellsOf(*shipped);
        const Cells want = referenceOf(*reference);
        SDL_FreeSurface(shipped);
        SDL_FreeSurface(reference);
        ASSERT_EQ(got.columns, want.columns);
        ASSERT_EQ(got.rows, want.rows);
        double total = 0, worst = 0;
        for (std::size_t i = 0; i < got.means.size(); ++i) {
            double d = 0;
            for (std::size_t k = 0; k < 4; ++k)
                d = std::max(d, std::abs(got.means[i][k] - want.means[i][k]));
            total += d;
            worst = std::max(worst, d);
        }
        const double mean = total / static_cast<double>(got.means.size());
        EXPECT_LE(mean, kMeanTolerance);
        EXPECT_LE(worst, kWorstTolerance);
        ++pictures;
    }
    EXPECT_GT(pictures, 0);
}

// Every WebP picture that ships has its render's cells beside the tests, so none escapes.
TEST_F(PictureFidelity, EveryWebpPictureHasItsRendersCells) {
    const auto assets = test::sourceAssetsFolder();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assets)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".webp") continue;
        auto relative = std::filesystem::relative(entry.path(), assets).replace_extension(".png");
        EXPECT_TRUE(
            std::filesystem::is_regular_file(test::fixturesFolder() / "pictures" / relative))
            << relative;
    }
}

}  // namespace
}  // namespace gloam::engine
