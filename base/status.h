#pragma once

#include <string>
#include <utility>

namespace vnk::base {

// What went wrong, as the text a program shows or prints; nothing when
// nothing did. The core reports through these and never asks or tells the user itself.
class [[nodiscard]] Status {
public:
    Status() = default;
    // A failure even when no text was found for it.
    static Status failure(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }

private:
    explicit Status(std::string message) : message_(std::move(message)), failed_(true) {}
    std::string message_;
    bool failed_ = false;
};

}  // namespace vnk::base
