/*
 * Reads and changes single values of a settings file while working on its raw bytes. forEachLine
 * cuts the content into classified lines holding offsets and views into it; profileValue stops at
 * the first matching key, and profileWithValue uses the offsets to splice new bytes between
 * untouched ones. The two file-level functions wrap these with readFile and replaceFileContent.
 * Nothing is cached between calls.
 */
#include "platform/Profile.h"

#include "platform/AtomicFile.h"

#include <string_view>

namespace platform {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

QString trimmedName(const QString& name) {
    qsizetype first = 0, last = name.size();
    while (first < last && (name[first] == u' ' || name[first] == u'\t')) ++first;
    while (last > first && (name[last - 1] == u' ' || name[last - 1] == u'\t')) --last;
    return name.sliced(first, last - first);
}

// Decodes the file's bytes first, so that case is ignored for letters beyond ASCII too. Both names
// must already be trimmed.
bool sameName(std::string_view inFile, const QString& wanted) {
    return QString::fromUtf8(inFile.data(), static_cast<qsizetype>(inFile.size()))
               .compare(wanted, Qt::CaseInsensitive) == 0;
}

// One line of the file: its text is [start, end), its line end (LF or CR LF, or none at the end of the
// file) is [end, next).
struct Line {
    enum class Kind { Other, Header, Key };
    Kind kind = Kind::Other;
    qsizetype start = 0, end = 0, next = 0;
    // The views point into the content passed to forEachLine, so a kept Line is valid only as long
    // as those bytes are.
    std::string_view name;   // section or key name, blanks removed
    qsizetype valueAt = 0;   // Key: where the text after '=' starts
    std::string_view value;  // Key: the text after '='
};

// Calls visit(line) for every line; stops early when visit returns false.
template <typename Visit>
void forEachLine(std::string_view content, Visit visit) {
    qsizetype pos = 0;
    const auto size = static_cast<qsizetype>(content.size());
    while (pos < size) {
        Line line;
        line.start = pos;
        const auto lf = content.find('\n', static_cast<size_t>(pos));
        if (lf == std::string_view::npos) {
            // A last line without a line end has end equal to next, which profileWithValue tests
            // before adding a line after it.
            line.end = line.next = size;
        } else {
            line.next = static_cast<qsizetype>(lf) + 1;
            line.end = static_cast<qsizetype>(lf);
            // The check against pos keeps an empty line from looking at the byte before it. For
            // "a=1\r\n" at 0, the LF is at 4, so next is 5 and end is 3.
            if (line.end > pos && content[static_cast<size_t>(line.end) - 1] == '\r') --line.end;
        }
        pos = line.next;

        const std::string_view text =
            content.substr(static_cast<size_t>(line.start), static_cast<size_t>(line.end - line.start));
        const std::string_view body = trimmed(text);
        // Searched in the untrimmed text so that the position counts from line.start: " k = v"
        // starting at 10 has '=' at 3, giving valueAt 14, name "k" and value " v".
        const auto equals = text.find('=');
        const auto close = body.rfind(']');
        // Headers are tested before keys, so "[a=b]" is a header, while "[a=b" without a closing
        // bracket is a key named "[a". The last ']' ends the name: "[a]b]" is named "a]b".
        if (!body.empty() && body.front() == '[' && close != std::string_view::npos && close > 0) {
            line.kind = Line::Kind::Header;
            line.name = trimmed(body.substr(1, close - 1));
        } else if (equals != std::string_view::npos) {
            line.kind = Line::Kind::Key;
            line.name = trimmed(text.substr(0, equals));
            line.valueAt = line.start + static_cast<qsizetype>(equals) + 1;
            line.value = text.substr(equals + 1);
        }
        if (!visit(line)) return;
    }
}

std::string_view asView(QByteArrayView bytes) { return {bytes.data(), static_cast<size_t>(bytes.size())}; }

bool hasLineBreak(const QString& text) { return text.contains(u'\n') || text.contains(u'\r'); }

}  // namespace

std::optional<QString> profileValue(QByteArrayView content, const QString& section, const QString& key) {
    const QString wantedSection = trimmedName(section);
    const QString wantedKey = trimmedName(key);
    if (wantedKey.isEmpty()) return std::nullopt;

    std::optional<QString> found;
    bool inSection = false;
    forEachLine(asView(content), [&](const Line& line) {
        if (line.kind == Line::Kind::Header) {
            // Decided anew at each header, so a section that appears again later in the file is
            // searched as well.
            inSection = sameName(line.name, wantedSection);
        } else if (inSection && line.kind == Line::Kind::Key && sameName(line.name, wantedKey)) {
            std::string_view value = trimmed(line.value);
            // The length check keeps a lone quote from counting as its own pair. Blanks inside the
            // quotes survive, since trimming came first.
            if (value.size() >= 2 && value.front() == value.back() &&
                (value.front() == '"' || value.front() == '\''))
                value = value.substr(1, value.size() - 2);
            found = QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
            return false;
        }
        return true;
    });
    return found;
}

