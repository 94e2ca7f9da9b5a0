#include "base/large_buffer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace vnk::base {
namespace {

// The flags the kernel keeps for the mapping that holds `address` ("rd wr mr ... hg" when large pages were advised).
std::string mappingFlags(const void* address) {
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    std::ifstream maps("/proc/self/smaps");
    bool inside = false;
    for (std::string line; std::getline(maps, line);) {
        std::uintptr_t from = 0, to = 0;
        char dash = 0;
        std::istringstream range(line);
        if (range >> std::hex >> from >> dash >> to && dash == '-') {
            inside = from <= at && at < to;
        } else if (inside && line.rfind("VmFlags:", 0) == 0) {
            return line.substr(8) + " ";
        }
    }
    return "";
}

// The buffer's memory belongs to the allocator, which hands it out again once
// it is freed: nothing readied in it may stay with its pages.
TEST(LargeBufferTest, ReadyingLeavesNoAdviceOnTheAllocatorsMemory) {
    std::vector<char> buffer(16u << 20);
    prepareLargeBuffer(buffer.data(), buffer.size());
    const std::string flags = mappingFlags(buffer.data() + buffer.size() / 2);
    ASSERT_NE(flags, "") << "no mapping found for the buffer";
    EXPECT_EQ(flags.find(" hg "), std::string::npos) << flags;
    buffer[buffer.size() / 2] = 1;  // still the caller's to fill
}

}  // namespace
}  // namespace vnk::base
