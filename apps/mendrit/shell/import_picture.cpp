/*
 * Imports a picture from another format into the loaded theme as a .raw file. Only the picture's
 * size is read at first and shown in a dialog, where the user picks the kind and, by the button
 * pressed, whether it is taken exactly, scaled or cropped. The picture is then decoded and
 * converted, written beside the theme under its own name with a .raw ending, and handed to the
 * theme as that kind's picture. If the theme refuses it, the file in the folder is put back or
 * removed. On success the preview is redrawn and the watcher follows the kind.
 */
#include "apps/mendrit/shell/import_picture.h"

#include "apps/mendrit/document/show_status.h"
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/dialog_templates.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "apps/mendrit/shell/menu_state.h"
#include "base/file_io.h"
#include "base/files.h"
#include "core/raster/picture_import.h"
#include "core/scene/preview_renderer.h"
#include "platform/gui/dialog.h"
#include "platform/gui/error_box.h"
#include "platform/gui/main_window.h"
#include "platform/gui/message_box.h"

#include <optional>

namespace vnk::mendrit {

namespace {

using theme::PictureKind;

constexpr const char* kCaption = "Import Picture";
// Enough for any file a paint program leaves under a picture's name.
constexpr std::size_t kKeepLimit = 64u * 1024 * 1024;

struct KindButton {
    int id;
    PictureKind kind;
};

constexpr KindButton kKindButtons[] = {
    {kImportAsBackground, PictureKind::Background},
    {kImportAsBlocks, PictureKind::Blocks},
    {kImportAsGameWindow, PictureKind::GameWindow},
};

// Falls back to the first button for a kind with none, so the dialog always checks one.
const KindButton& buttonFor(PictureKind kind) {
    for (const KindButton& button : kKindButtons) {
        if (button.kind == kind) return button;
    }
    return kKindButtons[0];
}

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// The dialog: what the picture becomes and how it is made to fit.
class ImportPictureProc : public gui::DialogProc {
public:
    // Every kind is compared and the last one with exactly this size wins; with none the choice
    // stays Background.
    ImportPictureProc(std::string name, int width, int height) : name_(std::move(name)), width_(width), height_(height) {
        // A picture that already has one kind's size is most likely meant as that kind.
        for (const theme::PictureKindInfo& info : theme::kPictureKinds) {
            if (info.width == width && info.height == height) kind_ = info.kind;
        }
    }

    bool onInit(gui::Dialog& dialog) override {
        dialog.setText(kImportFileLabel, "Picture: " + name_);
        dialog.setText(kImportFoundSize, "Size found: " + sizeText(width_, height_));
        dialog.setChecked(buttonFor(kind_).id, true);
        update(dialog);
        return true;
    }

    void onCommand(gui::Dialog& dialog, int id, int notification) override {
        if (notification != gui::ButtonClicked) return;
        // A kind button only changes the kind and refreshes the sizes and buttons; it does not
        // close the dialog.
        for (const KindButton& button : kKindButtons) {
            if (button.id == id) {
                kind_ = button.kind;
                update(dialog);
                return;
            }
        }
        switch (id) {
        case kImportAsIs: finish(dialog, raster::PictureFit::Exact); break;
        case kImportScale: finish(dialog, raster::PictureFit::Scale); break;
        case kImportCrop: finish(dialog, raster::PictureFit::Crop); break;
        case gui::kIdCancel: dialog.end(gui::kIdCancel); break;
        default: break;
        }
    }

    PictureKind kind() const { return kind_; }
    raster::PictureFit fit() const { return fit_; }

private:
    bool sizesMatch() const {
        const theme::PictureKindInfo& info = theme::pictureKindInfo(kind_);
        return info.width == width_ && info.height == height_;
    }

    void update(gui::Dialog& dialog) {
        const theme::PictureKindInfo& info = theme::pictureKindInfo(kind_);
        dialog.setText(kImportNeededSize, "Size needed: " + sizeText(info.width, info.height));
        const bool match = sizesMatch();
        dialog.setText(kImportAdvice, match ? "The sizes match: Import takes the picture as it is."
                                            : "The sizes differ: Scale fits the whole picture, Crop keeps its "
                                              "centre.");
        // Exactly one way is open: as it is when the sizes match, Scale and Crop otherwise.
        dialog.enable(kImportAsIs, match);
        dialog.enable(kImportScale, !match);
        dialog.enable(kImportCrop, !match);
        // Enter takes the way that works for this kind: as it is, or scaled.
        dialog.setDefaultButton(match ? kImportAsIs : kImportScale);
    }

    void finish(gui::Dialog& dialog, raster::PictureFit fit) {
        // A fit that does not suit the current kind's size is refused and the dialog stays open,
        // e.g. Exact for a picture whose size differs from the kind's.
        if ((fit == raster::PictureFit::Exact) != sizesMatch()) return;
        fit_ = fit;
        dialog.end(gui::kIdOk);
    }