std::optional<QByteArray> profileWithValue(QByteArrayView content, const QString& section, const QString& key,
                                           const QString& value) {
    const QString wantedSection = trimmedName(section);
    const QString wantedKey = trimmedName(key);
    if (hasLineBreak(section) || hasLineBreak(key) || hasLineBreak(value)) return std::nullopt;
    // Such keys could not be read back: "a=b" would be split at its first '=', and a leading '['
    // could turn the line into a header.
    if (wantedKey.isEmpty() || wantedKey.contains(u'=') || wantedKey.startsWith(u'[')) return std::nullopt;

    const QByteArray valueBytes = value.toUtf8();
    const QByteArray keyLine = wantedKey.toUtf8() + '=' + valueBytes + "\r\n";
    QByteArray result;

    std::optional<Line> keyFound;
    std::optional<Line> lastOfSection;  // the last non-blank line of the first matching section
    bool inSection = false, inFirstSection = false, sectionSeen = false;
    forEachLine(asView(content), [&](const Line& line) {
        if (line.kind == Line::Kind::Header) {
            inSection = sameName(line.name, wantedSection);
            // The search for the key goes on through repeated sections, but a missing key is added
            // to the first of them.
            inFirstSection = inSection && !sectionSeen;
            sectionSeen = sectionSeen || inSection;
        } else if (inSection && line.kind == Line::Kind::Key && sameName(line.name, wantedKey)) {
            keyFound = line;
            return false;
        }
        // The header line counts too, so a section without keys gets its first one directly below
        // the header. Blank lines that end a section stay after the added key.
        if (inFirstSection && !trimmed(asView(content.sliced(line.start, line.end - line.start))).empty())
            lastOfSection = line;
        return true;
    });

    // Compared with the raw text after '=', so "k= 1" set to "1" is still rewritten, as "k=1".
    if (keyFound && keyFound->value == asView(valueBytes)) {
        result = content.toByteArray();
    } else if (keyFound) {
        // Only the value and the line end change; the key keeps its spelling and spacing.
        result.reserve(content.size() + valueBytes.size() + 2);
        // Setting a to 5 in "a=1\r\nb=2\r\n" has valueAt 2 and next 5: "a=" is kept, "5\r\n" is
        // put in, and "b=2\r\n" follows.
        result.append(content.first(keyFound->valueAt));
        result.append(valueBytes);
        result.append("\r\n");
        result.append(content.sliced(keyFound->next));
    } else if (lastOfSection) {
        result.append(content.first(lastOfSection->next));
        if (lastOfSection->next == lastOfSection->end) result.append("\r\n");
        result.append(keyLine);
        result.append(content.sliced(lastOfSection->next));
    } else {
        result.append(content);
        // Without this, the new header would be glued to an unfinished last line.
        if (!content.isEmpty() && content.back() != '\n') result.append("\r\n");
        result.append('[' + wantedSection.toUtf8() + "]\r\n");
        result.append(keyLine);
    }
    return result;
}

ProfileString GetPrivateProfileString(const QString& section, const QString& key, const QString& defaultText,
                                      int bufferSize, const QString& file) {
    if (bufferSize < 1) return {};
    const FileReadResult read = readFile(file);
    std::optional<QString> value;
    if (read.status == FileReadResult::Status::Read) value = profileValue(read.content, section, key);
    QString text = value.value_or(defaultText);
    if (text.size() > bufferSize - 1) {
        qsizetype cut = bufferSize - 1;
        // With bufferSize 4 the cut is at 3 units; if the third is a high surrogate its partner
        // would be lost, so 2 are kept.
        if (cut > 0 && text[cut - 1].isHighSurrogate()) --cut;
        text.truncate(cut);
    }
    // Taken before text is moved into the result, after which its size could no longer be relied
    // on.
    const int count = static_cast<int>(text.size());
    return {std::move(text), count};
}

bool WritePrivateProfileString(const QString& section, const QString& key, const QString& value,
                               const QString& file) {
    const FileReadResult read = readFile(file);
    // Going on would replace content that could not be read and so could not be carried over.
    if (read.status == FileReadResult::Status::Unreadable) return false;
    const std::optional<QByteArray> updated = profileWithValue(read.content, section, key, value);
    if (!updated) return false;
    if (read.status == FileReadResult::Status::Read && *updated == read.content) return true;
    return replaceFileContent(file, *updated).ok;
}

}  // namespace platform
