/*
 * Checks that the Qt backend shows pictures pixel for pixel, places and parents dialogs as their
 * templates ask, and opens addresses without a shell. Surfaces made by patterned go through
 * image_io::toQImage or into picture controls, and expectShows reads them back one pixel at a
 * time. The picture tests register the images that picturesTemplate names before any dialog is
 * built. The other tests look at the real top-level widget and its screen, and at what an opener
 * script found first on PATH receives.
 */
#include "platform/gui/resources.h"
#include "platform/qt/qt_backend.h"
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_image.h"
#include "platform/qt/qt_main_window.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/temp_folder.h"

#include <QAccessible>
#include <QFileSystemWatcher>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

namespace vnk::qt {
namespace {

// A picture whose every pixel differs from its neighbours.
raster::Surface patterned(int width, int height) {
    // Each channel grows with x, y or both, so any shift, flip or wrong stride changes some pixel;
    // pixel (2,1), for example, is rgb(10, 20, 9).
    raster::Surface s(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) s.at(x, y) = raster::rgb(x * 5, y * 20, (x + y) * 3);
    return s;
}

// ASSERT stops at the first wrong pixel and returns from this helper only, so a broken image
// reports one coordinate and the calling test goes on with its next check.
void expectShows(const QImage& shown, const raster::Surface& surface) {
    // RGB32 makes pixel() return values that can be compared directly with the surface's own.
    const QImage image = shown.convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(image.size(), QSize(surface.width, surface.height));
    for (int y = 0; y < surface.height; ++y)
        for (int x = 0; x < surface.width; ++x) ASSERT_EQ(image.pixel(x, y), surface.at(x, y)) << x << "," << y;
}

TEST(QtImage, ASurfaceBecomesAnImageOfItsOwn) {
    raster::Surface odd = patterned(7, 3);  // an odd width shows a wrong row stride
    const QImage image = image_io::toQImage(odd);
    expectShows(image, odd);
    // Changing the surface after the conversion must leave the image alone; a freshly built
    // pattern gives the value the image should still hold.
    odd.at(0, 0) = raster::kWhite;
    EXPECT_EQ(image.pixel(0, 0), patterned(7, 3).at(0, 0)) << "a copy, not a view of our pixels";
    // An empty surface gives a null image, not an image of size zero.
    EXPECT_TRUE(image_io::toQImage(raster::Surface()).isNull());
}

// Both pictures get template sizes (20x10 and 20x20 dialog units) that differ from their images,
// so a test can tell image size from control size; the OK button gives the dialog a default
// button, and the centred placement serves the placement test.
gui::DialogTemplate picturesTemplate() {
    gui::DialogTemplate t;
    t.name = "PICTURES";
    t.caption = "Pictures";
    t.width = 200;
    t.height = 100;
    t.placement = gui::Placement::CenteredOnScreen;
    t.controls = {
        {gui::ControlKind::Picture, -1, "", 7, 7, 20, 10, gui::NoStyle, "TESTBANNER"},
        {gui::ControlKind::Icon, -1, "", 7, 40, 20, 20, gui::NoStyle, "TESTICON"},
        {gui::ControlKind::DefaultPushButton, gui::kIdOk, "OK", 140, 80, 50, 14, gui::TabStop, ""},
    };
    return t;
}

// Static pictures show their image pixel for pixel at the image's own size,
// whatever size the template gives the control.
TEST(QtDialogPictures, PictureAndIconShowTheirImagesWhole) {
    const raster::Surface banner = patterned(45, 12);
    const raster::Surface icon = patterned(5, 5);
    // Registered before the dialog is built, so the controls can find their images by name when
    // they are made.
    gui::registerImage("TESTBANNER", banner);
    gui::registerImage("TESTICON", icon);
    gui::DialogProc proc;
    QtDialog dialog(picturesTemplate(), nullptr, proc);
    std::vector<QLabel*> pictures;
    for (QLabel* label : dialog.window()->findChildren<QLabel*>()) {
        // Only labels that hold a pixmap are picture controls; the rest are skipped.
        if (!label->pixmap().isNull()) pictures.push_back(label);
    }
    ASSERT_EQ(pictures.size(), 2u);
    // Sorted by y so the banner (y 7) comes before the icon (y 40), whatever order findChildren
    // gives.
    std::sort(pictures.begin(), pictures.end(), [](QLabel* a, QLabel* b) { return a->y() < b->y(); });
    EXPECT_EQ(pictures[0]->size(), QSize(45, 12));
    expectShows(pictures[0]->pixmap().toImage(), banner);
    EXPECT_EQ(pictures[1]->size(), QSize(5, 5));
    expectShows(pictures[1]->pixmap().toImage(), icon);
    // Only the size comes from the image; the position still follows the template's dialog units.
    EXPECT_EQ(pictures[0]->pos(), dialog.units().toPixels(7, 7, 20, 10).topLeft());
}

// A picture the program gives is drawn at the largest whole scale that fits
// its control, every pixel a sharp square (no smoothing), at the top left or
// centred; a screen reader hears of an image by the template's name.
TEST(QtDialogPictures, AGivenPictureShowsInWholeStepsAndSharp) {
    // For a 16x12 picture: a 40x40 control fits min(40/16, 40/12) = 2; centred, the 32x24 image
    // leaves (40-32)/2 = 4 and (40-24)/2 = 8; in 10x10 the scale stays 1 and centring gives (-3,
    // -1), so the picture spills over and is clipped.
    const raster::Surface picture = patterned(16, 12);
    const struct Case {
        unsigned style;
        QSize control;
        int scale;
        QPoint at;
    } cases[] = {
        {gui::NoStyle, {40, 40}, 2, {0, 0}},        // 2.5 times fits: 2
        {gui::Centered, {40, 40}, 2, {4, 8}},
        {gui::NoStyle, {48, 36}, 3, {0, 0}},        // exactly three
        {gui::Centered, {10, 10}, 1, {-3, -1}},     // never below one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control.width());
        gui::DialogTemplate t = picturesTemplate();
        // Id 300 has no image name, so it starts empty; its text becomes the name a screen reader
        // hears.
        t.controls.push_back({gui::ControlKind::Picture, 300, "Preview of the theme", 100, 7, 30, 30, c.style, ""});
        gui::DialogProc proc;
        QtDialog dialog(t, nullptr, proc);
        QWidget* view = dialog.control(300);
        ASSERT_NE(view, nullptr);
        // Resized after the dialog is built, so the scale comes from the widget's actual size, not
        // the template's 30x30 units.
        view->resize(c.control);
        EXPECT_EQ(dialog.picture(300), nullptr);
        dialog.setPicture(300, picture);
        ASSERT_NE(dialog.picture(300), nullptr);
        // The stored picture keeps exactly the pixels it was given.
        EXPECT_EQ(dialog.picture(300)->pixels, picture.pixels);

        const QImage shown = view->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < c.control.height(); ++y) {
            for (int x = 0; x < c.control.width(); ++x) {
                // Each control pixel maps back to a picture pixel by taking away the offset and
                // dividing by the scale; with scale 2 at (4, 8), x 5 gives (5-4)/2 = 0. Pixels
                // outside the drawn picture are left unchecked.
                const int px = (x - c.at.x()) / c.scale, py = (y - c.at.y()) / c.scale;
                // Division truncates toward zero, so x just left of the offset would map to 0 too;
                // the x >= at test keeps those pixels out.
                const bool inside = x >= c.at.x() && y >= c.at.y() && px < picture.width && py < picture.height;
                if (inside) {
                    ASSERT_EQ(shown.pixel(x, y), picture.at(px, py)) << x << "," << y;
                }
            }
        }
        // The same interface is asked again after setText, so the name must follow the text while
        // the control lives.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(view);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->role(), QAccessible::Graphic);
        EXPECT_EQ(accessible->text(QAccessible::Name), "Preview of the theme");
        dialog.setText(300, "Preview of Aurora");
        EXPECT_EQ(accessible->text(QAccessible::Name), "Preview of Aurora");
        // An empty picture clears the control.
        dialog.setPicture(300, raster::Surface());
        EXPECT_EQ(dialog.picture(300), nullptr);
    }
}

TEST(QtDialogPlacement, CentredOnTheScreenWithinAPixel) {
    gui::DialogProc proc;
    QtDialog dialog(picturesTemplate(), nullptr, proc);
    dialog.window()->show();
    // Waiting for exposure lets the window system place the dialog, so frameGeometry holds its
    // real place and frame.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.window()));
    QScreen* screen = dialog.window()->screen();
    ASSERT_NE(screen, nullptr);
    const QRect area = screen->availableGeometry();
    const QRect frame = dialog.window()->frameGeometry();
    // Twice the centres, so an odd size leaves no half pixel to round.
    const int dx = (frame.left() * 2 + frame.width()) - (area.left() * 2 + area.width());
    const int dy = (frame.top() * 2 + frame.height()) - (area.top() * 2 + area.height());
    EXPECT_LE(std::abs(dx), 2) << "dialog " << frame.left() << "+" << frame.width() << " on " << area.width();
    EXPECT_LE(std::abs(dy), 2) << "dialog " << frame.top() << "+" << frame.height() << " on " << area.height();
}

// A dialog with its own task-bar button is no window kept over its owner.
TEST(QtDialogTaskbar, ATaskbarDialogIsATopLevelWindowOfItsOwn) {
    QtBackend backend;
    gui::MainWindowDesc desc;
    desc.title = "Owner";
    desc.clientWidth = 100;
    desc.clientHeight = 80;
    gui::MainWindowProc ownerProc;
    auto owner = backend.createMainWindow(desc, ownerProc);
    for (const bool taskbar : {false, true}) {
        gui::DialogTemplate t = picturesTemplate();
        t.taskbarButton = taskbar;
        gui::DialogProc proc;
        QtDialog dialog(t, owner.get(), proc);
        SCOPED_TRACE(taskbar);
        // A task-bar dialog has no parent widget and is a plain window; without a task-bar button
        // it is owned and typed as a dialog.
        EXPECT_EQ(dialog.window()->parentWidget() == nullptr, taskbar);
        EXPECT_EQ(dialog.window()->windowType(), taskbar ? Qt::Window : Qt::Dialog);
    }
}

// Shell open hands the address to the desktop's opener as one argument,
// never through a shell: a stand-in opener first on PATH records what it got.
TEST(QtShellOpen, TheAddressReachesTheOpenerAsOneArgument) {
    vnk::testing::TempFolder folder("vnk_opener");
    const std::string bin = folder.path() + "/bin";
    std::filesystem::create_directories(bin);
    const std::string record = folder.path() + "/opened";
    {
        // The script writes the argument count, then each argument on its own line.
        std::ofstream script(bin + "/xdg-open");
        // Written whole, then renamed: the watcher sees a complete record.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > '" << record << ".part'\nmv '" << record << ".part' '"
               << record << "'\n";
    }
    // Without execute rights the opener script could not be run from PATH.
    std::filesystem::permissions(bin + "/xdg-open", std::filesystem::perms::owner_all);
    const char* oldPath = std::getenv("PATH");
    // PATH may be unset; it then counts as empty.
    const std::string keptPath = oldPath ? oldPath : "";
    // Put in front, so this script is the xdg-open found first.
    setenv("PATH", (bin + ":" + keptPath).c_str(), 1);

    // The folder is watched, not the record, since the record only comes into being by the rename.
    QFileSystemWatcher watcher({QString::fromStdString(folder.path())});
    QSignalSpy changed(&watcher, &QFileSystemWatcher::directoryChanged);
    QtBackend backend;
    // The space and the semicolon would split the address and run a second command that makes the
    // file pwned, if it went through a shell.
    const std::string address = "https://example.org/a b;touch pwned";
    backend.shellOpen(nullptr, address);
    // The loop ends once the record exists, or after a 10-second wait with no change; other
    // changes to the folder, such as the part file, only start another wait.
    while (!std::filesystem::exists(record) && changed.wait(10000)) {}
    // PATH is put back before any ASSERT, which would return early and leave it changed.
    setenv("PATH", keptPath.c_str(), 1);

    std::ifstream in(record);
    ASSERT_TRUE(in) << "the opener never ran";
    std::string count, argument;
    std::getline(in, count);
    std::getline(in, argument);
    // Exactly one argument: the address was not split at its space or semicolon.
    EXPECT_EQ(count, "1");
    EXPECT_EQ(argument, address);
    EXPECT_FALSE(std::filesystem::exists(folder.path() + "/pwned"));
}

}  // namespace
}  // namespace vnk::qt
