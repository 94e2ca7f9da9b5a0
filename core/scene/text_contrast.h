#pragma once

#include "core/raster/pixel16.h"
#include "core/scene/preview_renderer.h"
#include "core/theme/theme_check.h"

#include <string>
#include <vector>

namespace vnk::scene {

// How readable the theme's texts are on the screen players see, by the
// contrast ratio of the web's accessibility guidelines (1:1 to 21:1; large
// text wants 3:1 at least).

// The colour as the screen shows it, as relative luminance (0 black, 1 white).
double relativeLuminance(raster::Pixel16 color);
// The ratio of the lighter to the darker, each with the guidelines' 0.05 of flare.
double contrastRatio(double luminanceA, double luminanceB);
// "1.4": cut, not rounded, to tenths, so a figure shown never reaches 3 while under it.
std::string ratioText(double ratio);

inline constexpr double kReadableContrast = 3.0;

// Warnings for a font colour under 3:1 against what lies under the texts
// (the panels' labels and figures over the game window, the lines over the
// field on their band), measured where it is lowest, and, when the shadow is
// drawn, for the font colour under 3:1 against its shadow.
std::vector<theme::Finding> checkTextContrast(const theme::ThemeSettings& settings, const LayerPictures& pictures);
// The same with the pictures the settings name read from the theme's folder;
// nothing when one of them cannot be read (the checker says why).
std::vector<theme::Finding> checkTextContrast(const theme::ThemeSettings& settings, const std::string& folder);

}  // namespace vnk::scene
