#pragma once

#include <string>
#include <utility>

namespace vnk::base {

// What went wrong, as the text a program shows or prints; no text when nothing
// did. The core reports through these and never asks or tells the user itself.
class [[nodiscard]] Status {
public:
    Status() = default;
    static Status failure(std::string message) { return Status(std::move(message)); }

    bool ok() const { return message_.empty(); }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return message_; }

private:
    explicit Status(std::string message) : message_(std::move(message)) {}
    std::string message_;
};

}  // namespace vnk::base
