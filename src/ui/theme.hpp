// The look every screen shares: colours, faces and the canvas's margins.
#pragma once

#include "engine/geometry.hpp"
#include "text/resource_table.hpp"

namespace gloam::theme {

using engine::Color;

inline constexpr Color kInk = Color::rgb(0x0D0F14);
inline constexpr Color kSurface = Color::rgb(0x171A22);
inline constexpr Color kRaised = Color::rgb(0x222735);
inline constexpr Color kBone = Color::rgb(0xE8E1D3);
inline constexpr Color kMuted = Color::rgb(0xA89F8E);
inline constexpr Color kLink = Color::rgb(0xD9C8A0);
inline constexpr Color kBlood = Color::rgb(0x8C1C13);
inline constexpr Color kBile = Color::rgb(0x7FA36B);
inline constexpr Color kBruise = Color::rgb(0x4B3A5A);
// The rules inside a dice card: the raised surface lightened by 8%.
inline constexpr Color kHairline = Color::rgb(0x343845);

inline constexpr const char* kSerif = text::res::kSerif;
inline constexpr const char* kSerifItalic = text::res::kSerifItalic;
inline constexpr const char* kDisplay = text::res::kDisplay;
inline constexpr const char* kDisplayRegular = text::res::kDisplayRegular;

inline constexpr float kCanvasWidth = 1080;
inline constexpr float kCanvasHeight = 1920;
inline constexpr float kMarginSide = 64;
inline constexpr float kMarginTop = 96;
inline constexpr float kMarginBottom = 48;
inline constexpr float kColumnWidth = kCanvasWidth - 2 * kMarginSide;

inline constexpr float kLabelSize = 34;  // labels and buttons, never the story size
inline constexpr float kSmallSize = 28;
inline constexpr float kLineSpacing = 1.35f;

}  // namespace gloam::theme
