#include "langfile/translated_file.h"

#include "build_settings.h"
#include "dictionary/dictionary_view.h"
#include "dictionary/plural_form_index.h"
#include "encoding/list_text.h"
#include "encoding/windows1250.h"
#include "entry/entry_rules.h"
#include "entry/plural_forms.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "langfile/joomla_reader.h"

#include <cstdio>
#include <numeric>
#include <optional>
#include <span>
#include <unistd.h>
#include <unordered_map>
#include <unordered_set>

namespace ini {

namespace {

// Whether Joomla reads the value of line written as it stands: what one pair
// of quotes around it stands for (withoutQuotes). A line Joomla would not
// read at all gains nothing from quotes.
bool readsBackAsItStands(std::string_view line, std::string_view value) {
    bool same = true;
    readLineAsJoomla(line, [&](const JoomlaString& string) { same = string.raw == withoutQuotes(value); });
    return same;
}

// translatedLine appended to out, without the strings of its parts; found is
// the position of the dictionary line with the entry's key, or -1. Without
// joomla16 a line whose value Joomla would read otherwise (a ";", blanks at
// either end) gets its quotes all the same, counted in quotedAnyway.
void appendTranslatedLine(std::string& out, std::string_view entry, const EntryList& dictionary, long found,
                          bool joomla16, std::size_t* quotedAnyway) {
    const std::string_view line = found >= 0 ? std::string_view(dictionary[static_cast<std::size_t>(found)]) : entry;
    std::string_view key;
    std::string_view value;
    if (found < 0 && splitEntry(entry).key.empty()) {
        // An entry whose key splits out empty (or whose value is empty) keeps
        // what stands before its first equals sign; only its value gets the quotes.
        const std::size_t eq = entry.find('=');
        if (eq == std::string_view::npos) {
            out += entry;
            return;
        }
        key = entry.substr(0, eq);
        value = entry.substr(eq + 1);
    } else {
        const EntryParts parts = splitEntry(line);
        key = parts.key;
        value = parts.value;
    }
    if (!joomla16) {
        if (readsBackAsItStands(line, value)) {
            out += line;
            return;
        }
        if (quotedAnyway)
            ++*quotedAnyway;
    }
    out += key;
    out += '=';
    appendQuoted(out, value);
}

// The plural forms a file keeps of its own, by the key they belong to.
using OwnForms = std::unordered_map<std::string_view, std::vector<const std::string*>>;
OwnForms ownPluralForms(FileTranslations::ForFile own) {
    OwnForms forms;
    if (own.own != nullptr)
        for (const auto& [key, line] : *own.own)
            if (const std::string_view stem = pluralStem(key); !stem.empty())
                forms[stem].push_back(&line);
    return forms;
}

// Appends the lines of the plural forms of key that the file keeps of its
// own or the dictionary holds, and the entries lack (ownKeys, made when first
// needed).
void appendPluralForms(std::string& text, std::string_view key, const EntryList& entries, const EntryList& dictionary,
                       const PluralFormIndex& pluralForms, const OwnForms& ownForms,
                       std::optional<std::unordered_set<std::string_view>>& ownKeys, bool joomla16,
                       std::size_t* quotedAnyway) {
    const std::span<const std::size_t> forms = pluralForms.formsOf(key);
    const auto kept = key.empty() ? ownForms.end() : ownForms.find(key);
    if (forms.empty() && kept == ownForms.end())
        return;
    if (!ownKeys) {
        ownKeys.emplace();
        for (const std::string_view entry : entries)
            ownKeys->insert(loadedEntryKey(entry));
    }
    std::string line;
    const auto append = [&](std::string_view formKey, std::string_view formLine, long pos) {
        // Once for a key given twice, never for a form of the entries' own.
        if (!ownKeys->insert(formKey).second)
            return;
        line.clear();
        appendTranslatedLine(line, formLine, dictionary, pos, joomla16, quotedAnyway);
        appendListTextAsUtf8(text, line);
        text += "\r\n";
    };
    if (kept != ownForms.end())
        for (const std::string* formLine : kept->second)
            append(std::string_view(*formLine).substr(0, formLine->find('=')), *formLine, -1);
    for (const std::size_t pos : forms) {
        const std::string_view formKey = splitEntry(dictionary[pos]).key;
        append(formKey, dictionary[pos], static_cast<long>(pos));
    }
}

// The text of a translated file as it is made: whole, or handed on a piece
// at a time once it holds translatedPieceSize bytes or more.
class TextOut {
public:
    explicit TextOut(std::size_t room) { text_.reserve(room); }
    explicit TextOut(const TextPieces& out) : out_(&out) {
        text_.reserve(translatedPieceSize + translatedPieceSize / 4);
    }

