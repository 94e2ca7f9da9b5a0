/*
 * Checks that showError and showErrorFormat show an ownerless OK box with the Error caption and
 * icon. The formatted text passes through a buffer of kErrorFormatBufferSize, which keeps at most
 * one character fewer than its size. Each test's HeadlessBackend installs itself for that test and
 * records the boxes.
 */
#include "platform/gui/error_box.h"

#include "platform/headless/headless_backend.h"

#include <gtest/gtest.h>

namespace vnk::gui {
namespace {

using headless::HeadlessBackend;

TEST(ErrorBox, IsAnOwnerlessErrorBoxWithOk) {
    HeadlessBackend backend;
    EXPECT_EQ(showError("Cannot load font table."), Answer::Ok);
    EXPECT_EQ(showErrorFormat("Cannot open %s (%d)", "themes/1/1.the", 2), Answer::Ok);

    ASSERT_EQ(backend.messageBoxes().size(), 2u);
    for (const headless::RecordedMessageBox& box : backend.messageBoxes()) {
        EXPECT_EQ(box.request.caption, "Error");
        EXPECT_EQ(box.request.icon, Icon::Error);
        EXPECT_EQ(box.request.buttons, Buttons::Ok);
        EXPECT_EQ(box.request.owner, nullptr);
    }
    EXPECT_EQ(backend.messageBoxes()[0].request.text, "Cannot load font table.");
    EXPECT_EQ(backend.messageBoxes()[1].request.text, "Cannot open themes/1/1.the (2)");
}

TEST(ErrorBox, AnOverLongFormatIsCutAtTheBuffer) {
    HeadlessBackend backend;
    const std::string path(5000, 'p');
    showErrorFormat("File %s not found", path.c_str());
    // Exactly as long as the buffer can keep, so nothing is cut.
    showErrorFormat("%s", std::string(kErrorFormatBufferSize - 1, 'x').c_str());
    showErrorFormat("short");  // the buffer is shared: nothing of the long text may remain

    ASSERT_EQ(backend.messageBoxes().size(), 3u);
    // "File " takes 5 of the size - 1 characters the buffer keeps, and the path fills the rest;
    // the trailing text is cut off.
    EXPECT_EQ(backend.messageBoxes()[0].request.text, "File " + std::string(kErrorFormatBufferSize - 1 - 5, 'p'));
    EXPECT_EQ(backend.messageBoxes()[1].request.text, std::string(kErrorFormatBufferSize - 1, 'x'));
    EXPECT_EQ(backend.messageBoxes()[2].request.text, "short");
}

}  // namespace
}  // namespace vnk::gui
