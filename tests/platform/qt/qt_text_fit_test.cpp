/*
 * Tests how dialog texts that overflow their boxes are shrunk, using a QtDialog built from a
 * one-control template. Each case compares the control's font pixel size with the dialog's.
 * Overflowing text shrinks but not below kSmallestFitPixels, fitting text keeps the dialog size,
 * and cutTexts must report nothing cut. Further tests check that setText refits in both
 * directions, that fittingFont stops at the floor, and that classic dialog font names map to
 * Liberation Sans with base units near 6x13.
 */
#include "platform/qt/qt_dialog.h"
#include "platform/qt/qt_text_fit.h"
#include "tests/support/qt/qt_test_app.h"
#include "tests/support/qt/qt_text_fit_check.h"

#include <QCheckBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLabel>

#include <gtest/gtest.h>

#include <string>

namespace vnk::qt {
namespace {

using qt::testing::cutTexts;

constexpr int kText = 201;
constexpr int kCheck = 202;

const char* const kLongSentence =
    "Please enter a value between 0 and 255. (0 = Completely transparent; 255 = Completely solid)";

// Builds a 200x100 template with one control at (5,5). Its id is picked by kind (201 for text, 202
// for a check box), and callers look the control up by that id.
gui::DialogTemplate oneText(gui::ControlKind kind, std::string text, int width, int height, unsigned style) {
    gui::DialogTemplate t;
    t.name = "FIT";
    t.caption = "Fit";
    t.width = 200;
    t.height = 100;
    t.controls = {
        {kind, kind == gui::ControlKind::Text ? kText : kCheck, std::move(text), 5, 5, width, height, style, {}}};
    return t;
}

int pixelSize(const QWidget* widget) { return QFontInfo(widget->font()).pixelSize(); }

TEST(QtTextFit, TextsThatDoNotFitShrinkUntilTheyDo) {
    struct Case {
        const char* what;
        gui::ControlKind kind;
        std::string text;
        int width, height;
        unsigned style;
        bool shrinks;
    };
    const Case cases[] = {
        {"short text keeps the dialog font", gui::ControlKind::Text, "Level:", 60, 8, gui::NoStyle, false},
        {"long sentence, narrow box", gui::ControlKind::Text, kLongSentence, 120, 18, gui::NoStyle, true},
        {"centred", gui::ControlKind::Text, kLongSentence, 120, 18, gui::Centered, true},
        {"sunken frame and its indent", gui::ControlKind::Text, kLongSentence, 120, 18, gui::Sunken, true},
        {"check box label", gui::ControlKind::CheckBox, "Play the game's own &sounds", 90, 10, gui::NoStyle, true},
        {"check box label that fits", gui::ControlKind::CheckBox, "&Sounds", 90, 10, gui::NoStyle, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gui::DialogProc proc;
        QtDialog dialog(oneText(c.kind, c.text, c.width, c.height, c.style), nullptr, proc);
        QWidget* widget = dialog.control(c.kind == gui::ControlKind::Text ? kText : kCheck);
        ASSERT_NE(widget, nullptr);
        // The dialog window's own font size is the reference each control is measured against.
        const int dialogSize = QFontInfo(dialog.window()->font()).pixelSize();
        if (c.shrinks) {
            EXPECT_LT(pixelSize(widget), dialogSize);
            EXPECT_GE(pixelSize(widget), kSmallestFitPixels);
        } else {
            EXPECT_EQ(pixelSize(widget), dialogSize);
        }
        // cutTexts rebuilds from the same template. An empty result means every text shows in
        // full.
        EXPECT_TRUE(cutTexts(oneText(c.kind, c.text, c.width, c.height, c.style)).empty());
    }
}

TEST(QtTextFit, NewTextRefitsAndGrowsBack) {
    gui::DialogProc proc;
    QtDialog dialog(oneText(gui::ControlKind::Text, "Short", 120, 18, gui::NoStyle), nullptr, proc);
    QWidget* label = dialog.control(kText);
    const int dialogSize = QFontInfo(dialog.window()->font()).pixelSize();
    ASSERT_EQ(pixelSize(label), dialogSize);

    dialog.setText(kText, kLongSentence);
    EXPECT_LT(pixelSize(label), dialogSize);
    // Judged by the label's own sizing.
    auto* shown = qobject_cast<QLabel*>(label);
    ASSERT_NE(shown, nullptr);
    // The wrapped text's height at the label's width must fit the label's height, allowing
    // kRoundingOverhang pixels for rounding.
    EXPECT_LE(shown->heightForWidth(shown->width()), shown->height() + kRoundingOverhang);

    dialog.setText(kText, "Short again");
    // Fitting runs again on each setText, so a short text gets the full dialog size back.
    EXPECT_EQ(pixelSize(label), dialogSize);
}

TEST(QtTextFit, NoTextShrinksBelowTheFloor) {
    // A box no text can fit: the floor size, not an unreadable one.
    const QFont font = dialogFont("MS Sans Serif", 8);
    // A 20x5 box holds the sentence at no size, so the result can only be the floor.
    const QFont fitted = fittingFont(font, QString::fromUtf8(kLongSentence), QSize(20, 5), Qt::TextWordWrap);
    EXPECT_EQ(fitted.pixelSize(), kSmallestFitPixels);
    // Only the size changes; the family is kept.
    EXPECT_EQ(fitted.family(), font.family());
}

TEST(QtDialogFont, ClassicFontsGetAStandInWithTheClassicBaseUnits) {
    // The test is skipped without those fonts, because the substitution it checks depends on them
    // being installed.
    if (!qt::testing::testFontsLoaded()) GTEST_SKIP() << "the Liberation and DejaVu font files are not installed";
    for (const char* name : {"MS Sans Serif", "MS Shell Dlg"}) {
        SCOPED_TRACE(name);
        const QFont font = dialogFont(name, 8);
        EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"));
        const DialogUnits units = DialogUnits::of(font);
        // The classic font's are 6x13. The width matters most: wider, and texts
        // laid out for the classic font no longer fit.
        EXPECT_EQ(units.baseX, 6);
        // Height may differ by 2 pixels, while width must be exact, because wider characters break
        // layouts made for the classic font.
        EXPECT_NEAR(units.baseY, 13, 2);
    }
}

}  // namespace
}  // namespace vnk::qt
