#include "apps/mendrit/shell/import_picture.h"

#include "apps/mendrit/document/show_status.h"
#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/dialog_templates.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "apps/mendrit/shell/import_preview.h"
#include "apps/mendrit/shell/menu_state.h"
#include "base/file_io.h"
#include "base/files.h"
#include "core/raster/picture_import.h"
#include "core/scene/preview_renderer.h"
#include "platform/gui/color_dialog.h"
#include "core/theme/theme_check.h"
#include "platform/gui/dialog.h"
#include "platform/gui/error_box.h"
#include "platform/gui/main_window.h"
#include "platform/gui/message_box.h"

#include <memory>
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

struct FitButton {
    int id;
    raster::PictureFit fit;
    const char* advice;
};

constexpr FitButton kFitButtons[] = {
    {kImportFit, raster::PictureFit::Fit, "The whole picture, its proportions kept, with bars around it."},
    {kImportFill, raster::PictureFit::Fill, "Its proportions kept, covering it all: the edges are cut off."},
    {kImportStretch, raster::PictureFit::Stretch, "The whole picture, stretched to the size needed."},
    {kImportCrop, raster::PictureFit::Crop, "The centre, at the picture's own size."},
};

// Checked at the dialog's pace while a picture is being made elsewhere.
constexpr int kPreviewTimer = 1;
constexpr unsigned kPreviewMilliseconds = 30;

std::string sizeText(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

// What a maker most likely wants of a picture of another size: the seven
// blocks of a strip each in its place (Stretch), a photo filling the screen
// or the window (Fill).
raster::PictureFit usualFit(PictureKind kind) {
    return kind == PictureKind::Blocks ? raster::PictureFit::Stretch : raster::PictureFit::Fill;
}

// The dialog: what the picture becomes and how it is made to fit, with the
// picture as it will come in, made on another thread.
class ImportPictureProc : public gui::DialogProc {
public:
    ImportPictureProc(std::string name, raster::PictureSize size, ImportPreview& preview)
        : name_(std::move(name)), size_(size), preview_(preview) {
        choice_.kind = raster::nearestKind(size);
    }

    bool onInit(gui::Dialog& dialog) override {
        dialog.setText(kImportFileLabel, "Picture: " + name_);
        dialog.setText(kImportFoundSize, "Size found: " + sizeText(size_.width, size_.height));
        setKind(dialog, choice_.kind);
        dialog.setTimer(kPreviewTimer, kPreviewMilliseconds);
        return true;
    }

    void onCommand(gui::Dialog& dialog, int id, int notification) override {
        if (notification != gui::ButtonClicked || importing_) return;
        for (const KindButton& button : kKindButtons) {
            if (button.id == id) return setKind(dialog, button.kind);
        }
        for (const FitButton& button : kFitButtons) {
            if (button.id == id && !sizesMatch()) {
                fitChosen_ = true;
                choice_.fit = button.fit;
                return update(dialog);
            }
        }
        switch (id) {
        case kImportBarsColour:
            if (const std::optional<raster::Rgb32> colour = gui::chooseColor(&dialog, choice_.bars)) {
                choice_.bars = *colour | 0xFF000000u;
                update(dialog);
            }
            break;
        case kImportButton: startImport(dialog); break;
        case gui::kIdCancel: dialog.end(gui::kIdCancel); break;
        default: break;
        }
    }

    void onTimer(gui::Dialog& dialog, int id) override {
        if (id != kPreviewTimer) return;
        std::shared_ptr<const raster::PictureImport> picture = preview_.ready(choice_);
        if (!picture || picture == shown_) return;
        shown_ = picture;
        if (picture->raw) {
            dialog.setPicture(kImportPreview, raster::surfaceFromRawBytes(*picture->raw, choice_.kind));
            dialog.setText(kImportAdvice, advice());
        } else {
            dialog.setPicture(kImportPreview, raster::Surface{});
            dialog.setText(kImportAdvice, picture->wrongSize ? "The picture changed on disk." : picture->error);
        }
        if (importing_) {
            dialog.killTimer(kPreviewTimer);
            dialog.end(gui::kIdOk);
        }
    }

    const ImportChoice& choice() const { return choice_; }
    // What Import took: made for the choice, or nothing when the dialog was cancelled.
    std::shared_ptr<const raster::PictureImport> picture() const { return shown_; }

private:
    bool sizesMatch() const {
        const theme::PictureKindInfo& info = theme::pictureKindInfo(choice_.kind);
        return info.width == size_.width && info.height == size_.height;
    }

    void setKind(gui::Dialog& dialog, PictureKind kind) {
        choice_.kind = kind;
        for (const KindButton& button : kKindButtons) dialog.setChecked(button.id, button.kind == kind);
        if (sizesMatch()) {
            choice_.fit = raster::PictureFit::Exact;
        } else if (!fitChosen_ || choice_.fit == raster::PictureFit::Exact) {
            choice_.fit = usualFit(kind);
        }
        update(dialog);
    }

    std::string advice() const {
        if (sizesMatch()) return "The sizes match: the picture comes in as it is.";
        for (const FitButton& button : kFitButtons) {
            if (button.fit == choice_.fit) return button.advice;
        }
        return {};
    }

    void update(gui::Dialog& dialog) {
        const theme::PictureKindInfo& info = theme::pictureKindInfo(choice_.kind);
        dialog.setText(kImportNeededSize, "Size needed: " + sizeText(info.width, info.height));
        const bool match = sizesMatch();
        for (const FitButton& button : kFitButtons) {
            dialog.enable(button.id, !match);
            dialog.setChecked(button.id, button.fit == choice_.fit);
        }
        const bool bars = choice_.fit == raster::PictureFit::Fit;
        dialog.enable(kImportBarsLabel, bars);
        dialog.enable(kImportBarsColour, bars);
        dialog.setFillColor(kImportBarsSwatch, choice_.bars);
        dialog.setText(kImportAdvice, "Preparing the preview...");
        preview_.ask(choice_);
        shown_ = nullptr;
        onTimer(dialog, kPreviewTimer);
    }

    // Import takes the picture made for the choice; until it is ready the
    // dialog stays, its choices held, and ends when it is.
    void startImport(gui::Dialog& dialog) {
        importing_ = true;
        if (shown_ && preview_.ready(choice_) == shown_) {
            dialog.killTimer(kPreviewTimer);
            dialog.end(gui::kIdOk);
            return;
        }
        dialog.setText(kImportAdvice, "Preparing the picture...");
        for (const KindButton& button : kKindButtons) dialog.enable(button.id, false);
        for (const FitButton& button : kFitButtons) dialog.enable(button.id, false);
        dialog.enable(kImportBarsColour, false);
        dialog.enable(kImportButton, false);
    }

    std::string name_;
    raster::PictureSize size_;
    ImportPreview& preview_;
    ImportChoice choice_;
    bool fitChosen_ = false;
    bool importing_ = false;
    std::shared_ptr<const raster::PictureImport> shown_;
};

std::string rawNameFor(const std::string& pictureName) {
    const std::size_t dot = pictureName.find_last_of('.');
    return (dot == std::string::npos || dot == 0 ? pictureName : pictureName.substr(0, dot)) + ".raw";
}

}  // namespace

