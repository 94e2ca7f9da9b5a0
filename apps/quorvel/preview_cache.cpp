#include "apps/quorvel/preview_cache.h"

#include "base/file_io.h"
#include "base/files.h"
#include "core/raster/frame_buffer.h"
#include "core/settings/game_folder.h"
#include "core/settings/user_folders.h"
#include "core/theme/picture_kinds.h"
#include "core/theme/theme_file.h"

#include <sys/stat.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace vnk::quorvel {

namespace {

constexpr std::string_view kMagic = "vornak-theme-kit preview 2\n";
constexpr int kWidth = raster::FrameBuffer::kWidth;
constexpr int kHeight = raster::FrameBuffer::kHeight;
constexpr std::size_t kScreenBytes = static_cast<std::size_t>(kWidth) * kHeight * 3;
// The screen and three short texts; anything larger is not one of ours.
constexpr std::size_t kEntryLimit = kScreenBytes + 64 * 1024;

// One line of the stamp: the name, then its size and time, or "none".
void stampFile(std::string& stamp, const std::string& path) {
    stamp += path;
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        stamp += " none\n";
        return;
    }
    stamp += ' ' + std::to_string(info.st_size) + ' ' + std::to_string(info.st_mtim.tv_sec) + '.' +
             std::to_string(info.st_mtim.tv_nsec) + ' ' + std::to_string(info.st_ino) + '\n';
}

// FNV-1a: a file name from any path.
std::uint64_t hashOf(std::string_view text) {
    std::uint64_t hash = 0xcbf29ce484222325ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

// A field is its length in decimal, a blank, the bytes and a line break, so
// any name (line breaks and all) comes back as it went in.
void putField(std::string& out, std::string_view field) {
    out += std::to_string(field.size());
    out += ' ';
    out += field;
    out += '\n';
}

std::optional<std::string_view> takeField(std::string_view& in) {
    std::size_t length = 0;
    const auto [end, error] = std::from_chars(in.data(), in.data() + in.size(), length);
    if (error != std::errc() || end == in.data() + in.size() || *end != ' ') return std::nullopt;
    const std::size_t start = static_cast<std::size_t>(end - in.data()) + 1;
    if (length > in.size() - start || in.size() - start - length < 1 || in[start + length] != '\n') {
        return std::nullopt;
    }
    const std::string_view field = in.substr(start, length);
    in.remove_prefix(start + length + 1);
    return field;
}

}  // namespace

std::string previewStamp(const std::string& themeFolder, const std::string& gameFolder) {
    std::string stamp;
    const std::string name = base::baseName(themeFolder);
    const std::optional<std::string> file = base::resolveExisting(base::joinPath(themeFolder, name + ".the"));
    stampFile(stamp, file.value_or(base::joinPath(themeFolder, name + ".the")));
    if (file) {
        if (const std::optional<std::string> bytes = theme::readThemeBytes(*file)) {
            theme::ThemeFileRecord record = theme::emptyRecord();
            theme::decodeRecord(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size(), record);
            const auto fields = theme::nameFields(record);
            for (const theme::PictureKind kind : theme::kPicturesInRecordOrder) {
                // As the theme's loading takes the names: bare, found without regard to case.
                const std::string stored =
                    base::baseName(theme::fieldText(fields[theme::pictureKindInfo(kind).field], theme::kNameFieldWidth));
                if (stored.empty() || stored == "." || stored == "..") continue;
                const std::string path = base::joinPath(themeFolder, stored);
                stampFile(stamp, base::resolveExisting(path).value_or(path));
            }
        }
    }
    const settings::GameFolder game(gameFolder);
    for (const std::string& path : {game.fontSheet(), game.infoPanel()}) {
        stampFile(stamp, base::resolveExisting(path).value_or(path));
    }
    return stamp;
}

std::string PreviewCache::defaultFolder() {
    const std::string kit = settings::kitCacheFolder();
    return kit.empty() ? std::string() : base::joinPath(kit, "previews");
}

std::string PreviewCache::entryPath(const std::string& themeFolder) const {
    char name[32];
    std::snprintf(name, sizeof name, "%016llx.preview", static_cast<unsigned long long>(hashOf(themeFolder)));
    return base::joinPath(folder_, name);
}

std::optional<ThemePreview> PreviewCache::find(const std::string& themeFolder, const std::string& stamp) const {
    if (folder_.empty()) return std::nullopt;
    const base::FileContents file = base::readFileBytes(entryPath(themeFolder), kEntryLimit);
    if (!file.ok() || file.longer) return std::nullopt;
    std::string_view in = file.bytes;
    if (!in.starts_with(kMagic)) return std::nullopt;
    in.remove_prefix(kMagic.size());
    const std::optional<std::string_view> folder = takeField(in);
    const std::optional<std::string_view> kept = takeField(in);
    const std::optional<std::string_view> missing = takeField(in);
    // Another theme whose path hashed alike, or an older state of this one.
    if (!folder || *folder != themeFolder || !kept || *kept != stamp || !missing) return std::nullopt;
    if (in.size() != kScreenBytes) return std::nullopt;
    ThemePreview preview{raster::Surface(kWidth, kHeight), std::string(*missing)};
    const auto* bytes = reinterpret_cast<const unsigned char*>(in.data());
    for (raster::Rgb32& pixel : preview.screen.pixels) {
        pixel = raster::rgb(bytes[0], bytes[1], bytes[2]);
        bytes += 3;
    }
    return preview;
}

bool PreviewCache::store(const std::string& themeFolder, const std::string& stamp, const ThemePreview& preview) const {
    const raster::Surface& screen = preview.screen;
    if (folder_.empty() || screen.width != kWidth || screen.height != kHeight ||
        screen.pixels.size() != static_cast<std::size_t>(kWidth) * kHeight) {
        return false;
    }
    // The cache folder and those above it may not exist yet on a fresh account.
    if (!settings::makeFolders(folder_)) return false;
    std::string entry(kMagic);
    putField(entry, themeFolder);
    putField(entry, stamp);
    putField(entry, preview.missing);
    // The screen's colours as a .raw picture holds them, three bytes a pixel:
    // read back in a fraction of the time a PNG takes to decode, or the theme to draw.
    const std::size_t start = entry.size();
    entry.resize(start + kScreenBytes);
    char* out = entry.data() + start;
    for (const raster::Rgb32 pixel : screen.pixels) {
        *out++ = static_cast<char>(raster::redOf(pixel));
        *out++ = static_cast<char>(raster::greenOf(pixel));
        *out++ = static_cast<char>(raster::blueOf(pixel));
    }
    return base::replaceFile(entryPath(themeFolder), entry);
}

void PreviewCache::forget(const std::string& themeFolder) const {
    if (!folder_.empty()) base::deleteFile(entryPath(themeFolder));
}

}  // namespace vnk::quorvel
