/*
 * Converts between the kit's byte strings and QString, and between CR LF and LF line breaks.
 */
#include "platform/qt/qt_text.h"

#include <QStringDecoder>

namespace vnk::qt {

QString toQString(std::string_view text) {
    // Stateless, so each call decodes on its own and no partial sequence carries over.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString decoded = decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    if (!decoder.hasError()) return decoded;
    // One invalid byte sends the whole string to Latin-1, not just that byte.
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

std::string fromQString(const QString& text) { return text.toStdString(); }

std::string toCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Each LF gets a CR in front: "a\nb" becomes "a\r\nb".
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

std::string fromCrLf(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            // A lone CR is a break too; CR LF is one break.
            out += '\n';
            // Both "a\r\nb" and "a\rb" come out as "a\nb".
            if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

}  // namespace vnk::qt
