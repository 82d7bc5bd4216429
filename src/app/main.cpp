#include <cstdio>
#include <string>
#include <vector>

#include "app/command_line.hpp"
#include "engine/data_folder.hpp"
#include "engine/log.hpp"
#include "engine/preferences.hpp"
#include "engine/resources.hpp"
#include "gloamreach/build_settings.hpp"

using gloam::engine::Log;

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    const auto parsed = gloam::app::parseCommandLine(args);
    if (!parsed.line) {
        std::fprintf(stderr, "gloamreach: %s\n%s", parsed.error.c_str(),
                     gloam::app::usage().c_str());
        return 2;
    }
    const auto& line = *parsed.line;
    if (line.help) {
        std::fputs(gloam::app::usage().c_str(), stdout);
        return 0;
    }
    if (line.version) {
        std::printf("gloamreach %s\n", gloam::build::kVersion);
        return 0;
    }

    const auto dataFolder = gloam::engine::resolveDataFolder(line.dataDir);
    const bool writable = gloam::engine::ensureWritableFolder(dataFolder);
    if (writable) Log::openFile(dataFolder);
    if (line.assets) gloam::engine::Resources::setRoot(*line.assets);
    Log::info(std::string("gloamreach ") + gloam::build::kVersion + ", assets " +
              gloam::engine::Resources::root().string() + ", data " + dataFolder.string());
    if (writable) {
        gloam::engine::Preferences::install(gloam::engine::Preferences::openInFolder(dataFolder));
    } else {
        Log::error("the data folder " + dataFolder.string() +
                   " cannot be written; this run keeps its progress in memory only");
    }
    return 0;
}
