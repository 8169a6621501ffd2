/*
 * Generates repeatable test data for the benchmarks and measures the process's peak memory. A
 * seeded generator is passed by reference through all the helpers, so each draw depends on those
 * before it, and adding or moving one changes the data that follows. workspace builds a folder
 * once per size: it draws the keys, splits them between language file and dictionary, writes the
 * pristine files and lets restoreDatabase make the working copies. Commands may then overwrite
 * those copies, since the pristine ones stay beside them.
 */
#include "bench_data.h"

#include <sys/resource.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string_view>
#include <unordered_map>

#include "encoding/windows1250.h"
#include "temp_dir.h"

namespace bench {

namespace {

constexpr std::string_view prefixes[] = {"COM_CONTENT",   "COM_USERS",  "COM_MENUS",   "COM_MODULES",
                                         "COM_CONFIG",    "COM_MEDIA",  "COM_FIELDS",  "COM_BANNERS",
                                         "COM_INSTALLER", "PLG_SYSTEM", "PLG_CONTENT", "MOD_LOGIN",
                                         "MOD_MENU",      "JGLOBAL",    "JLIB_FORM",   "TPL_CASSIOPEIA"};
constexpr std::string_view middles[] = {
    "FIELD", "OPTION",  "FILTER",  "ARTICLE", "CATEGORY", "ITEM",     "USER",     "GROUP",   "ACCESS",  "PUBLISH",
    "STATE", "ORDER",   "LAYOUT",  "IMAGE",   "LINK",     "MENU",     "MODULE",   "PLUGIN",  "TAG",     "NOTE",
    "ALIAS", "AUTHOR",  "DATE",    "HITS",    "VERSION",  "LANGUAGE", "FEATURED", "ARCHIVE", "TRASH",   "CHECKIN",
    "BATCH", "SEARCH",  "EMAIL",   "CAPTCHA", "EDITOR",   "FOLDER",   "UPLOAD",   "CACHE",   "SESSION", "SITE",
    "ADMIN", "TOOLBAR", "HEADING", "TOGGLE",  "DEFAULT",  "SHOW",     "CREATED",  "MODIFIED"};
constexpr std::string_view suffixes[] = {"LABEL", "DESC", "TITLE", "BUTTON", "ERROR", "MESSAGE", "TIP", "N_ITEMS"};
// Keep to letters that Windows-1250 has: dictionaryLine converts these words and uses nothing of
// the result but its bytes.
constexpr std::string_view polishWords[] = {
    "zażółć",   "gęślą",      "jaźń",    "źródło",  "pole",   "artykułu", "kategorii", "użytkownika",
    "wyświetl", "ustawienia", "zapisz",  "usuń",    "włącz",  "wyłącz",   "domyślny",  "opis",
    "tytuł",    "treść",      "ścieżka", "obrazek", "moduł",  "wtyczki",  "język",     "data",
    "zmień",    "hasło",      "błąd",    "ważne",   "się",    "nie",      "dla",       "wszystkich",
    "wybierz",  "pozycję",    "listy",   "menu",    "często", "później",  "możesz",    "będzie",
    "żądanie",  "łącze",      "Ćwicz",   "Śląsk",   "Źle",    "Żółw",     "Łódź",      "Ósemka"};

// The pool's length is deduced from the array, and the distribution includes both ends, hence N -
// 1. The standard leaves the distribution's algorithm open, so one seed may give other picks with
// another standard library.
template <std::size_t N> std::string_view pick(const std::string_view (&pool)[N], std::mt19937& rng) {
    return pool[std::uniform_int_distribution<std::size_t>(0, N - 1)(rng)];
}

std::string randomKey(std::mt19937& rng) {
    std::string key(pick(prefixes, rng));
    // One to three middle words, both ends included: COM_MENUS_TAG_DESC is the shortest form,
    // COM_MENUS_TAG_DATE_HITS_DESC the longest.
    const int words = std::uniform_int_distribution<int>(1, 3)(rng);
    for (int i = 0; i < words; ++i)
        key.append("_").append(pick(middles, rng));
    return key.append("_").append(pick(suffixes, rng));
}

// About 60 bytes of UTF-8.
std::string randomValue(std::mt19937& rng) {
    std::string value(pick(polishWords, rng));
    // The size counts UTF-8 bytes, not letters. The last word is added at 55 bytes at most, and
    // the longest one takes 12, so a value has 56 to 68 bytes.
    while (value.size() < 56)
        value.append(" ").append(pick(polishWords, rng));
    return value;
}

// count different keys in random order.
std::vector<std::string> uniqueKeys(std::size_t count, std::mt19937& rng) {
    std::vector<std::string> keys;
    // Each round draws a surplus, for 1,000 keys up to 1,141, then drops the duplicates; if fewer
    // than count are left, another round tops them up. The pools allow 16 x (48 + 48² + 48³) x 8,
    // about 14.4 million keys, and count must stay below that for the loop to end.
    while (keys.size() < count) {
        while (keys.size() < count + count / 8 + 16)
            keys.push_back(randomKey(rng));
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
    }
    // Shuffled before the cut: the keys are sorted here, and cutting first would drop the last of
    // the alphabet every time.
    std::shuffle(keys.begin(), keys.end(), rng);
    keys.resize(count);
    return keys;
}

std::string dictionaryLine(const std::string& key, std::mt19937& rng) {
    // The value stands without quotes and takes one byte per letter, unlike the quoted UTF-8 of
    // the language file.
    return key + "=" + ini::utf8ToWindows1250(randomValue(rng)).bytes;
}

// Writes the file; returns the English of each key, in the keys' order.
std::vector<std::string> writeLanguageFile(const std::string& path, const std::vector<std::string>& keys,
                                           std::mt19937& rng) {
    std::vector<std::string> english;
    english.reserve(keys.size());
    std::ofstream out(path, std::ios::binary);
    out << "; Joomla! Project\n"
           "; (C) Open Source Matters, Inc. <https://www.joomla.org>\n"
           "; License GNU General Public License version 2 or later; see LICENSE.txt\n"
           "; Note : All ini files need to be saved as UTF-8\n\n";
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // A blank line and a comment go before the 25th entry, the 50th and so on. The comment's
        // text is drawn from the same generator as the values.
        if (i % 25 == 24)
            out << "\n; " << randomValue(rng) << "\n";
        english.push_back(randomValue(rng));
        out << keys[i] << "=\"" << english.back() << "\"\n";
    }
    return english;
}

// The record of sources of the dictionary: the shared keys were translated
// from the file's English, one in ten from an English that has changed since.
void writeSourceRecord(const std::string& path, const std::vector<std::string>& fileKeys,
                       const std::vector<std::string>& english, const std::vector<std::string>& dictionaryKeys,
                       std::mt19937& rng) {
    // The views point into fileKeys and english, which outlive the map. Both lists must run in the
    // same order, as the index pairs them.
    std::unordered_map<std::string_view, std::string_view> englishOf;
    for (std::size_t i = 0; i < fileKeys.size(); ++i)
        englishOf.emplace(fileKeys[i], english[i]);
    std::ofstream out(path, std::ios::binary);
    for (const auto& key : dictionaryKeys) {
        const auto found = englishOf.find(key);
        // The test for a missing key comes first, so found is not read when there is no entry. A
        // key outside the language file gets a random English text.
        const bool changed = found == englishOf.end() || std::uniform_int_distribution<int>(0, 9)(rng) == 0;
        out << key << "=\"" << (changed ? randomValue(rng) : std::string(found->second)) << "\"\n";
    }
}

void writeDictionary(const std::string& path, const std::vector<std::string>& keys, std::mt19937& rng) {
    // Binary mode writes the CRLF line ends exactly as given.
    std::ofstream out(path, std::ios::binary);
    for (const auto& key : keys)
        out << dictionaryLine(key, rng) << "\r\n";
}

// Keeps the temporary folder alive as long as the paths that point into it.
struct OwnedWorkspace {
    TempDir folder;
    Workspace space;
};

} // namespace

