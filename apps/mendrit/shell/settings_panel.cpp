/*
 * Draws the theme's settings as labelled text lines at fixed places beside and below the preview.
 * Both regions are painted white first. Small tables pair each label and position with a pointer
 * to a member, either a name in ThemeNames or a 16-bit number in the file record. A single
 * line-drawing helper then serves every entry. The tables are built once and read the theme afresh
 * on every call.
 */
#include "apps/mendrit/shell/settings_panel.h"

#include "core/theme/theme.h"
#include "platform/gui/main_window.h"

#include <string>

namespace vnk::mendrit {

namespace {

// A line showing one of the theme's file names. The member pointer selects which string of
// ThemeNames is printed after the label.
struct NameLine {
    const char* label;
    int x;
    int y;
    const std::string theme::ThemeNames::*name;
};

// A line showing one 16-bit field of the theme file record, printed in decimal after the label.
struct NumberLine {
    const char* label;
    int x;
    int y;
    std::uint16_t theme::ThemeFileRecord::*value;
};

// Label and value go out as one string with no gap added, which is why every label ends in a
// space.
void drawLine(gui::MainWindow& window, int x, int y, const char* label, const std::string& value) {
    window.textOut(x, y, std::string(label) + value);
}

}  // namespace

void drawSettingsPanel(const theme::Theme& theme, gui::MainWindow* window) {
    if (!window) return;
    // A shorter line must leave nothing of a longer one drawn before it.
    window->fillWhite({325, 0, 315, 240});
    // The second strip spans y 240 to 310, which holds all the rows from 250 to 290 in both
    // columns. The first strip spans x 325 to 640 above y 240.
    window->fillWhite({5, 240, 635, 70});

    // Rows are 20 pixels apart. The gap at y 80 is left empty, and y 120 belongs to the
    // "Sounds..." heading drawn below.
    static const NameLine kNames[] = {
        {"Theme: ", 325, 0, &theme::ThemeNames::themeFile}, {"Background: ", 325, 20, &theme::ThemeNames::background},
        {"Blocks: ", 325, 40, &theme::ThemeNames::blocks},  {"Game Window: ", 325, 60, &theme::ThemeNames::gameWindow},
        {"Music: ", 325, 100, &theme::ThemeNames::music},
    };
    // Drawn 10 pixels further right than the other lines, under the "Sounds..." heading at y 120.
    static const NameLine kSounds[] = {
        {"Place Block: ", 335, 140, &theme::ThemeNames::placeBlockSound},
        {"1,2,3 Lines: ", 335, 160, &theme::ThemeNames::linesSound},
        {"Kludro (4 Lines): ", 335, 180, &theme::ThemeNames::fourLinesSound},
        {"Change Level: ", 335, 200, &theme::ThemeNames::changeLevelSound},
        {"Game Over: ", 335, 220, &theme::ThemeNames::gameOverSound},
    };
    static const NumberLine kTransparency = {"Window Transparency Level: ", 325, 250,
                                             &theme::ThemeFileRecord::windowTransparency};
    static const NumberLine kFontColours[] = {
        {"Font Color: ", 5, 250, &theme::ThemeFileRecord::fontColor},
        {"Font Shadow Color: ", 5, 270, &theme::ThemeFileRecord::fontShadowColor},
    };
    static const NumberLine kVolumes[] = {
        {"Music Volume: ", 325, 270, &theme::ThemeFileRecord::musicVolume},
        {"Sound Volume: ", 325, 290, &theme::ThemeFileRecord::soundVolume},
    };
    // Reads record() on every call, so each number is the one in the theme at the moment of
    // drawing.
    auto number = [&](const NumberLine& line) {
        drawLine(*window, line.x, line.y, line.label, std::to_string(theme.record().*line.value));
    };

    for (const NameLine& line : kNames) drawLine(*window, line.x, line.y, line.label, theme.names.*line.name);
    window->textOut(325, 120, "Sounds...");
    for (const NameLine& line : kSounds) drawLine(*window, line.x, line.y, line.label, theme.names.*line.name);
    number(kTransparency);
    for (const NumberLine& line : kFontColours) number(line);
    // Any nonzero value in the record counts as YES.
    window->textOut(5, 290, theme.record().useFontShadow != 0 ? "Use Font Shadow: YES" : "Use Font Shadow: NO");
    for (const NumberLine& line : kVolumes) number(line);
}

}  // namespace vnk::mendrit
