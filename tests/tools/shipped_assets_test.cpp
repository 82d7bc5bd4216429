#include <gtest/gtest.h>

#include <sstream>

#include "lint/lint.hpp"
#include "test_support.hpp"

namespace gloam::lint {
namespace {

// A broken story or language file, or a picture, font or sound the screens use and the assets
// lack, cannot land.
TEST(ShippedAssets, PassTheStoryLint) {
    Options options;
    options.assets = test::sourceAssetsFolder();
    options.languages = {"English", "French", "Bulgarian"};
    options.explore = 300;
    options.screenResources = true;
    std::ostringstream summary;
    const Report report = lintAssets(options, summary);
    std::ostringstream findings;
    report.print(findings);
    EXPECT_EQ(report.errors(), 0) << findings.str();
    EXPECT_FALSE(report.mentions("shows a straight quote")) << findings.str();
}

}  // namespace
}  // namespace gloam::lint
