/*
 * Runs the Listen dialog in two background stages on one BackgroundWork. judgeRows checks every
 * named music and sound file with the theme checker and reads again the ones that may play.
 * showVerdicts then hands those bytes to the player and enables Play and Stop for each row that
 * loaded. Each stage's completion updates the dialog, and runListenDialog waits for any stage
 * still running before it closes the player.
 */
#include "apps/mendrit/shell/listen_dialog.h"

#include "apps/mendrit/shell/command_ids.h"
#include "apps/mendrit/shell/dialog_templates.h"
#include "apps/mendrit/shell/editor_dialog.h"
#include "apps/mendrit/shell/editor_shell.h"
#include "base/file_io.h"
#include "base/files.h"
#include "core/theme/media_player.h"
#include "core/theme/theme_check.h"
#include "platform/gui/background_work.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vnk::mendrit {

namespace {

// Each row owns a block of kListenRowStep control ids starting at kListenFirstRow, and part picks
// the control within it; for example, row 1's Stop is kListenFirstRow + kListenRowStep +
// kListenStop.
constexpr int rowId(int row, int part) { return kListenFirstRow + row * kListenRowStep + part; }

// What the judge said of one row's file, and its bytes when it plays.
struct RowVerdict {
    bool named = false;
    std::string text;  // shown in the row: the checker's line, or why it cannot be played here
    bool plays = false;
    // Filled only for a row that still plays after the second read.
    std::string bytes;
};
using Verdicts = std::array<RowVerdict, kMediaRowCount>;

// A row's file readied in the player, or why not.
struct Loaded {
    int row;
    bool ok;
    std::string text;
};

// Row n uses the name field n places after the music field, and only row 0 counts as music.
std::size_t fieldOf(int row) { return theme::kMusicField + static_cast<std::size_t>(row); }
theme::MediaRole roleOf(int row) { return row == 0 ? theme::MediaRole::Music : theme::MediaRole::Sound; }

// Off the window's thread: each named file as the game will find it, judged
// as Check Theme judges it, all in one run of the judge.
Verdicts judgeRows(theme::ThemeChecker& checker, const std::array<std::string, kMediaRowCount>& names,
                   const std::string& folder) {
    Verdicts verdicts;
    std::vector<theme::MediaToJudge> asked;
    for (int row = 0; row < kMediaRowCount; ++row) {
        const std::string& name = names[static_cast<std::size_t>(row)];
        // Unnamed rows stay out of the judge's run and keep named false, so no later step touches
        // them.
        if (name.empty()) continue;
        verdicts[static_cast<std::size_t>(row)].named = true;
        asked.push_back({std::string(theme::kNameFieldNames[fieldOf(row)]), roleOf(row), base::joinPath(folder, name)});
    }
    // Each row's field is its own, so a finding names its row.
    const std::vector<theme::Finding> findings = checker.judgeMediaFiles(asked);
    for (int row = 0; row < kMediaRowCount; ++row) {
        RowVerdict& v = verdicts[static_cast<std::size_t>(row)];
        if (!v.named) continue;
        const auto finding = std::find_if(findings.begin(), findings.end(), [&](const theme::Finding& f) {
            return f.field == theme::kNameFieldNames[fieldOf(row)];
        });
        if (finding != findings.end()) v.text = theme::findingLine(*finding);
        // A row plays when nothing was found for its field or the finding is less than an error; a
        // warning keeps its text and the row still plays.
        v.plays = finding == findings.end() || finding->severity != theme::Severity::Error;
        if (!v.plays) continue;
        // The file is read again with the role's byte budget; a file over that budget sets longer
        // and, like a failed read, stops the row from playing.
        base::FileContents file = base::readFileBytes(base::joinPath(folder, names[static_cast<std::size_t>(row)]),
                                                      theme::mediaBudget(roleOf(row)).fileBytes);
        if (file.ok() && !file.longer) {
            v.bytes = std::move(file.bytes);
        } else {
            v.plays = false;
            v.text = "It cannot be read again to be played.";
        }
    }
    return verdicts;
}

class ListenProc : public EditorDialogProc {
public:
    ListenProc(EditorObjects& objects, theme::ThemeChecker& checker, theme::MediaPlayer* player)
        : EditorDialogProc(objects), checker_(checker), player_(player), work_(std::make_unique<gui::BackgroundWork>()) {}

