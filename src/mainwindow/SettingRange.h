#pragma once

#include <optional>

// The range of a control that a saved setting feeds: a saved value outside it is held to it, and
// one that is not a number gives the setting's default (none for a size not chosen yet).
struct SettingRange {
    double minimum;
    double maximum;
    std::optional<double> fallback;

    std::optional<double> clamped(double value) const;
};

// The main window's photo and preview heights (their size sliders) and schedule text sizes.
inline constexpr SettingRange galleryPhotoHeightRange{120, 400, 200};
inline constexpr SettingRange albumPhotoHeightRange{50, 400, 200};
inline constexpr SettingRange previewHeightRange{100, 400, 200};
inline constexpr SettingRange fontSizeRange{6, 24, std::nullopt};
