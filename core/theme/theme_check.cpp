/*
 * Checks a theme file, and what it names, the way the game and launcher will see them, collecting
 * findings as errors or warnings rather than stopping at the first. check resolves the path,
 * taking a folder N to mean its N.the, then decodes the record and tests its size, its place and
 * its text fields. checkSettings then tests each named picture by its length, range-checks the
 * numbers and gathers the music and sounds for judgeMediaFiles. judgeMediaFiles reads each media
 * file within its budget and asks judgeMedia about them all together, so the player runs once per
 * check. findingLine formats one finding for output.
 */
#include "core/theme/theme_check.h"

#include "base/codepage1252.h"
#include "base/file_io.h"
#include "base/files.h"
#include "base/list_order.h"
#include "core/theme/media_budget.h"
#include "core/theme/picture_kinds.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <optional>

namespace vnk::theme {

namespace {

// Values above these limits are reported as findings; nothing is clamped.
constexpr std::size_t kMaxDescription = 250;
constexpr std::uint16_t kMaxVolume = 64;
constexpr std::uint16_t kMaxTransparency = 255;

// Record indexes of the name fields (the pictures' are in picture_kinds.h).
constexpr std::size_t kThemeFileField = 0;

std::string quoted(const std::string& name) { return "\"" + name + "\""; }

bool equalNoCase(std::string_view a, std::string_view b) { return base::compareNoCase(a, b) == 0; }

void add(std::vector<Finding>& out, std::string field, std::string message,
         Severity severity = Severity::Error) {
    // Findings are errors unless told otherwise, so only warnings need to name their severity.
    out.push_back(Finding{severity, std::move(field), std::move(message)});
}

bool isBareName(const std::string& name) {
    // An empty name would pass here; checkSettings deals with empty names before it calls this.
    return name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\\') == std::string::npos;
}

const std::uint8_t* data(const base::FileContents& file) {
    return reinterpret_cast<const std::uint8_t*>(file.bytes.data());
}

// A picture is judged by its length alone, so none of it is read.
void checkPicture(std::vector<Finding>& out, const std::string& key, const std::string& name,
                  const std::string& folder, PictureKind kind) {
    // The 0 passed as the byte limit goes with the length-only test, since only fileSize is used;
    // a file that cannot be opened is reported as missing from the theme folder.
    const base::FileContents file = base::readFileBytes(base::joinPath(folder, name), 0);
    if (!file.ok()) {
        add(out, key, quoted(name) + " is not in the theme folder");
        return;
    }
    const PictureKindInfo& info = pictureKindInfo(kind);
    // Raw pictures take 3 bytes a pixel: 230 400 bytes for the 320 x 240 background, 60 000 for
    // the game window and 2 100 for the blocks.
    if (file.fileSize != info.rawBytes()) {
        add(out, key,
            quoted(name) + " holds " + std::to_string(file.fileSize) + " bytes; a " + std::to_string(info.width) +
                " x " + std::to_string(info.height) + " picture holds " + std::to_string(info.rawBytes()));
    }
}

// The five bytes Windows-1252 leaves without a character: the code page
// gives them the control characters of the same number.
bool isUndefinedInCp1252(unsigned char byte) {
    // A byte in the range counts only if the code page maps it to itself, which marks it as
    // undefined.
    return byte >= 0x80 && byte <= 0x9F && base::cp1252ToCodePoint(byte) == byte;
}

}  // namespace

ThemeSettings settingsOf(const ThemeFileRecord& record) {
    ThemeSettings settings;
    const auto fields = nameFields(record);
    // Each name is read within its 80-byte field, so an unterminated field still yields text;
    // check clears those names afterwards.
    for (std::size_t i = 0; i < kNameFieldCount; ++i) settings.names[i] = fieldText(fields[i], kNameFieldWidth);
    settings.musicVolume = record.musicVolume;
    settings.soundVolume = record.soundVolume;
    settings.windowTransparency = record.windowTransparency;
    settings.fontColor = record.fontColor;
    settings.fontShadowColor = record.fontShadowColor;
    settings.useFontShadow = record.useFontShadow;
    settings.description = fieldText(record.description);
    return settings;
}

bool ThemeCheck::hasErrors() const {
    // Warnings alone never make the check fail.
    return std::any_of(findings.begin(), findings.end(),
                       [](const Finding& f) { return f.severity == Severity::Error; });
}

std::vector<Finding> ThemeChecker::judgeMediaFiles(const std::vector<MediaToJudge>& files) {
    // Each file's findings in its place; the player is asked about the rest at once.
    std::vector<std::vector<Finding>> found(files.size());
    std::vector<base::FileContents> contents;
    std::vector<MediaFile> asked;
    std::vector<std::size_t> askedAt;
    // The reserve keeps contents from reallocating, so the string_views pushed into asked keep
    // pointing at live bytes.
    contents.reserve(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        const MediaToJudge& media = files[i];
        const std::string name = base::baseName(media.path);
        // Judged whole, as much of it as the game reads.
        const MediaBudget& budget = mediaBudget(media.role);
        // The read stops at the budget, and longer tells that the file went on past it.
        base::FileContents file = base::readFileBytes(media.path, budget.fileBytes);
        if (!file.ok()) {
            add(found[i], media.field, quoted(name) + " is not in the theme folder");
        } else if (file.longer) {
            add(found[i], media.field,
                quoted(name) + " is larger than the " + megabytesText(budget.fileBytes) + " the game reads");
        } else {
            contents.push_back(std::move(file));
            // The view points into the element just stored, not into the local it was moved from.
            asked.push_back(MediaFile{media.role, contents.back().bytes});
            askedAt.push_back(i);
        }
    }
    // asked and verdicts share one order, so askedAt maps each verdict back to its file.
    const std::vector<MediaVerdict> verdicts = judgeMedia(judge_, asked);
    for (std::size_t k = 0; k < verdicts.size(); ++k) {
        const MediaVerdict& verdict = verdicts[k];
        // An empty message is a plain Plays and gives no finding.
        if (verdict.message.empty()) continue;
        const MediaToJudge& media = files[askedAt[k]];
        add(found[askedAt[k]], media.field, quoted(base::baseName(media.path)) + " " + verdict.message,
            verdict.plays() ? Severity::Warning : Severity::Error);
    }
    std::vector<Finding> out;
    // Flattened in file order, so each file's read errors and verdicts sit together.
    for (std::vector<Finding>& each : found) out.insert(out.end(), each.begin(), each.end());
    return out;
}

std::vector<Finding> ThemeChecker::checkSettings(const ThemeSettings& settings, const std::string& folder) {
    std::vector<Finding> out;
    const std::size_t blocksField = pictureKindInfo(PictureKind::Blocks).field;
    std::vector<MediaToJudge> media;
    // Field 0 is the theme file itself, which check tests, so the loop starts at the first
    // picture.
    for (std::size_t i = kThemeFileField + 1; i < kNameFieldCount; ++i) {
        const std::string key(kNameFieldNames[i]);
        const std::string& name = settings.names[i];
        // The blocks picture is the only name field that may not be left empty.
        if (name.empty()) {
            // Every other picture may be left out; without this one the pieces are drawn in nothing.
            if (i == blocksField) add(out, key, "no blocks picture: the pieces cannot be seen");
        } else if (!isBareName(name)) {
            add(out, key, quoted(name) + " is not a bare file name");
        } else if (const std::optional<PictureKind> picture = pictureKindOfField(i)) {
            checkPicture(out, key, name, folder, *picture);
        } else {
            // The pictures come first in the record, so the media's findings follow them in order.
            media.push_back({key, i == kMusicField ? MediaRole::Music : MediaRole::Sound, base::joinPath(folder, name)});
        }
    }
    std::vector<Finding> judged = judgeMediaFiles(media);
    out.insert(out.end(), judged.begin(), judged.end());
    // Each range test stands alone, so several can be reported at once.
    if (settings.musicVolume > kMaxVolume) {
        add(out, "musicVolume", std::to_string(settings.musicVolume) + " is over 64");
    }
    if (settings.soundVolume > kMaxVolume) {
        add(out, "soundVolume", std::to_string(settings.soundVolume) + " is over 64");
    }
    if (settings.windowTransparency > kMaxTransparency) {
        add(out, "windowTransparency", std::to_string(settings.windowTransparency) + " is over 255");
    }
    // Only a drawn shadow can hide the text.
    if (settings.useFontShadow != 0 && settings.fontColor == settings.fontShadowColor) {
        add(out, "fontShadowColor",
            "the same as fontColor (" + std::to_string(settings.fontColor) + "): the text cannot be read",
            Severity::Warning);
    }
    const std::string& text = settings.description;
    if (text.size() > kMaxDescription) {
        // The length and any bad byte are reported separately, so one text can have both findings.
        add(out, "description", std::to_string(text.size()) + " characters; at most 250");
    }
    for (std::size_t i = 0; i < text.size(); ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[i]);
        if (isUndefinedInCp1252(byte)) {
            char hex[8];
            // hex holds "0x", two digits and the ending zero, within its 8 bytes.
            std::snprintf(hex, sizeof hex, "0x%02X", byte);
            add(out, "description",
                std::string("byte ") + hex + " at character " + std::to_string(i + 1) + " is not Windows-1252 text");
            // Only the first such byte is reported.
            break;
        }
    }
    return out;
}