    std::string& text() { return text_; }
    // After each line end, so that every piece ends with one.
    void lineEnded() {
        if (out_ && text_.size() >= translatedPieceSize) {
            (*out_)(text_);
            text_.clear();
        }
    }
    // The whole text; in pieces, the last piece handed on and nothing returned.
    std::string finish() {
        if (!out_)
            return std::move(text_);
        if (!text_.empty())
            (*out_)(text_);
        return {};
    }

private:
    const TextPieces* out_ = nullptr;
    std::string text_;
};

// Writes the lines of one file, in either layout: each entry's translated
// line (the file's own where it keeps one) and the plural forms it lacks, and
// the lines that stand as they are.
class EntryWriter {
public:
    EntryWriter(TextOut& out, const EntryList& entries, const EntryList& dictionary, const PluralFormIndex& pluralForms,
                FileTranslations::ForFile own, bool joomla16, std::size_t* quotedAnyway)
        : out_(out), entries_(entries), dictionary_(dictionary), pluralForms_(pluralForms), own_(own),
          ownForms_(ownPluralForms(own)), joomla16_(joomla16), quotedAnyway_(quotedAnyway) {}

    // Writes entries[pos], found at line found of the dictionary (-1 for none).
    void append(std::size_t pos, long found) {
        std::string& text = out_.text();
        line_.clear();
        const std::string_view key = loadedEntryKey(entries_[pos]);
        if (const std::string* kept = own_.lineFor(key, found >= 0))
            appendTranslatedLine(line_, *kept, dictionary_, -1, joomla16_, quotedAnyway_);
        else
            appendTranslatedLine(line_, entries_[pos], dictionary_, found, joomla16_, quotedAnyway_);
        appendListTextAsUtf8(text, line_);
        text += "\r\n";
        appendPluralForms(text, key, entries_, dictionary_, pluralForms_, ownForms_, ownKeys_, joomla16_,
                          quotedAnyway_);
        out_.lineEnded();
    }
    // Writes a line as it stands.
    void appendLine(std::string_view line) {
        std::string& text = out_.text();
        text += line;
        text += "\r\n";
        out_.lineEnded();
    }

private:
    TextOut& out_;
    const EntryList& entries_;
    const EntryList& dictionary_;
    const PluralFormIndex& pluralForms_;
    FileTranslations::ForFile own_;
    OwnForms ownForms_;
    std::optional<std::unordered_set<std::string_view>> ownKeys_;
    bool joomla16_;
    std::size_t* quotedAnyway_;
    std::string line_;
};

// The sorted layout: the header, then the entries in their order.
void writeSorted(TextOut& out, const std::vector<std::string>& header, const EntryList& entries,
                 const std::vector<long>& found, const EntryList& dictionary, const PluralFormIndex& pluralForms,
                 bool joomla16, std::size_t* quotedAnyway, FileTranslations::ForFile own) {
    EntryWriter writer(out, entries, dictionary, pluralForms, own, joomla16, quotedAnyway);
    for (const std::string& line : header)
        writer.appendLine(line);
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // The entries and the dictionary lines taken lie anywhere in memory:
        // ask for them ahead. (In a function of their own, the compiler
        // drops the requests as having no effect.)
        constexpr std::size_t ahead = 8;
        if (i + ahead < entries.size()) {
            __builtin_prefetch(entries[i + ahead].data());
            if (found[i + ahead] >= 0)
                __builtin_prefetch(&dictionary.views()[static_cast<std::size_t>(found[i + ahead])]);
        }
        if (i + ahead / 2 < entries.size() && found[i + ahead / 2] >= 0)
            __builtin_prefetch(dictionary[static_cast<std::size_t>(found[i + ahead / 2])].data());
        writer.append(i, found[i]);
    }
}

// The English layout: the English file's lines in their order, each an entry
// was read from translated; the English given whole or in pieces that end at
// line ends.
class EnglishLayoutWriter {
public:
    EnglishLayoutWriter(TextOut& out, const EntryList& entries, std::span<const std::size_t> fileOrder,
                        std::span<const std::size_t> lineNumbers, const std::vector<long>& found,
                        const EntryList& dictionary, const PluralFormIndex& pluralForms, bool joomla16,
                        std::size_t* quotedAnyway, FileTranslations::ForFile own)
        : writer_(out, entries, dictionary, pluralForms, own, joomla16, quotedAnyway), entries_(entries),
          dictionary_(dictionary), fileOrder_(fileOrder), lineNumbers_(lineNumbers), found_(found) {}

