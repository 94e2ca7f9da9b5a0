#pragma once

#include <filesystem>

namespace vnk::bench {

// A game folder in a fresh temporary folder: the shipped font sheet and
// information panel, and the sample theme saved as the kit saves it. Made
// current; left and removed when it goes, so declare it before whatever
// holds files open in it.
class SampleGameFolder {
public:
    SampleGameFolder();
    ~SampleGameFolder();
    SampleGameFolder(const SampleGameFolder&) = delete;
    SampleGameFolder& operator=(const SampleGameFolder&) = delete;

    const std::filesystem::path& path() const { return folder_; }

private:
    std::filesystem::path folder_;
};

}  // namespace vnk::bench