std::vector<std::string> dictionaryLines(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::vector<std::string> lines = uniqueKeys(count, rng);
    // Each element starts as a bare key and is replaced in place by its whole line.
    for (auto& line : lines)
        line = dictionaryLine(line, rng);
    return lines;
}

const Workspace& workspace(std::size_t size) {
    static std::map<std::size_t, std::unique_ptr<OwnedWorkspace>> made;
    auto& slot = made[size];
    // A size already made is returned as it stands now, with whatever a command has saved over its
    // database.ini; only restoreDatabase puts that back.
    if (slot)
        return slot->space;
    slot = std::make_unique<OwnedWorkspace>();
    Workspace& space = slot->space;
    space.programDir = slot->folder.path();
    space.languageFile = slot->folder.file("en-GB.com_bench.ini");
    space.pristineDatabase = slot->folder.file("database.generated");
    space.pristineSources = slot->folder.file("database.sources.generated");

    // The size is part of the seed, so a workspace's content does not depend on which sizes were
    // made before it.
    std::mt19937 rng(20110305u + static_cast<unsigned>(size));
    // The file takes the first size keys, the dictionary the last size: half of them shared.
    std::vector<std::string> keys = uniqueKeys(size + size / 2, rng);
    // For size 1,000 there are 1,500 keys: the file takes 0 to 999, the dictionary 500 to 1,499,
    // and 500 to 999 are shared.
    const auto split = static_cast<std::ptrdiff_t>(size / 2);
    std::vector<std::string> fileKeys(keys.begin(), keys.end() - split);
    std::vector<std::string> dictionaryKeys(keys.begin() + split, keys.end());
    keys = {};
    // Until here the shared keys stand first in the dictionary, in the file's order; this mixes
    // them with the others.
    std::shuffle(dictionaryKeys.begin(), dictionaryKeys.end(), rng);
    const std::vector<std::string> english = writeLanguageFile(space.languageFile, fileKeys, rng);
    writeDictionary(space.pristineDatabase, dictionaryKeys, rng);
    writeSourceRecord(space.pristineSources, fileKeys, english, dictionaryKeys, rng);
    // The working database.ini and its record first come into being here.
    restoreDatabase(space);
    return space;
}

// Without an error_code argument copy_file throws when it fails, so a benchmark does not go on
// with a half-restored folder unnoticed.
void restoreDatabase(const Workspace& space) {
    std::filesystem::copy_file(space.pristineDatabase, space.programDir + "database.ini",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(space.pristineSources, space.programDir + "database.sources.ini",
                               std::filesystem::copy_options::overwrite_existing);
}

// If the file cannot be opened, the stream drops the write without an error, and the peak goes on
// counting from before.
void resetPeakResident() {
    // Writing 5 to clear_refs resets the kernel's peak resident size of this process.
    std::ofstream("/proc/self/clear_refs") << "5";
}

double peakResidentMiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        // Tests for the start of the line. From "VmHWM: 20480 kB" stod skips the blanks, stops at
        // the unit and gives 20480, returned as 20.
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0; // the figure is in kB
    }
    // Reached when no such line could be read; Linux gives ru_maxrss in kB too, hence the same
    // division.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;
}

} // namespace bench