    // The next piece of the English file.
    void append(std::string_view english) {
        constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
        if (lineNumber_ == 0 && english.starts_with(byteOrderMark))
            english.remove_prefix(byteOrderMark.size());
        for (std::size_t start = 0; start < english.size();) {
            // LF, CR LF and a lone CR each end a line, as for Joomla.
            std::size_t end = english.find_first_of("\r\n", start);
            if (end == std::string_view::npos)
                end = english.size();
            const std::string_view line = english.substr(start, end - start);
            start = end + (english.substr(end).starts_with("\r\n") ? 2 : 1);
            ++lineNumber_;
            if (next_ < fileOrder_.size() && lineNumbers_[next_] == lineNumber_) {
                // In the file's order the entries and their dictionary lines
                // lie anywhere in memory: ask for them ahead, as the sorted
                // layout does.
                if (next_ + 16 < fileOrder_.size()) {
                    const std::size_t later = fileOrder_[next_ + 16];
                    __builtin_prefetch(&entries_.views()[later]);
                    __builtin_prefetch(&found_[later]);
                }
                if (next_ + 8 < fileOrder_.size()) {
                    const std::size_t later = fileOrder_[next_ + 8];
                    __builtin_prefetch(entries_[later].data());
                    if (found_[later] >= 0)
                        __builtin_prefetch(&dictionary_.views()[static_cast<std::size_t>(found_[later])]);
                }
                if (next_ + 4 < fileOrder_.size()) {
                    const std::size_t later = fileOrder_[next_ + 4];
                    if (found_[later] >= 0)
                        __builtin_prefetch(dictionary_[static_cast<std::size_t>(found_[later])].data());
                }
                const std::size_t pos = fileOrder_[next_];
                writer_.append(pos, found_[pos]);
                // A second entry read from the same line has been written with the first.
                while (next_ < fileOrder_.size() && lineNumbers_[next_] == lineNumber_)
                    ++next_;
            } else {
                writer_.appendLine(line);
            }
        }
    }
    // After the last piece: throws FileError when the file no longer has an entry's line.
    void finish() const {
        if (next_ < fileOrder_.size())
            throw FileError(5, "The English file changed since it was read. Open it again");
    }

private:
    EntryWriter writer_;
    const EntryList& entries_;
    const EntryList& dictionary_;
    std::span<const std::size_t> fileOrder_;
    std::span<const std::size_t> lineNumbers_;
    const std::vector<long>& found_;
    std::size_t next_ = 0; // the first entry in the file's order not written yet
    std::size_t lineNumber_ = 0;
};

} // namespace

HeaderSettings buildHeaderSettings() {
    return {build::headerAuthor, build::headerRights, build::authorName, build::authorEmail, std::nullopt};
}

