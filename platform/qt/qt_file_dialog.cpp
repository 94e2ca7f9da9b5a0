/*
 * Builds and runs Qt's own file dialog for opening and saving, configured from a gui::FileFilter.
 * nameFilterFor turns the filter's ';'-separated patterns into one Qt name filter.
 * createOpenFileDialog returns a configured open dialog without showing it; askOpenFileName runs
 * it as it is, while askSaveFileName switches its mode and title first. Both run it modally and
 * return the first selected file as an absolute path. Both use OpenFileDialog, whose accept
 * override swaps a typed name that does not exist for the path base::resolveExisting finds, when
 * that path is an existing file.
 */
#include "platform/qt/qt_file_dialog.h"

#include "base/files.h"
#include "platform/qt/qt_text.h"

#include <QDir>
#include <QFileInfo>
#include <QFileDialog>

#include <memory>

namespace vnk::qt {

namespace {
// The game folder's names ignore case, so a typed "a.raw" opens "A.RAW".
class OpenFileDialog : public QFileDialog {
public:
    using QFileDialog::QFileDialog;

    // Only a single selection that does not exist is looked up. The on-disk path is selected
    // before the base accept runs, so the dialog returns that name. This applies in save mode too,
    // because the save dialog is the same class.
    void accept() override {
        const QStringList typed = selectedFiles();
        if (typed.size() == 1 && !QFileInfo::exists(typed.first())) {
            if (auto onDisk = base::resolveExisting(fromQString(typed.first())); onDisk && base::fileExists(*onDisk)) {
                selectFile(toQString(*onDisk));
            }
        }
        QFileDialog::accept();
    }
};
}  // namespace

QString nameFilterFor(const gui::FileFilter& filter) {
    QStringList patterns;
    // Pieces are split at ';', empty ones are skipped and each is trimmed. For example,
    // description "Pictures" with "*.raw; *.bmp" gives "Pictures (*.raw *.bmp)".
    for (const QString& pattern : toQString(filter.patterns).split(u';', Qt::SkipEmptyParts)) {
        patterns << pattern.trimmed();
    }
    // No patterns at all falls back to "*", so every file is listed.
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    // With the details hidden Qt shows what stands before the last parentheses.
    return toQString(filter.description) + QStringLiteral(" (") + patterns.join(u' ') + u')';
}

QFileDialog* createOpenFileDialog(QWidget* parent, const gui::FileFilter& filter, const std::string& startFolder,
                                  const std::string& initialName) {
    auto* dialog =
        new OpenFileDialog(parent, filter.title.empty() ? QStringLiteral("Open") : toQString(filter.title));
    // Qt's own dialog: the same on every desktop, and its name filters ignore case.
    dialog->setOption(QFileDialog::DontUseNativeDialog, true);
    dialog->setOption(QFileDialog::HideNameFilterDetails, true);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    // AllDirs keeps folders listed even when the name filter would hide them; "." and ".." are
    // left out.
    dialog->setFilter(QDir::AllEntries | QDir::AllDirs | QDir::NoDotAndDotDot);
    dialog->setNameFilter(nameFilterFor(filter));
    // An empty start folder or initial name leaves Qt's own choice.
    if (!startFolder.empty()) dialog->setDirectory(toQString(startFolder));
    if (!initialName.empty()) dialog->selectFile(toQString(initialName));
    return dialog;
}

std::optional<std::string> askOpenFileName(QWidget* parent, const gui::FileFilter& filter,
                                           const std::string& startFolder, const std::string& initialName) {
    // The unique_ptr deletes the dialog on every return path instead of leaving it with the
    // parent.
    std::unique_ptr<QFileDialog> dialog(createOpenFileDialog(parent, filter, startFolder, initialName));
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return fromQString(QFileInfo(chosen.first()).absoluteFilePath());
}

std::optional<std::string> askSaveFileName(QWidget* parent, const gui::FileFilter& filter,
                                           const std::string& startFolder, const std::string& initialName) {
    std::unique_ptr<QFileDialog> dialog(createOpenFileDialog(parent, filter, startFolder, initialName));
    // The "Save As" title is used only when the filter gives none; a given title serves both
    // dialogs.
    if (filter.title.empty()) dialog->setWindowTitle(QStringLiteral("Save As"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    // AnyFile allows a name that does not exist yet.
    dialog->setFileMode(QFileDialog::AnyFile);
    if (dialog->exec() != QDialog::Accepted) return std::nullopt;
    const QStringList chosen = dialog->selectedFiles();
    if (chosen.isEmpty()) return std::nullopt;
    return fromQString(QFileInfo(chosen.first()).absoluteFilePath());
}

}  // namespace vnk::qt