void importPictureCommand(EditorShell& shell) {
    EditorObjects& objects = shell.objects;
    theme::Theme& theme = objects.theme;
    if (!theme.isLoaded()) return;
    const std::string patterns = shell.checker.codec().readablePatterns();
    const gui::FileFilter filter{"Picture Files (" + patterns + ")", patterns, kCaption};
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
    const std::optional<raster::PictureSize> size = raster::readPictureSize(shell.checker.codec(), fullPath, error);
    if (!size) {
        gui::showError(error);
        return;
    }
    const std::string pictureName = base::baseName(fullPath);
    ImportPreview preview(shell.checker.codec(), fullPath);
    ImportPictureProc proc(pictureName, *size, preview);
    if (gui::runDialog(importPictureTemplate(), objects.window, proc) != gui::kIdOk) return;
    const std::shared_ptr<const raster::PictureImport> made = proc.picture();
    if (!made) return;
    const raster::PictureImport& picture = *made;
    const PictureKind kind = proc.choice().kind;
    if (picture.wrongSize) {
        // Changed on disk while the dialog was open.
        gui::showError(raster::sizeMismatchText(pictureName, picture.size, kind));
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
    if (!base::replaceFile(target, bytes)) {
        gui::showErrorFormat("Cannot write %s%s.", target.c_str(), base::writeFailureCause().c_str());
        return;
    }
    UndoStep step(objects, "Import Picture");
    if (const base::Status taken = theme.setPicture(kind, rawName); !taken) {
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
    shell.watcher.follow(kind);
}

}  // namespace vnk::mendrit