std::string formatHeaderDate(const std::tm& time, const std::string& timeSeparator) {
    char text[64];
    std::snprintf(text, sizeof text, "%02d.%02d.%04d %02d:%02d:%02d", time.tm_mday, time.tm_mon + 1,
                  time.tm_year + 1900, time.tm_hour, time.tm_min, time.tm_sec);
    std::string date;
    for (const char c : std::string_view(text)) {
        if (c == ':')
            date += timeSeparator;
        else
            date += c;
    }
    return date;
}

std::string headerSafeName(std::string_view name) {
    std::string safe;
    safe.reserve(name.size());
    for (std::size_t pos = 0; pos < name.size();) {
        const auto sequence = decodeUtf8(name, pos);
        const bool control =
            sequence && (sequence->character < 0x20 || (sequence->character >= 0x7F && sequence->character < 0xA0) ||
                         sequence->character == 0x2028 || sequence->character == 0x2029);
        if (!sequence || control) {
            safe += '?';
            pos += sequence ? sequence->length : 1;
            continue;
        }
        safe += name.substr(pos, sequence->length);
        pos += sequence->length;
    }
    return safe;
}

std::vector<std::string> headerLinesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.emplace_back(line);
        start = end + 1;
    }
    while (!lines.empty() && lines.back().find_first_not_of(" \t") == std::string::npos)
        lines.pop_back();
    return lines;
}

std::vector<std::string> translatedFileHeader(const std::string& sourceName, const std::string& date,
                                              const HeaderSettings& settings) {
    if (settings.ownLines) {
        std::vector<std::string> lines;
        for (const std::string& line : *settings.ownLines) {
            // One comment line each: a line break or a byte that is no UTF-8 cannot start an entry.
            const std::string safe = headerSafeName(line);
            if (safe.find_first_not_of(" \t") == std::string::npos)
                lines.emplace_back();
            else
                lines.push_back(safe.front() == ';' ? safe : "; " + safe);
        }
        lines.emplace_back();
        return lines;
    }
    return {
        "; $Id: " + headerSafeName(sourceName) + " " + date + " Tamberlot ~0 $",
        "; Author " + settings.author,
        "; " + settings.rights,
        "; License GNU General Public License version 2 or later; see LICENSE.txt",
        "",
        "; Note : All ini files need to be saved as UTF-8",
        "; Transmuted or Translated in Varnel by " + settings.creditName + " (" + settings.creditEmail + ").",
        "",
    };
}

std::string translatedLine(const std::string& entry, const DictionaryView& dictionary, bool joomla16,
                           FileTranslations::ForFile own) {
    std::string line;
    const long found = szukajwl3(entry, dictionary.index());
    if (const std::string* kept = own.lineFor(loadedEntryKey(entry), found >= 0))
        appendTranslatedLine(line, *kept, dictionary.lines(), -1, joomla16, nullptr);
    else
        appendTranslatedLine(line, entry, dictionary.lines(), found, joomla16, nullptr);
    return line;
}

std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const EntryList& dictionary, bool joomla16) {
    return translatedFileText(header, entries, DictionaryView(dictionary), joomla16);
}

std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const DictionaryView& dictionary, bool joomla16, std::size_t* quotedAnyway,
                               FileTranslations::ForFile own) {
    return translatedFileText(header, entries, dictionary, PluralFormIndex(dictionary), joomla16, quotedAnyway, own);
}

std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const DictionaryView& view, const PluralFormIndex& pluralForms, bool joomla16,
                               std::size_t* quotedAnyway, FileTranslations::ForFile own) {
    return translatedFileText(header, entries, view.index().findEntries(entries), view.lines(), pluralForms, joomla16,
                              quotedAnyway, own);
}

std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const std::vector<long>& found, const EntryList& dictionary,
                               const PluralFormIndex& pluralForms, bool joomla16, std::size_t* quotedAnyway,
                               FileTranslations::ForFile own) {
    // One text built in place: room for the entries' bytes, a share of them
    // growing to two bytes in UTF-8, the quotes and the line ends.
    std::size_t room = 0;
    for (const std::string& line : header)
        room += line.size() + 2;
    for (const std::string_view entry : entries)
        room += entry.size() + entry.size() / 4 + 4;
    TextOut out(room);
    writeSorted(out, header, entries, found, dictionary, pluralForms, joomla16, quotedAnyway, own);
    return out.finish();
}

