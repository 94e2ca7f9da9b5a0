/*
 * Exercises the Qt open-file dialog against a temporary folder that holds two raw files whose
 * names differ in case, a text file and a subfolder. One test builds the dialog directly and
 * inspects its title, mode, filter combo, preset name and listed entries. The other tests drive
 * the modal dialog through a hook that runs once it is shown, then check what the choosing call
 * returns. Both the dialog model's background folder read and the modal loops are waited on
 * through Qt event loops rather than fixed sleeps.
 */
#include "base/files.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_file_dialog.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/temp_folder.h"

#include <QComboBox>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace vnk::qt {
namespace {

class QtFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The names differ in extension and case: c.txt gives the filter something to exclude, and
        // A.RAW against *.raw shows matching that ignores case.
        for (const char* name : {"A.RAW", "b.raw", "c.txt"}) temp_.write(name);
        temp_.makeFolder("Sub");
    }

    // The names the dialog lists in its folder, once its model has read it.
    static QStringList listed(QFileDialog* dialog, int expected) {
        auto* model = dialog->findChild<QFileSystemModel*>();
        // With no model there is nothing to wait on, and the empty list makes the comparison fail
        // instead of crashing.
        if (!model) return {};
        const QModelIndex root = model->index(dialog->directory().absolutePath());
        // The model reads the folder in the background and says when rows come.
        QDeadlineTimer deadline(5000);
        // Each pass runs a fresh loop that ends on the first inserted row, on the folder finishing
        // loading, or when the deadline's remaining time runs out. Passes repeat until the
        // expected count is reached or 5 s have gone.
        while (model->rowCount(root) < expected && !deadline.hasExpired()) {
            QEventLoop loop;
            QObject::connect(model, &QAbstractItemModel::rowsInserted, &loop, &QEventLoop::quit);
            QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
            // Bounding each inner loop keeps a folder that never signals from holding the test
            // past the deadline.
            QTimer::singleShot(deadline.remainingTime(), &loop, &QEventLoop::quit);
            loop.exec();
        }
        QStringList names;
        for (int row = 0; row < model->rowCount(root); ++row) names << model->index(row, 0, root).data().toString();
        // The default case-sensitive sort puts "A.RAW" and "Sub" before "b.raw", which is the
        // order the expectation is written in.
        names.sort();
        return names;
    }

    QtBackend backend;
    vnk::testing::TempFolder temp_{"vnk_qt_files"};
    // This must stay declared after temp_, because members initialise in declaration order and
    // this one reads temp_'s path.
    const std::string folder_ = temp_.path();
};

TEST_F(QtFileDialogTest, ShowsTheDescriptionAndMatchesPatternsWithoutCase) {
    const gui::FileFilter filter{"Raw pictures (*.raw)", "*.raw;*.pic"};
    // The description is kept verbatim, and the semicolon-separated patterns are joined by spaces
    // in one trailing parenthesis.
    EXPECT_EQ(nameFilterFor(filter), "Raw pictures (*.raw) (*.raw *.pic)");

    std::unique_ptr<QFileDialog> dialog(createOpenFileDialog(nullptr, filter, folder_, "b.raw"));
    EXPECT_EQ(dialog->windowTitle(), "Open");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
    dialog->show();
    auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->currentText(), "Raw pictures (*.raw)") << "the description exactly as given";
    EXPECT_EQ(dialog->findChild<QLineEdit*>("fileNameEdit")->text(), "b.raw");
    // The expected count is 3 because c.txt is filtered out, while the folder Sub is listed even
    // though it matches no pattern.
    EXPECT_EQ(listed(dialog.get(), 3), (QStringList{"A.RAW", "Sub", "b.raw"}));
}

TEST_F(QtFileDialogTest, AChoiceGivesTheFullPathAndMakesItsFolderCurrent) {
    qt::testing::whenModalShown([](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // Typed in another case than on disk: names in the game folder ignore case.
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        name->setText("a.raw");
        QTest::keyClick(name, Qt::Key_Return);
    });
    const auto choice = gui::chooseFileToOpen(nullptr, gui::FileFilter{"Raw pictures", "*.raw"}, folder_, "");
    ASSERT_TRUE(choice.has_value());
    // The path and title carry the spelling on disk, not the typed "a.raw".
    EXPECT_EQ(choice->fullPath, folder_ + "/A.RAW");
    EXPECT_EQ(choice->fileTitle, "A.RAW");
    // Making a choice also changes the process's current directory to the chosen file's folder.
    EXPECT_EQ(base::currentDirectory(), folder_);
}

TEST_F(QtFileDialogTest, CancelGivesNothing) {
    qt::testing::whenModalShown([](QWidget* modal) { QTest::keyClick(modal, Qt::Key_Escape); });
    // This goes through the backend's own entry point rather than gui::chooseFileToOpen. Escape
    // closes the dialog with no value.
    EXPECT_FALSE(backend.askOpenFileName(nullptr, gui::FileFilter{"Modules", "*.mod"}, folder_, "").has_value());
}

}  // namespace
}  // namespace vnk::qt
