#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "entry/line_store.h"

namespace ini {

// The translations a file of a pack keeps of its own beside the
// dictionary's one line a key: where it words a key otherwise than the
// dictionary, and every blank or empty value learned from a translated file
// (the dictionary holds none). Held in database.files.ini, beside
// database.ini, in the dictionary's format: a "[PLACE]" line, then that
// file's KEY=value lines; "[]" for files nothing tells apart. Older copies
// of the program never read it, so database.ini stays the list they know.
// A "{PLACE}" line starts the English a file's entries were made from where
// it differs from the record of sources (KEY=English lines, in list form),
// so that files of one key with different English do not flag each other.
class FileTranslations {
public:
    // Key to the whole KEY=value line, in list form.
    using Own = std::map<std::string, std::string, std::less<>>;

    // The file beside a dictionary: X.ini gives X.files.ini.
    static std::string pathBeside(const std::string& dictionaryPath);

    // The length of a language tag as Joomla names its folders (en-GB, pl-PL,
    // ast-ES) at the start of text, 0 when there is none.
    static std::size_t languageTagLength(std::string_view text);
    // A file's place in a pack from its path below the pack's folder: the
    // path without its language folders ("xx-XX") and without a language
    // prefix of its name ("xx-XX.com_x.ini").
    static std::string placeInPack(std::string_view relativeName);
    // A file's place from its path alone, where the path shows it: below
    // Joomla's "administrator/language/xx-XX/", "api/language/xx-XX/" or
    // "language/xx-XX/" (the first two keep their side in the place); empty
    // where nothing tells the file apart.
    static std::string placeOfPath(std::string_view path);

    // The blank or empty value's key of a learned entry, empty when the
    // entry has a key and a value of its own.
    static std::string_view blankValueKey(std::string_view entry);

    // The file's lines as the dictionary's format holds them.
    static FileTranslations fromLines(const LineStore& lines);
    std::vector<std::string> lines() const;

    bool empty() const { return places_.empty() && english_.empty(); }
    // How many translations all places keep.
    std::size_t size() const;
    // The own translations of a place, nullptr when it keeps none.
    const Own* ownOf(std::string_view place) const;
    // What a writer takes for a file: its place's own lines, and those files
    // nothing tells apart share, for keys the dictionary lacks.
    struct ForFile {
        const Own* own = nullptr;
        const Own* shared = nullptr;
        // The line written for key in place of the dictionary's, nullptr for none.
        const std::string* lineFor(std::string_view key, bool inDictionary) const;
    };
    ForFile forFile(std::string_view place) const { return {ownOf(place), ownOf({})}; }
    // The line of a key a place keeps, nullptr when none.
    const std::string* find(std::string_view place, std::string_view key) const;
    void set(const std::string& place, std::string_view key, std::string line);
    void erase(std::string_view place, std::string_view key);
    // The English of a place's entries where it differs from the record of
    // sources, as KEY=English lines; nullptr when there is none.
    const Own* englishOf(std::string_view place) const;
    void setEnglish(const std::string& place, std::string_view key, std::string line);
    void eraseEnglish(std::string_view place, std::string_view key);
    void clear();
    // Takes every line of other that this lacks (a translation or an English
    // of a place's key), keeping this one's where both have the key: what
    // another run saved meanwhile joins what this run holds.
    void takeMissingFrom(const FileTranslations& other);

    // Grows with every change.
    std::uint64_t revision() const { return revision_; }

    // While before is set, the translations as they were before the first
    // change go there, once: what an undo step puts back.
    void keepBeforeChangesIn(std::optional<FileTranslations>* before) { before_ = before; }
    // Trades translations with other, as undo and redo of a step do; both
    // take a revision past either's.
    void swapTranslations(FileTranslations& other);

private:
    using Places = std::map<std::string, Own, std::less<>>;
    bool setIn(Places& places, const std::string& place, std::string_view key, std::string line);
    bool eraseIn(Places& places, std::string_view place, std::string_view key);
    void aboutToChange();

    Places places_;
    Places english_;
    std::uint64_t revision_ = 0;
    std::optional<FileTranslations>* before_ = nullptr;
};

} // namespace ini