    std::string name_;
    int width_;
    int height_;
    PictureKind kind_ = PictureKind::Background;
    raster::PictureFit fit_ = raster::PictureFit::Exact;
};

std::string rawNameFor(const std::string& pictureName) {
    const std::size_t dot = pictureName.find_last_of('.');
    // Only the last extension is replaced, and a name whose only dot leads is kept whole:
    // "sky.png" gives "sky.raw", "a.b.png" gives "a.b.raw", ".png" gives ".png.raw".
    return (dot == std::string::npos || dot == 0 ? pictureName : pictureName.substr(0, dot)) + ".raw";
}

}  // namespace

void importPictureCommand(EditorShell& shell) {
    EditorObjects& objects = shell.objects;
    theme::Theme& theme = objects.theme;
    if (!theme.isLoaded()) return;
    raster::PictureCodec* codec = raster::pictureCodec();
    if (!codec) {
        // Without an installed codec there are no patterns to offer, so the command stops here.
        gui::showError("No picture reader is installed.");
        return;
    }
    const std::string patterns = codec->readablePatterns();
    const gui::FileFilter filter{"Picture Files (" + patterns + ")", patterns};
    // No start folder is given, so the chooser starts from its last choice.
    if (!shell.chooser.choose(filter, std::nullopt)) return;
    importPictureFile(shell, shell.chooser.fullPath());
}

void importPictureFile(EditorShell& shell, const std::string& fullPath) {
    EditorObjects& objects = shell.objects;
    theme::Theme& theme = objects.theme;
    if (!theme.isLoaded()) return;
    // The dialog needs only the size; the picture is decoded once its kind and
    // fit are known, no larger than they need.
    std::string error;
    // Only the size is read here; on failure error holds the reason shown.
    const std::optional<raster::PictureSize> size = raster::readPictureSize(fullPath, error);
    if (!size) {
        gui::showError(error);
        return;
    }
    const std::string pictureName = base::baseName(fullPath);
    ImportPictureProc proc(pictureName, size->width, size->height);
    if (gui::runDialog(importPictureTemplate(), objects.window, proc) != gui::kIdOk) return;
    // The chosen kind and fit go to the converter, whose result carries either the raw bytes or an
    // error.
    const raster::PictureImport picture = importPictureFile(fullPath, proc.kind(), proc.fit());
    if (picture.wrongSize) {
        // Changed on disk while the dialog was open.
        gui::showError(raster::sizeMismatchText(pictureName, picture.size, proc.kind()));
        return;
    }
    if (!picture.raw) {
        gui::showError(picture.error);
        return;
    }
    const std::string& bytes = *picture.raw;

    const std::string rawName = rawNameFor(pictureName);
    const std::string target = base::joinPath(theme.themeFolder, rawName);
    // What the file held before, so a picture the theme refuses leaves the folder as it was.
    const bool existed = base::fileExists(target);
    std::optional<std::string> before;
    if (existed) {
        const std::string question = "\"" + rawName + "\" already exists in the theme's folder.\nDo you want to replace it?";
        // Declining leaves everything untouched, since nothing has been written yet.
        if (gui::messageBox(nullptr, question, kCaption, gui::Icon::Warning, gui::Buttons::YesNo) != gui::Answer::Yes) {
            return;
        }
        base::FileContents old = base::readFileBytes(target, kKeepLimit);
        if (old.ok() && !old.longer) before = std::move(old.bytes);
    }
    // As a picture chosen from the theme's folder: the bare name opens it from there.
    if (!base::setCurrentDirectory(theme.themeFolder)) {
        gui::showErrorFormat(
            "The picture was not imported: the theme's folder %s cannot be made the current "
            "directory.",
            theme.themeFolder.c_str());
        return;
    }
    // Written before the theme is asked, so the bare name given to setPicture finds it in the
    // folder just made current.
    if (!base::replaceFile(target, bytes)) {
        gui::showErrorFormat("Cannot write %s.", target.c_str());
        return;
    }
    // The undo step starts before the theme changes, so setPicture falls inside it.
    UndoStep step(objects, "Import Picture");
    if (const base::Status taken = theme.setPicture(proc.kind(), rawName); !taken) {
        // Undoing the write: kept old bytes go back, a new file is deleted, and a replaced file
        // whose bytes were not kept stays as written.
        if (before) {
            base::replaceFile(target, *before);
        } else if (!existed) {
            base::deleteFile(target);
        }
        gui::showError(taken.message());
        return;
    }
    markThemeChanged(objects);
    renderPreview(objects);
    // The watcher is pointed at the kind whose picture was just replaced.
    shell.watcher.follow(proc.kind());
}

}  // namespace vnk::mendrit
