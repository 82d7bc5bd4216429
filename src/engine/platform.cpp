/*
 * Keeps the one installed set of platform services, created headless on first use. The slot is
 * never empty, since installing null puts a fresh headless set in.
 */
#include "engine/platform.hpp"

#include "engine/log.hpp"

namespace gloam::engine {
namespace {

std::unique_ptr<PlatformServices>& installed() {
    static std::unique_ptr<PlatformServices> services = std::make_unique<HeadlessPlatform>();
    return services;
}

}  // namespace

void HeadlessPlatform::openUrl(const std::string& address) {
    Log::info("open address (not opened without a window): " + address);
    urls_.push_back(address);
}

PlatformServices& Platform::services() {
    return *installed();
}

std::unique_ptr<PlatformServices> Platform::install(std::unique_ptr<PlatformServices> services) {
    if (!services) services = std::make_unique<HeadlessPlatform>();
    // The parameter now holds the former services and hands their ownership to the caller.
    std::swap(services, installed());
    return services;
}

}  // namespace gloam::engine
