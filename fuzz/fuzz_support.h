#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What every fuzz target shares: a scratch folder of its own for the files a
// reader must find on disk, and a backend that takes the readers' message
// boxes quietly.
namespace vnk::fuzz {

// A fresh folder made once per process, kept until it ends.
const std::string& scratchFolder();

// Writes the bytes as the whole file scratchFolder()/relative (folders made).
std::string writeScratchFile(const std::string& relative, const std::uint8_t* data, std::size_t size);
std::string writeScratchFile(const std::string& relative, std::string_view bytes);

// Crashes on purpose, so the fuzzer keeps the input, when `holds` is false.
void check(bool holds, const char* what);

}  // namespace vnk::fuzz

// Each target gives its seed inputs, made by the kit's own code.
std::vector<std::string> vnkFuzzSeeds();

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