void translatedFilePieces(const TextPieces& pieces, const std::vector<std::string>& header, const EntryList& entries,
                          const std::vector<long>& found, const EntryList& dictionary,
                          const PluralFormIndex& pluralForms, bool joomla16, std::size_t* quotedAnyway,
                          FileTranslations::ForFile own) {
    TextOut out(pieces);
    writeSorted(out, header, entries, found, dictionary, pluralForms, joomla16, quotedAnyway, own);
    out.finish();
}

std::string englishLayoutText(std::string_view englishBytes, const LineStore& entries,
                              const std::vector<std::size_t>& lineNumbers, const DictionaryView& view,
                              const PluralFormIndex& pluralForms, bool joomla16, std::size_t* quotedAnyway,
                              FileTranslations::ForFile own) {
    std::vector<std::size_t> fileOrder(entries.size());
    std::iota(fileOrder.begin(), fileOrder.end(), std::size_t{0});
    const EntryList list(entries);
    const std::vector<long> found = view.index().findEntries(list);
    TextOut out(englishBytes.size() + englishBytes.size() / 4);
    EnglishLayoutWriter writer(out, list, fileOrder, lineNumbers, found, view.lines(), pluralForms, joomla16,
                               quotedAnyway, own);
    writer.append(englishBytes);
    writer.finish();
    return out.finish();
}

void englishLayoutPieces(const TextPieces& pieces, const std::string& englishPath, const EntryList& entries,
                         std::span<const std::size_t> fileOrder, std::span<const std::size_t> lineNumbers,
                         const std::vector<long>& found, const EntryList& dictionary,
                         const PluralFormIndex& pluralForms, bool joomla16, std::size_t* quotedAnyway,
                         FileTranslations::ForFile own) {
    TextOut out(pieces);
    EnglishLayoutWriter writer(out, entries, fileOrder, lineNumbers, found, dictionary, pluralForms, joomla16,
                               quotedAnyway, own);
    readFilePieces(englishPath, [&](std::string_view english) { writer.append(english); });
    writer.finish();
    out.finish();
}

std::string translatedCopyPath(std::string_view source) {
    return directoryPart(source) + std::string(translatedPrefix) + ostatniczlon(source);
}

FileIdentity writeTranslatedFile(const std::string& target, const std::string& text) {
    return replaceFileAtomically(target, text);
}

FileIdentity writeTranslatedFile(const std::string& target, const BytePieces& pieces) {
    return replaceFileAtomically(target, pieces);
}

FileIdentity replaceSourceFile(const WrittenTranslation& written) {
    const std::string& source = written.source;
    const std::string& target = written.target;
    const auto refuse = [&](const std::string& why) {
        return FileError(5, "\"" + source + "\" was not replaced: " + why);
    };
    if (regularFileIdentity(source) != written.sourceRead)
        throw refuse("it changed on disk since it was read. Open it again and save its translation first");
    if (written.sourceRead.links > 1)
        throw refuse("it has other hard links, which would keep the old text");
    if (::access(followLinks(source).c_str(), W_OK) != 0)
        throw FileError::fromErrno(EACCES);
    const auto isTheCopyWritten = [&] { return regularFileIdentity(target) == written.targetWritten; };
    if (!isTheCopyWritten())
        throw refuse("\"" + target + "\" is no longer the translated copy saved from it. Save it again first");
    const std::string text = readFileBytes(target);
    if (!isTheCopyWritten())
        throw refuse("\"" + target + "\" changed while it was read");
    FileIdentity replaced;
    try {
        replaced = replaceFileAtomically(source, text);
    } catch (const FileError& error) {
        throw FileError(error.code(),
                        "Cannot replace file \"" + source + "\" with \"" + target + "\". " + error.reason(),
                        error.systemError(), error.reason());
    }
    // The copy has done its job; one written over since is someone's file.
    // As the copying of the original, its deletion is not checked.
    if (isTheCopyWritten())
        ::unlink(target.c_str());
    return replaced;
}

} // namespace ini
