#include "base/status.h"

#include <gtest/gtest.h>

namespace vnk::base {
namespace {

// A failure is one whatever its text: an empty text must not read as success.
TEST(StatusTest, OnlyTheDefaultIsSuccess) {
    struct Case {
        const char* label;
        Status status;
        bool ok;
        const char* message;
    };
    const Case cases[] = {
        {"nothing went wrong", Status(), true, ""},
        {"a failure with its text", Status::failure("the disk is full"), false, "the disk is full"},
        {"a failure without text", Status::failure(""), false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(c.status.ok(), c.ok);
        EXPECT_EQ(static_cast<bool>(c.status), c.ok);
        EXPECT_EQ(c.status.message(), c.message);
    }
}

}  // namespace
}  // namespace vnk::base
