#pragma once

#include "core/raster/pixel16.h"
#include "core/theme/theme_file.h"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vnk::theme {
class Theme;
}

namespace vnk::mendrit {

struct EditorObjects;

// What the theme holds that the editor's commands change: the settings, the
// media names and the three pictures. A picture is shared with the snapshot
// before while it stays the same, so a step costs only what it changed.
struct ThemeSnapshot {
    using Pixels = std::shared_ptr<const std::vector<raster::Pixel16>>;

    theme::ThemeFileRecord record;
    std::array<std::string, theme::kNameFieldCount> names;
    Pixels background;
    Pixels gameWindow;
    Pixels blocks;  // the seven blocks, kinds in order
};

// The editor's undo and redo: steps of the theme's changes, each the theme
// before and after it. Undo and redo put back only what their step changed,
// so a picture read again from disk meanwhile stays.
class UndoHistory {
public:
    static constexpr std::size_t kMaxSteps = 100;

    // A fresh history for a theme just made (not saved) or read from disk (saved).
    void clear(bool saved);
    // The theme as it now is was written to disk.
    void markSaved();

    // Snapshots the theme; finishStep keeps a step named `label` when the
    // theme changed since, dropping whatever could be redone.
    void beginStep(theme::Theme& theme, std::string label);
    void finishStep(theme::Theme& theme);

    bool canUndo() const { return position_ > 0; }
    bool canRedo() const { return position_ < steps_.size(); }
    // The step's name ("Transparency"); empty when there is none.
    std::string undoLabel() const;
    std::string redoLabel() const;
    void undo(theme::Theme& theme);
    void redo(theme::Theme& theme);
    // The theme is as at its last save (or open).
    bool atSavedState() const { return saved_ == position_; }

    // Told after every change of the history, so the menu can follow.
    void setListener(std::function<void()> listener) { listener_ = std::move(listener); }

private:
    struct Step {
        std::string label;
        ThemeSnapshot before;
        ThemeSnapshot after;
    };

    ThemeSnapshot snapshot(theme::Theme& theme);
    void changed() const;

    std::vector<Step> steps_;
    std::size_t position_ = 0;          // the steps before it are done
    std::optional<std::size_t> saved_ = 0;  // where the theme is as on disk; none: no longer reachable
    std::optional<Step> open_;
    int depth_ = 0;
    ThemeSnapshot last_;  // the newest snapshot, whose pictures the next one shares
    std::function<void()> listener_;
};

// One change of the theme as a step of its history: made before the change,
// kept (or dropped, when nothing changed) when it goes out of scope.
class UndoStep {
public:
    UndoStep(EditorObjects& objects, std::string label);
    ~UndoStep();
    UndoStep(const UndoStep&) = delete;
    UndoStep& operator=(const UndoStep&) = delete;

private:
    EditorObjects& objects_;
};

}  // namespace vnk::mendrit