ThemeCheck ThemeChecker::check(const std::string& path) {
    ThemeCheck result;
    std::vector<Finding>& out = result.findings;
    // Every early exit marks the result as unchecked and returns it with the one finding made so
    // far.
    const auto cannotCheck = [&](std::string message) {
        add(out, "theme file", std::move(message));
        result.checked = false;
        return result;
    };
    const std::optional<std::string> given = base::resolveExisting(path);
    if (!given) return cannotCheck(quoted(path) + " does not exist");
    std::string themePath = *given;
    // A folder named N stands for the file N.the inside it.
    if (base::folderExists(themePath)) {
        const std::string folderName = base::baseName(themePath);
        const std::optional<std::string> file = base::resolveExisting(base::joinPath(themePath, folderName + ".the"));
        if (!file || !base::fileExists(*file)) {
            return cannotCheck("the folder " + quoted(folderName) + " holds no " + quoted(folderName + ".the"));
        }
        themePath = *file;
    }
    // Read up to the record's size; a file of another length is still decoded from the bytes read,
    // and its length is reported below.
    const base::FileContents file = base::readFileBytes(themePath, kThemeFileSize);
    if (!file.ok()) return cannotCheck("cannot open " + quoted(path));
    const std::string fileName = base::baseName(themePath);
    const std::string folder = base::parentFolder(themePath);
    // A wrong size is a finding, not a reason to stop; the rest is still checked.
    if (file.fileSize != kThemeFileSize) {
        add(out, "theme file", quoted(fileName) + " holds " + std::to_string(file.fileSize) + " bytes; a theme file holds 1066");
    }
    const std::string folderName = base::baseName(folder);
    // Drops the last four characters, as of ".the", and compares what remains with the folder's
    // name ignoring case: "Ice.the" in "ice" passes, "Ice.the" in "Fire" does not.
    if (fileName.size() < 4 || !equalNoCase(fileName.substr(0, fileName.size() - 4), folderName)) {
        add(out, "theme file",
            quoted(fileName) + " lies in the folder " + quoted(folderName) +
                "; the launcher lists only a folder N holding N.the");
    }

    ThemeFileRecord record = emptyRecord();
    // A short file fills only the fields it covers; the rest keep the empty record's values.
    decodeRecord(data(file), file.bytes.size(), record);
    // Text fields the file covers must end within their width.
    // A field without its zero is reported once, not again for what it then seems to say.
    ThemeSettings settings = settingsOf(record);
    bool themeFileEnds = true;
    const auto fields = nameFields(record);
    for (std::size_t i = 0; i < kNameFieldCount; ++i) {
        const std::size_t offset = i * kNameFieldWidth;
        // Only fields the file covers whole are tested: a 500-byte file covers fields 0 to 5,
        // which end at byte 480, but not field 6, which would end at 560.
        if (file.bytes.size() >= offset + kNameFieldWidth &&
            !std::memchr(fields[i], 0, kNameFieldWidth)) {
            add(out, std::string(kNameFieldNames[i]), "no ending zero within its 80 bytes");
            // Cleared so that the later checks do not report this field again under what it seems
            // to name.
            settings.names[i].clear();
            if (i == kThemeFileField) themeFileEnds = false;
        }
    }
    // The description is tested only when the file holds the whole record.
    if (file.bytes.size() >= kThemeFileSize && !std::memchr(record.description, 0, kDescriptionWidth)) {
        add(out, "description", "no ending zero within its 255 bytes");
        settings.description.clear();
    }

    const std::string& storedName = settings.names[kThemeFileField];
    if (!themeFileEnds) {
        // Reported above.
    } else if (storedName.empty()) {
        add(out, "themeFile", "empty: the editor opens the file as no theme at all");
    } else if (!equalNoCase(storedName, fileName)) {
        add(out, "themeFile", "names " + quoted(storedName) + ", but the file is " + quoted(fileName));
    }
    // The settings go on with their cleared fields, so only names that end within their fields are
    // looked up as files.
    std::vector<Finding> rest = checkSettings(settings, folder);
    out.insert(out.end(), rest.begin(), rest.end());
    result.settings = std::move(settings);
    result.folder = folder;
    return result;
}

std::string findingLine(const Finding& finding) {
    // Gives one line a finding, such as "error: background: ..." or "warning: fontShadowColor:
    // ...".
    return std::string(finding.severity == Severity::Error ? "error: " : "warning: ") + finding.field + ": " +
           finding.message;
}

}  // namespace vnk::theme
