// The picture size reader on arbitrary file contents, read as a WebP, a PNG and an SVG: a size
// it gives is positive in both directions.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/sprite.hpp"
#include "fuzz_support.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace gloam;
    fuzz::quietSetup();
    // The files of one input live in a folder of the process's own, gone once it is read.
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("gloam-fuzz-picture-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    for (const char* extension : {".webp", ".png", ".svg"}) {
        const auto file = folder / (std::string("picture") + extension);
        {
            std::ofstream out(file, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        }
        int width = -1, height = -1;
        if (engine::readPictureSize(file, width, height))
            fuzz::check(width > 0 && height > 0, "a size that is read is positive");
    }
    std::filesystem::remove_all(folder);
    return 0;
}
