/*
 * Keeps two maps from place to key to whole line, one of translations and one of English, and
 * turns them into section lines and back. A place comes from a file's path with its language parts
 * dropped, so one file in several languages shares one place. Setting, erasing, merging and
 * clearing call aboutToChange before they touch the maps, so the old state can be copied for undo,
 * and raise the revision afterwards. A call that would change nothing does neither.
 */
#include "dictionary/file_translations.h"

#include <algorithm>
#include <array>

#include "entry/entry_rules.h"

namespace ini {

namespace {

// The tag must be the whole name: "pl-PL" passes with 5 of 5 characters, "pl-PL.com_x.ini" does
// not.
bool isLanguageFolder(std::string_view name) {
    const std::size_t length = FileTranslations::languageTagLength(name);
    return length > 0 && length == name.size();
}

} // namespace

std::size_t FileTranslations::languageTagLength(std::string_view text) {
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto isUpper = [](char c) { return c >= 'A' && c <= 'Z'; };
    std::size_t pos = 0;
    while (pos < text.size() && isLower(text[pos]))
        ++pos;
    // The length test stands before the indexing, so a short text is not read past its end. For
    // "en-GB" pos is 2 and 2 + 3 fits in 5. What follows the tag is not looked at here; callers
    // test it.
    if (pos < 2 || pos > 3 || pos + 3 > text.size() || text[pos] != '-' || !isUpper(text[pos + 1]) ||
        !isUpper(text[pos + 2]))
        return 0;
    return pos + 3;
}

std::string FileTranslations::pathBeside(const std::string& dictionaryPath) {
    constexpr std::string_view ending = ".ini";
    const std::string_view path(dictionaryPath);
    // The ending is matched in lower case only: "X.INI" becomes "X.INI.files.ini".
    if (path.ends_with(ending))
        return std::string(path.substr(0, path.size() - ending.size())) + ".files.ini";
    return dictionaryPath + ".files.ini";
}

std::string FileTranslations::placeInPack(std::string_view relativeName) {
    std::string place;
    while (!relativeName.empty()) {
        const std::size_t slash = relativeName.find_first_of("/\\");
        std::string_view part = relativeName.substr(0, slash);
        relativeName = slash == std::string_view::npos ? std::string_view() : relativeName.substr(slash + 1);
        if (relativeName.empty()) {
            // The file's own name: Joomla 3 named it after its language.
            const std::size_t tag = languageTagLength(part);
            // A second dot is required, so "pl-PL.com_x.ini" becomes "com_x.ini" while "pl-PL.ini"
            // keeps its whole name.
            if (tag > 0 && tag < part.size() && part[tag] == '.' && part.find('.', tag + 1) != std::string_view::npos)
                part.remove_prefix(tag + 1);
        } else if (isLanguageFolder(part) || part.empty()) {
            // Empty parts go too, so doubled or leading slashes do not alter the place:
            // "/pl-PL//a/b.ini" gives "a/b.ini".
            continue;
        }
        if (!place.empty())
            place += '/';
        place += part;
    }
    return place;
}

std::string FileTranslations::placeOfPath(std::string_view path) {
    std::string normal(path);
    for (char& c : normal)
        if (c == '\\')
            c = '/';
    const std::string_view text(normal);
    // The last "language/xx-XX/" in the path, and the side before it.
    for (std::size_t at = text.rfind("language/"); at != std::string_view::npos;
         at = at == 0 ? std::string_view::npos : text.rfind("language/", at - 1)) {
        // The match must begin a folder name; "mylanguage/" is passed over and the search goes on
        // to the left.
        if (at > 0 && text[at - 1] != '/')
            continue;
        // 9 is the length of "language/".
        const std::string_view after = text.substr(at + 9);
        const std::size_t tag = languageTagLength(after);
        if (tag == 0 || tag >= after.size() || after[tag] != '/')
            continue;
        const std::string rest = placeInPack(after.substr(tag + 1));
        const std::string_view before = text.substr(0, at);
        // The side must be a whole folder name as well.
        // "/site/administrator/language/pl-PL/pl-PL.com_x.ini" gives "administrator/com_x.ini";
        // under "myadministrator/" it would give "com_x.ini" alone.
        for (const std::string_view side : std::array<std::string_view, 2>{"administrator/", "api/"})
            if (before.ends_with(side) &&
                (before.size() == side.size() || before[before.size() - side.size() - 1] == '/'))
                return std::string(side) + rest;
        return rest;
    }
    return {};
}

std::string_view FileTranslations::blankValueKey(std::string_view entry) {
    const std::size_t eq = entry.find('=');
    if (eq == std::string_view::npos || eq == 0 || pusty(entry.substr(0, eq)) || !pusty(entry.substr(eq + 1)))
        return {};
    // The result is a view into entry, so it lasts no longer than the text behind entry.
    return entry.substr(0, eq);
}

// Lines above the first header belong to the translations of the empty place. Lines without a key
// are dropped, and of two lines with one key in a place the later stays.
FileTranslations FileTranslations::fromLines(const LineStore& lines) {
    FileTranslations translations;
    Own* own = nullptr;
    Places* places = &translations.places_;
    std::string place;
    for (const std::string_view line : lines) {
        // Tested before the equals sign is looked for, so a place may hold one: "[a=b]" is a
        // header, not an entry.
        if (line.size() >= 2 &&
            ((line.front() == '[' && line.back() == ']') || (line.front() == '{' && line.back() == '}'))) {
            place = line.substr(1, line.size() - 2);
            places = line.front() == '[' ? &translations.places_ : &translations.english_;
            own = nullptr;
            continue;
        }
        const std::size_t eq = line.find('=');
        if (eq == std::string_view::npos || eq == 0 || pusty(line.substr(0, eq)))
            continue;
        // The place is made only at its first entry, so a header with nothing under it leaves no
        // empty place behind.
        if (own == nullptr)
            own = &(*places)[place];
        (*own)[std::string(line.substr(0, eq))] = line;
    }
    return translations;
}

// The maps are sorted, so the same contents give the same lines whatever order they were set in.
std::vector<std::string> FileTranslations::lines() const {
    std::vector<std::string> lines;
    for (const auto& [place, own] : places_) {
        lines.push_back("[" + place + "]");
        for (const auto& [key, line] : own)
            lines.push_back(line);
    }
    for (const auto& [place, english] : english_) {
        lines.push_back("{" + place + "}");
        for (const auto& [key, line] : english)
            lines.push_back(line);
    }
    return lines;
}

std::size_t FileTranslations::size() const {
    std::size_t count = 0;
    for (const auto& [place, own] : places_)
        count += own.size();
    return count;
}

const FileTranslations::Own* FileTranslations::ownOf(std::string_view place) const {
    const auto found = places_.find(place);
    return found == places_.end() ? nullptr : &found->second;
}

// The place's own line wins even over the dictionary's; the shared one counts only when the
// dictionary lacks the key. For a file with the empty place both pointers lead to the same map, so
// its lines win in either case.
const std::string* FileTranslations::ForFile::lineFor(std::string_view key, bool inDictionary) const {
    for (const Own* held : {own, inDictionary ? nullptr : shared})
        if (held != nullptr && !key.empty())
            if (const auto found = held->find(key); found != held->end())
                return &found->second;
    return nullptr;
}

const std::string* FileTranslations::find(std::string_view place, std::string_view key) const {
    const Own* own = ownOf(place);
    if (own == nullptr)
        return nullptr;
    const auto found = own->find(key);
    return found == own->end() ? nullptr : &found->second;
}

void FileTranslations::takeMissingFrom(const FileTranslations& other) {
    const auto take = [this](Places& mine, const Places& theirs) {
        for (const auto& [place, own] : theirs)
            for (const auto& [key, line] : own)
                if (const auto held = mine.find(place); held == mine.end() || !held->second.contains(key)) {
                    // Called for each line taken, but only the first call can make a copy.
                    aboutToChange();
                    mine[place][key] = line;
                    ++revision_;
                }
    };
    take(places_, other.places_);
    take(english_, other.english_);
}

// The line must start with the key and an equals sign, since lines() writes the line alone and
// fromLines takes the key from it.
bool FileTranslations::setIn(Places& places, const std::string& place, std::string_view key, std::string line) {
    if (const auto own = places.find(place); own != places.end())
        if (const auto held = own->second.find(key); held != own->second.end() && held->second == line)
            return false;
    aboutToChange();
    places[place][std::string(key)] = std::move(line);
    return true;
}

bool FileTranslations::eraseIn(Places& places, std::string_view place, std::string_view key) {
    const auto own = places.find(place);
    if (own == places.end())
        return false;
    const auto found = own->second.find(key);
    if (found == own->second.end())
        return false;
    aboutToChange();
    own->second.erase(found);
    // A place without lines is removed, so ownOf gives nullptr for it and empty() can compare the
    // outer maps alone. Pointers that ownOf or englishOf gave for the place end here.
    if (own->second.empty())
        places.erase(own);
    return true;
}

void FileTranslations::set(const std::string& place, std::string_view key, std::string line) {
    if (setIn(places_, place, key, std::move(line)))
        ++revision_;
}

void FileTranslations::erase(std::string_view place, std::string_view key) {
    if (eraseIn(places_, place, key))
        ++revision_;
}

const FileTranslations::Own* FileTranslations::englishOf(std::string_view place) const {
    const auto found = english_.find(place);
    return found == english_.end() ? nullptr : &found->second;
}

void FileTranslations::setEnglish(const std::string& place, std::string_view key, std::string line) {
    if (setIn(english_, place, key, std::move(line)))
        ++revision_;
}

void FileTranslations::eraseEnglish(std::string_view place, std::string_view key) {
    if (eraseIn(english_, place, key))
        ++revision_;
}

void FileTranslations::clear() {
    if (empty())
        return;
    aboutToChange();
    places_.clear();
    english_.clear();
    ++revision_;
}

void FileTranslations::aboutToChange() {
    // Once filled, the copy is left alone, so several changes in a row still undo to the state
    // before the first.
    if (before_ == nullptr || before_->has_value())
        return;
    // Filled member by member, so the copy's own before_ stays null and it records nothing itself.
    FileTranslations& before = before_->emplace();
    before.places_ = places_;
    before.english_ = english_;
    before.revision_ = revision_;
}

void FileTranslations::swapTranslations(FileTranslations& other) {
    places_.swap(other.places_);
    english_.swap(other.english_);
    // Revisions 7 and 4 both become 8, so a number noted earlier from either object does not match
    // the traded contents.
    revision_ = other.revision_ = std::max(revision_, other.revision_) + 1;
}

} // namespace ini
