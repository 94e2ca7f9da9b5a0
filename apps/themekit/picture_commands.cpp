/*
 * Carries out three commands: import turns a picture in any format the codec reads into the .raw
 * bytes of one theme picture kind, export turns such .raw bytes back into a PNG, and check gathers
 * a theme's findings and its unused files. Import and export check their option names before they
 * touch any file, so a bad name gives the usage exit code and nothing is read or written. Import
 * and export report on `err`, while check writes its whole report, text or JSON, to `out`.
 */
#include "apps/themekit/picture_commands.h"

#include "apps/themekit/png_writer.h"
#include "apps/themekit/record_json.h"
#include "apps/themekit/themekit_commands.h"
#include "base/file_io.h"
#include "base/files.h"
#include "core/raster/picture_import.h"
#include "core/raster/raw_image.h"
#include "core/scene/text_contrast.h"
#include "core/theme/picture_kinds.h"
#include "core/theme/theme_check.h"
#include "core/theme/unused_files.h"
#include "platform/checker/kit_checker.h"
#include "platform/image_io/qt_picture_codec.h"

#include <optional>

namespace vnk::themekit {

namespace {

// An empty fit means no --fit was given, so the picture must already have the kind's size; any
// other text goes through pictureFitNamed, and an unknown name comes back as nullopt, which the
// caller turns into a usage error.
std::optional<raster::PictureFit> fitNamed(const std::string& fit) {
    if (fit.empty()) return raster::PictureFit::Exact;
    return raster::pictureFitNamed(fit);
}

// Prints the message and returns kExitUsage, so a caller can report and return in one statement.
int usage(std::FILE* err, const std::string& what) {
    std::fprintf(err, "themekit: %s\n", what.c_str());
    return kExitUsage;
}

}  // namespace

int runImport(const std::string& source, const std::string& output, const std::string& kind,
              const std::string& fit, std::FILE* err) {
    const std::optional<theme::PictureKind> pictureKind = theme::pictureKindNamed(kind);
    if (!pictureKind) return usage(err, "--as takes background, blocks or window, not " + kind);
    // The kind and the fit are both checked before the codec is made, so either bad name ends with
    // exit code 2 and no file is opened.
    const std::optional<raster::PictureFit> pictureFit = fitNamed(fit);
    if (!pictureFit) return usage(err, "--fit takes fit, fill, stretch or crop, not " + fit);

    image_io::QtPictureCodec codec;
    const raster::PictureImport picture = raster::importPictureFile(codec, source, *pictureKind, *pictureFit);
    // The size mismatch is tested before `raw`, so a picture that merely has the wrong size gets
    // the hint about --fit instead of a bare decode error.
    if (picture.wrongSize) {
        std::fprintf(err, "themekit: %s Give --fit fit, fill, stretch or crop to make it fit.\n",
                     raster::sizeMismatchText(base::baseName(source), picture.size, *pictureKind).c_str());
        return kExitFailed;
    }
    if (!picture.raw) {
        std::fprintf(err, "themekit: %s\n", picture.error.c_str());
        return kExitFailed;
    }
    const std::optional<std::string>& bytes = picture.raw;
    // replaceFile's failure cause is appended straight after the path, so the message names both
    // what failed and why.
    if (!base::replaceFile(output, *bytes)) {
        std::fprintf(err, "themekit: cannot write %s%s\n", output.c_str(), base::writeFailureCause().c_str());
        return kExitFailed;
    }
    return kExitOk;
}

int runExport(const std::string& input, const std::string& output, const std::string& kind, std::FILE* err) {
    const std::optional<theme::PictureKind> pictureKind = theme::pictureKindNamed(kind);
    if (!pictureKind) return usage(err, "--as takes background, blocks or window, not " + kind);
    const theme::PictureKindInfo& info = theme::pictureKindInfo(*pictureKind);
    std::string error;
    // The expected pixel count of the kind is passed in, so a file of any other length fails here;
    // the message then names the kind's size, for example a background's 320 x 240 from the usage
    // text.
    const auto bytes = raster::readRawPictureQuietly(input, info.pixelCount(), error);
    if (!bytes) {
        std::fprintf(err, "themekit: %s; a %s is %d x %d\n", error.c_str(), std::string(info.label).c_str(),
                     info.width, info.height);
        return kExitFailed;
    }
    // The bytes are copied into a std::string because surfaceFromRawBytes takes one.
    const raster::Surface surface =
        raster::surfaceFromRawBytes(std::string(bytes->begin(), bytes->end()), *pictureKind);
    image_io::QtPictureCodec codec;
    if (!writePng(codec, surface, output)) {
        std::fprintf(err, "themekit: cannot write %s%s\n", output.c_str(), base::writeFailureCause().c_str());
        return kExitFailed;
    }
    return kExitOk;
}

int runCheck(const std::string& themePath, bool json, std::FILE* out) {
    checker::KitChecker kit;
    theme::ThemeCheck check = kit.checker.check(themePath);
    std::vector<theme::Finding>& findings = check.findings;
    std::vector<std::string> unused;
    // Contrast findings and unused files are only gathered when the checker could read the theme;
    // otherwise only the checker's own findings are reported, and the exit code is 2.
    if (check.checked) {
        const std::vector<theme::Finding> contrast = scene::checkTextContrast(check.settings, check.folder);
        findings.insert(findings.end(), contrast.begin(), contrast.end());
        unused = theme::unusedFiles(check.settings, check.folder);
    }
    if (json) {
        // The JSON is built by hand, and every string goes through diskNameJson, so the output
        // stays ASCII; with no findings the array closes as "[]," on the same line, otherwise each
        // finding gets its own line and the closing bracket is indented.
        std::string text = "{\n  \"theme\": " + diskNameJson(themePath) + ",\n  \"findings\": [";
        for (std::size_t i = 0; i < findings.size(); ++i) {
            const theme::Finding& f = findings[i];
            text += i == 0 ? "\n" : ",\n";
            text += "    {\"severity\": ";
            text += f.severity == theme::Severity::Error ? "\"error\"" : "\"warning\"";
            text += ", \"field\": " + diskNameJson(f.field) + ", \"message\": " + diskNameJson(f.message) + "}";
        }
        text += findings.empty() ? "]," : "\n  ],";
        text += "\n  \"unused\": [";
        for (std::size_t i = 0; i < unused.size(); ++i) text += (i == 0 ? "" : ", ") + diskNameJson(unused[i]);
        text += "]\n}\n";
        std::fputs(text.c_str(), out);
    } else {
        for (const theme::Finding& f : findings) std::fprintf(out, "%s\n", theme::findingLine(f).c_str());
        // A note, not a finding: it leaves the exit code alone.
        if (!unused.empty()) std::fprintf(out, "%s\n", theme::unusedFilesLine(unused).c_str());
    }
    // Being unable to check wins over findings; unused files never change the exit code, in text
    // or JSON.
    if (!check.checked) return kExitCannotCheck;
    return findings.empty() ? kExitOk : kExitFailed;
}

}  // namespace vnk::themekit
