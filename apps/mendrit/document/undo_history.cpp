/*
 * Records theme edits as steps, each holding snapshots of the theme before and after, and replays
 * them for Undo and Redo. UndoStep brackets an edit: its constructor opens a step and its
 * destructor closes it, and nested brackets fold into the outermost. Snapshots share a pixel
 * vector with the previous snapshot when its contents are unchanged, and restore writes back only
 * the parts that differ. position_ counts the steps now applied; saved_ holds the position
 * matching the file on disk, when one still does.
 */
#include "apps/mendrit/document/undo_history.h"

#include "apps/mendrit/document/editor_objects.h"
#include "core/theme/theme.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace vnk::mendrit {

namespace {

using Pixels = ThemeSnapshot::Pixels;

// The kept picture when it still holds these pixels, else a new copy.
Pixels share(const Pixels& kept, std::span<const raster::Pixel16> pixels) {
    // Comparing contents costs one pass over the pixels. In return, unchanged pictures share one
    // vector, and sameSnapshot and restore can compare the shared pointers.
    if (kept && std::equal(kept->begin(), kept->end(), pixels.begin(), pixels.end())) return kept;
    return std::make_shared<const std::vector<raster::Pixel16>>(pixels.begin(), pixels.end());
}

std::vector<raster::Pixel16> blockPixels(const theme::Theme& theme) {
    std::vector<raster::Pixel16> pixels;
    // The blocks of every piece kind laid end to end, kind 0 first, each as long as one
    // PieceShape's blockPixels; restore cuts them apart at the same stride.
    pixels.reserve(theme::kPieceKinds * std::size(theme::PieceShape{}.blockPixels));
    for (int kind = 0; kind < theme::kPieceKinds; ++kind) {
        const theme::PieceShape& shape = theme.shape(kind);
        pixels.insert(pixels.end(), std::begin(shape.blockPixels), std::end(shape.blockPixels));
    }
    return pixels;
}

// Compares the record fields the restore below writes back; the description is compared as its
// whole fixed-size field.
bool sameSettings(const theme::ThemeFileRecord& a, const theme::ThemeFileRecord& b) {
    return a.musicVolume == b.musicVolume && a.soundVolume == b.soundVolume &&
           a.windowTransparency == b.windowTransparency && a.fontColor == b.fontColor &&
           a.fontShadowColor == b.fontShadowColor && a.useFontShadow == b.useFontShadow &&
           std::memcmp(a.description, b.description, sizeof a.description) == 0;
}

bool sameSnapshot(const ThemeSnapshot& a, const ThemeSnapshot& b) {
    return sameSettings(a.record, b.record) && a.names == b.names && a.background == b.background &&
           a.gameWindow == b.gameWindow && a.blocks == b.blocks;
}

// Puts into the theme what `from` and `to` differ in, as `to` holds it.
void restore(theme::Theme& theme, const ThemeSnapshot& from, const ThemeSnapshot& to) {
    if (!sameSettings(from.record, to.record)) {
        theme.setMusicVolume(to.record.musicVolume);
        theme.setSoundVolume(to.record.soundVolume);
        theme.setWindowTransparency(to.record.windowTransparency);
        theme.setFontColor(to.record.fontColor);
        theme.setFontShadowColor(to.record.fontShadowColor);
        theme.setUseFontShadow(to.record.useFontShadow);
        // Any one differing setting writes all of them back, which leaves the matching ones as
        // they were.
        theme.setDescription(theme::fieldText(to.record.description));
    }
    const auto names = theme.names.fields();
    // The theme file's name is New's and Open's, never a step's.
    for (std::size_t i = 1; i < theme::kNameFieldCount; ++i) {
        if (from.names[i] == to.names[i]) continue;
        *names[i] = to.names[i];
        // A name taken back to none must not leave the last save's name to be stored again.
        if (to.names[i].empty()) theme.setStoredName(i, "");
    }
    // These are pointer comparisons: a picture an edit did not touch is the same shared vector in
    // both snapshots.
    if (from.background != to.background) theme.setBackgroundPixels(*to.background);
    if (from.gameWindow != to.gameWindow) theme.setGameWindowPixels(*to.gameWindow);
    if (from.blocks != to.blocks) {
        const std::span<const raster::Pixel16> blocks(*to.blocks);
        const std::size_t side = std::size(theme::PieceShape{}.blockPixels);
        for (int kind = 0; kind < theme::kPieceKinds; ++kind) {
            // Kind k takes the pixels from k * side up to (k + 1) * side.
            theme.setBlockPixels(kind, blocks.subspan(static_cast<std::size_t>(kind) * side, side));
        }
    }
}

}  // namespace

