/*
 * Keeps one lookup for the whole program; while it is empty, every slug gives an empty string.
 */
#include "story/interface_texts.hpp"

namespace gloam::story {
namespace {

TextLookup currentLookup = nullptr;

}  // namespace

void setTextLookup(TextLookup lookup) {
    currentLookup = lookup;
}

std::string interfaceText(const std::string& slugName) {
    return currentLookup ? currentLookup(slugName) : std::string();
}

}  // namespace gloam::story
