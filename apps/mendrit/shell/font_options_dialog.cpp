#include "apps/mendrit/shell/font_options_dialog.h"

#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/dialog_templates.h"
#include "apps/mendrit/shell/editor_dialog.h"
#include "apps/mendrit/shell/menu_state.h"
#include "apps/mendrit/shell/preview_words.h"
#include "core/raster/frame_buffer.h"
#include "core/scene/preview_renderer.h"
#include "platform/gui/color_dialog.h"
#include "platform/gui/message_box.h"

namespace vnk::mendrit {

namespace {

constexpr unsigned kMaxColor = 65535;

// The 5-6-5 value nearest a desktop colour: each channel rounded, not cut.
raster::Pixel16 nearestPixel16(raster::Rgb32 color) {
    const auto channel = [](unsigned value, unsigned top) { return (value * top + 127) / 255; };
    return static_cast<raster::Pixel16>((channel(raster::redOf(color), 31) << 11) |
                                        (channel(raster::greenOf(color), 63) << 5) |
                                        channel(raster::blueOf(color), 31));
}

// Each colour's box, the swatch beside it, its Apply and Choose... buttons,
// and where the colour goes.
struct ColorBox {
    int box;
    int swatch;
    int apply;
    int choose;
    void (theme::Theme::*setter)(std::uint32_t);
    const char* step;        // its name in Undo and Redo
    const char* swatchName;  // what a screen reader calls the swatch, before its colour
};
constexpr ColorBox kColorBoxes[] = {
    {kFontColorValue, kFontColorSwatch, kFontColorApply, kFontColorChoose, &theme::Theme::setFontColor, "Font Color",
     "Font colour sample"},
    {kShadowColorValue, kShadowColorSwatch, kShadowColorApply, kShadowColorChoose,
     &theme::Theme::setFontShadowColor, "Font Shadow Color", "Shadow colour sample"},
};

// Where Apply takes a colour from: a touch of the list, or a change of a
// box's number, whichever came last. Filling the boxes at the start counts
// as typing. The focus passing through a box (Tab from the list on its way
// to Apply) changes nothing, so a pick made with the keyboard stands.
enum class ColorSource { List, Typed };

class FontOptionsProc : public EditorDialogProc {
public:
    using EditorDialogProc::EditorDialogProc;

    bool onInit(gui::Dialog& dialog) override {
        const theme::ColorPalette& palette = objects_.theme.palette();
        for (int i = 0; i < theme::ColorPalette::kCount; ++i) dialog.listAdd(kFontColorList, palette[i].name);
        dialog.setNumber(kFontColorValue, objects_.theme.getFontColor());
        dialog.setNumber(kShadowColorValue, objects_.theme.getFontShadowColor());
        for (const ColorBox& c : kColorBoxes) showSwatch(dialog, c);
        // Typing goes to the font colour first; the source stays the typed boxes.
        dialog.setFocus(kFontColorValue);
        return false;
    }

    void onCommand(gui::Dialog& dialog, int id, int notification) override {
        switch (id) {
        case kFontColorList: source_ = ColorSource::List; return;
        case kFontColorValue:
        case kShadowColorValue:
            if (notification != gui::EditChange) return;
            source_ = ColorSource::Typed;
            for (const ColorBox& c : kColorBoxes) {
                if (c.box == id) showSwatch(dialog, c);
            }
            return;
        default: break;
        }
        if (notification != gui::ButtonClicked) return;
        for (const ColorBox& c : kColorBoxes) {
            if (c.choose == id) return chooseColor(dialog, c);
            if (c.apply == id) return applyColor(dialog, c);
        }
        switch (id) {
        case kShadowYes: useShadow(true); break;
        case kShadowNo: useShadow(false); break;
        case gui::kIdOk: dialog.end(gui::kIdOk); break;
        case gui::kIdCancel: dialog.end(0); break;
        default: break;
        }
    }

private:
    void applyColor(gui::Dialog& dialog, const ColorBox& c) {
        unsigned color = dialog.number(c.box);
        const int picked = dialog.listSelection(kFontColorList);
        // With nothing picked in the list, the box's colour is the one in view.
        if (source_ == ColorSource::List && picked >= 0) {
            color = objects_.theme.palette()[picked].value;
            dialog.setNumber(c.box, color);  // counts as typing...
            source_ = ColorSource::List;     // ...but the list stays the source
        }
        if (color > kMaxColor) {
            gui::messageBox(nullptr, "Invalid color index. Must be between 0 and 65535.", "Error", gui::Icon::Error,
                            gui::Buttons::Ok);
            return;
        }
        setColor(c, color);
    }

    void setColor(const ColorBox& c, unsigned color) {
        UndoStep undoStep(objects_, c.step);
        (objects_.theme.*c.setter)(color);
        renderPreview(objects_);
        markThemeChanged(objects_);
    }

    // The box's colour as the game shows it, and in words for a screen reader;
    // a number no colour has leaves the swatch as it was.
    void showSwatch(gui::Dialog& dialog, const ColorBox& c) const {
        const unsigned value = dialog.number(c.box);
        if (value > kMaxColor) return;
        const auto colour = static_cast<raster::Pixel16>(value);
        dialog.setFillColor(c.swatch, raster::screenColor(colour));
        dialog.setAccessibleName(c.swatch,
                                 std::string(c.swatchName) + ": " + colourWords(objects_.theme.palette(), colour));
    }

    // The desktop's colour dialog at the box's colour; the choice goes into the
    // box and is applied at once, as a pick in the list and its Apply would be.
    void chooseColor(gui::Dialog& dialog, const ColorBox& c) {
        const unsigned value = dialog.number(c.box);
        const raster::Rgb32 start = raster::screenColor(static_cast<raster::Pixel16>(value <= kMaxColor ? value : 0));
        const std::optional<raster::Rgb32> chosen = gui::chooseColor(&dialog, start);
        if (!chosen) return;
        const raster::Pixel16 color = nearestPixel16(*chosen);
        dialog.setNumber(c.box, color);  // the box, its swatch and the source follow
        setColor(c, color);
    }

    void useShadow(bool on) {
        UndoStep step(objects_, "Font Shadow");
        objects_.theme.setUseFontShadow(on ? 1 : 0);
        renderPreview(objects_);
        markThemeChanged(objects_);
    }

    ColorSource source_ = ColorSource::List;
};

}  // namespace

void runFontOptionsDialog(EditorObjects& objects) {
    runEditorDialog<FontOptionsProc>(fontOptionsTemplate(), objects);
}

}  // namespace vnk::mendrit