ThemeSnapshot UndoHistory::snapshot(theme::Theme& theme) {
    ThemeSnapshot shot;
    shot.record = theme.record();
    const auto names = theme.names.fields();
    for (std::size_t i = 0; i < names.size(); ++i) shot.names[i] = *names[i];
    shot.background = share(last_.background, theme.backgroundPixels());
    shot.gameWindow = share(last_.gameWindow, theme.gameWindowPixels());
    shot.blocks = share(last_.blocks, blockPixels(theme));
    // This snapshot is the one the next snapshot shares from.
    last_ = shot;
    return shot;
}

void UndoHistory::changed() const {
    if (listener_) listener_();
}

void UndoHistory::clear(bool saved) {
    steps_.clear();
    position_ = 0;
    // clear(true) marks the empty history as matching disk; clear(false) leaves no position
    // matching it.
    saved_ = saved ? std::optional<std::size_t>(0) : std::nullopt;
    open_.reset();
    depth_ = 0;
    last_ = {};
    changed();
}

void UndoHistory::markSaved() {
    saved_ = position_;
    changed();
}

void UndoHistory::beginStep(theme::Theme& theme, std::string label) {
    // A change made inside another belongs to it.
    if (depth_++ > 0) return;
    open_ = Step{std::move(label), snapshot(theme), {}};
}

void UndoHistory::finishStep(theme::Theme& theme) {
    // A finish with no open step is ignored, and only the finish that brings the depth back to 0
    // records.
    if (depth_ == 0 || --depth_ > 0 || !open_) return;
    Step step = std::move(*open_);
    open_.reset();
    step.after = snapshot(theme);
    // A step that changed nothing is dropped, leaving the redo steps and the saved mark as they
    // were.
    if (sameSnapshot(step.before, step.after)) return;

    // A new step throws away every undone step after position_. If the saved position was among
    // them, no position matches disk any more.
    steps_.erase(steps_.begin() + static_cast<std::ptrdiff_t>(position_), steps_.end());
    if (saved_ && *saved_ > position_) saved_.reset();
    steps_.push_back(std::move(step));
    // Past kMaxSteps the oldest step goes and the saved position moves down by one, so 3 becomes
    // 2. At 0 the saved state has fallen off the front and is forgotten.
    if (steps_.size() > kMaxSteps) {
        steps_.erase(steps_.begin());
        if (saved_ && *saved_ == 0) {
            saved_.reset();
        } else if (saved_) {
            --*saved_;
        }
    }
    position_ = steps_.size();
    changed();
}

std::string UndoHistory::undoLabel() const { return canUndo() ? steps_[position_ - 1].label : std::string(); }

std::string UndoHistory::redoLabel() const { return canRedo() ? steps_[position_].label : std::string(); }

void UndoHistory::undo(theme::Theme& theme) {
    if (!canUndo()) return;
    // position_ drops first so that it indexes the step being undone, whose before snapshot is put
    // back.
    const Step& step = steps_[--position_];
    restore(theme, step.after, step.before);
    // Cleared after a restore, so the next snapshot makes fresh copies instead of sharing with one
    // taken before it.
    last_ = {};
    changed();
}

void UndoHistory::redo(theme::Theme& theme) {
    if (!canRedo()) return;
    // Redo reads the step at position_ and only then moves past it, putting its after snapshot
    // back.
    const Step& step = steps_[position_++];
    restore(theme, step.before, step.after);
    last_ = {};
    changed();
}

// Begins a step that the destructor finishes when the UndoStep leaves scope, even on an early
// return, so each begin is matched by one finish.
UndoStep::UndoStep(EditorObjects& objects, std::string label) : objects_(objects) {
    objects_.history.beginStep(objects_.theme, std::move(label));
}

UndoStep::~UndoStep() { objects_.history.finishStep(objects_.theme); }

}  // namespace vnk::mendrit