    bool onInit(gui::Dialog& dialog) override {
        const theme::Theme& theme = objects_.theme;
        dialog.setText(kListenVolumes, "At the theme's starting volumes: music " +
                                           std::to_string(theme.getMusicVolume()) + ", sounds " +
                                           std::to_string(theme.getSoundVolume()) + " (of 64).");
        const auto fields = theme.names.fields();
        std::array<std::string, kMediaRowCount> names;
        for (int row = 0; row < kMediaRowCount; ++row) {
            const std::string& name = *fields[fieldOf(row)];
            names[static_cast<std::size_t>(row)] = name;
            dialog.setText(rowId(row, kListenFile), name.empty() ? "(none)" : name);
            dialog.setText(rowId(row, kListenFinding), name.empty() ? "" : "Judging...");
            // Play and Stop stay disabled until the loading stage reports that the row loaded.
            enableRow(dialog, row, false);
        }
        dialog.setFocus(gui::kIdOk);
        // The job copies the names and folder and takes only the checker by reference; the
        // completion reaches this object and the dialog.
        work_->start<Verdicts>([&checker = checker_, names, folder = theme.themeFolder] {
                                   return judgeRows(checker, names, folder);
                               },
                               [this, &dialog](Verdicts verdicts) { showVerdicts(dialog, std::move(verdicts)); });
        return false;
    }

    void onCommand(gui::Dialog& dialog, int id, int notification) override {
        // Row and part are worked out before the range check, but the first condition below
        // rejects any id under kListenFirstRow before row is used.
        const int row = (id - kListenFirstRow) / kListenRowStep;
        const int part = (id - kListenFirstRow) % kListenRowStep;
        // Without a player, and for any other id or notification, the base dialog handles the
        // command.
        if (id >= kListenFirstRow && row < kMediaRowCount && notification == gui::ButtonClicked && player_) {
            // Music plays at the theme's music volume, and every other row at the sound volume.
            if (part == kListenPlay) player_->play(row, volumeOf(row));
            if (part == kListenStop) player_->stop(row);
            return;
        }
        EditorDialogProc::onCommand(dialog, id, notification);
    }

    // Waits for the work still running; nothing of it comes back.
    void finish() { work_.reset(); }

private:
    static void enableRow(gui::Dialog& dialog, int row, bool enabled) {
        dialog.enable(rowId(row, kListenPlay), enabled);
        dialog.enable(rowId(row, kListenStop), enabled);
    }

    int volumeOf(int row) const {
        return row == 0 ? objects_.theme.getMusicVolume() : objects_.theme.getSoundVolume();
    }

    void showVerdicts(gui::Dialog& dialog, Verdicts verdicts) {
        for (int row = 0; row < kMediaRowCount; ++row) {
            const RowVerdict& v = verdicts[static_cast<std::size_t>(row)];
            // Rows with no file keep the blank text set in onInit.
            if (v.named) dialog.setText(rowId(row, kListenFinding), v.text);
        }
        // With no player, the verdicts stay as text and every row stays disabled.
        if (!player_) return;
        // Loaded after every file was judged, so a judge never meets an open sound device.
        work_->start<std::vector<Loaded>>(
            [player = player_, verdicts = std::move(verdicts)]() mutable {
                std::vector<Loaded> loaded;
                for (int row = 0; row < kMediaRowCount; ++row) {
                    RowVerdict& v = verdicts[static_cast<std::size_t>(row)];
                    if (!v.plays) continue;
                    // The bytes move into the player, so each verdict's bytes are empty
                    // afterwards; a failed load replaces the checker's text with the player's
                    // message.
                    const base::Status status = player->load(row, roleOf(row), std::move(v.bytes));
                    loaded.push_back({row, status.ok(), status.ok() ? v.text : "It cannot be played here: " + status.message()});
                }
                return loaded;
            },
            [&dialog](std::vector<Loaded> loaded) {
                // Only rows sent to the player appear here, and each is enabled only if its load
                // succeeded.
                for (const Loaded& l : loaded) {
                    dialog.setText(rowId(l.row, kListenFinding), l.text);
                    enableRow(dialog, l.row, l.ok);
                }
            });
    }

    theme::ThemeChecker& checker_;
    theme::MediaPlayer* player_;
    // Held in a unique_ptr so finish() can end it before the proc itself goes.
    std::unique_ptr<gui::BackgroundWork> work_;
};

}  // namespace

void runListenDialog(EditorShell& shell) {
    ListenProc proc(shell.objects, shell.checker, shell.player);
    gui::runDialog(listenTemplate(), shell.objects.window, proc);
    // Any judging or loading still running is waited for before the player is closed.
    proc.finish();
    if (shell.player) shell.player->close();
}

}  // namespace vnk::mendrit
