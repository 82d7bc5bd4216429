// Tests of the SDL backend run on an assets folder of their own: the real fonts and sounds
// beside a few small generated pictures (the separator of the rich text among them).
#pragma once

#include <filesystem>

#include "engine/geometry.hpp"
#include "test_support.hpp"

namespace gloam::test {

class SdlTest : public GameTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    // Writes a PNG of one colour at a resource path (".png" is added) under the assets root.
    void writePicture(const std::string& resourcePath, int width, int height, std::uint32_t rgba);
    const std::filesystem::path& assets() const { return assets_.path(); }

  private:
    TempFolder assets_;
};

}  // namespace gloam::test
