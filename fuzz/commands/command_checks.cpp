/*
 * Models what a run of commands should have done and aborts when the program's state or the disk
 * disagrees. Steps record what they set, such as the selection, the typed value, the loaded file
 * and the copies written; the checks then compare that record with the state or with disk
 * snapshots. Some checks also renew the record, so that later steps are judged from the line or
 * bytes now in place. Search hits are worked out again here by a plain scan. An AddProbe is taken
 * before an add and asked after it.
 */
#include "commands/command_checks.h"

#include "commands/scratch_folder.h"
#include "encoding/list_text.h"
#include "entry/collation.h"
#include "entry/entry_rules.h"
#include "fuzz_check.h"
#include "state/app_state.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <unordered_set>

namespace {

bool holdsBreak(const std::string& line) {
    // The length 3 is given because a plain C string would end at the NUL and never search for it.
    return line.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos;
}

// A line's place in the sorted order as far as a replaced value leaves it:
// its text up to its first equals sign, or the whole line without one.
std::string_view orderPrefix(std::string_view line) {
    // The equals sign is kept: KEY=new and KEY=old both give KEY=, so a replaced value does not
    // count.
    return line.substr(0, line.find('=') == std::string_view::npos ? line.size() : line.find('=') + 1);
}

// A sorted list keeps a replaced line where it stands, so the dictionary is in
// order only up to lines whose keys differ in letter case alone.
void checkSortedLines(const ini::EntryList& list, bool linesReplaced, const char* property) {
    if (!list.isSorted())
        return;
    for (std::size_t i = 1; i < list.size(); ++i) {
        const std::string_view before = linesReplaced ? orderPrefix(list[i - 1]) : std::string_view(list[i - 1]);
        const std::string_view after = linesReplaced ? orderPrefix(list[i]) : std::string_view(list[i]);
        if (ini::compareFolded(before, after) > 0)
            std::fprintf(stderr, "out of order at %zu: \"%s\" before \"%s\"\n", i, list[i - 1].c_str(),
                         list[i].c_str());
        require(ini::compareFolded(before, after) <= 0, property);
    }
}

// "Unknown words:" holds the entries of "All words:" that the dictionary has
// no key for, in their order. An entry with nothing to translate (one that
// does not split, such as KEY= or a blank value) may be left out.
void checkUnknownWords(const ini::AppState& state) {
    std::unordered_set<std::string_view> keys;
    for (const std::string& line : state.listBox3())
        keys.insert(ini::splitEntry(line).key);
    // next walks the unknown words alongside the loaded entries. With A=1, B=2 and C=3 loaded and
    // a dictionary that knows B, the unknown words must be A=1 and C=3: next goes to 1 at A, stays
    // there at B and ends at 2, the list's size.
    std::size_t next = 0;
    const ini::EntrySubset& unknown = state.listBox2();
    for (const std::string& entry : state.listBox1()) {
        const std::string_view key = ini::loadedEntryKey(entry);
        const bool listed = next < unknown.size() && unknown[next] == entry;
        // An empty value has nothing to translate.
        if (keys.contains(key) || ini::hasEmptyValue(entry))
            require(!listed || key.empty(), "an entry the dictionary knows is not unknown");
        else if (!key.empty())
            require(listed, "an entry the dictionary lacks is unknown");
        next += listed ? 1 : 0;
    }
    // A leftover here is an unknown word that is out of order or not among the loaded entries,
    // since next could not move past it.
    require(next == unknown.size(), "unknown words are entries of the loaded file, in its order");
}

std::vector<std::size_t> expectedHits(const ini::EntryList& dictionary, const std::string& utf8) {
    const std::string text = ini::utf8ToListText(utf8);
    std::vector<std::size_t> hits;
    // A blank search text has no hits, although find would match an empty text in each line.
    if (ini::pusty(text))
        return hits;
    for (std::size_t pos = 0; pos < dictionary.size(); ++pos)
        if (dictionary[pos].find(text) != std::string::npos)
            hits.push_back(pos);
    return hits;
}

// Whether database.ini (through its link, when it is one), or a file it was
// set aside as, holds the bytes. A link's file is set aside beside itself.
bool keptAsDictionary(const DiskSnapshot& now, const ScratchFolder& scratch, const std::string& bytes) {
    const std::string db = scratch.databasePath();
    if (const DiskNode* file = nodeAt(now, db); file && file->bytes == bytes)
        return true;
    const std::string linked = followedPath(now, db);
    for (const auto& [path, node] : now)
        if ((isSetAsideName(path, db) || isSetAsideName(path, linked)) && node.kind == DiskNode::Kind::File &&
            node.bytes == bytes)
            return true;
    return false;
}

} // namespace

// For an original db.ini, the names db.ini.unreadable and db.ini.unreadable.2 pass;
// db.ini.unreadable. fails for want of a digit, and db.ini.unreadable.2x fails on its last
// character.
bool isSetAsideName(const std::string& path, const std::string& original) {
    const std::string base = original + ".unreadable";
    if (path == base)
        return true;
    if (!path.starts_with(base + ".") || path.size() == base.size() + 1)
        return false;
    return std::all_of(path.begin() + static_cast<std::ptrdiff_t>(base.size() + 1), path.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// unreadDictionaries is left alone, because those bytes must outlive a restart. Clearing copies
// means that a copy written before the restart may no longer replace its source.
void Expectations::restarted() {
    selection.reset();
    search.clear();
    typedValue.reset();
    filledFrom.reset();
    loaded.reset();
    copies.clear();
}

void Expectations::clicked(std::optional<std::string> entry) {
    typedValue.reset();
    filledFrom = std::move(entry);
}

void Expectations::typed(const std::string& utf8) {
    typedValue = utf8;
}

void Expectations::selected(const ini::EntryList& dictionary, long row) {
    selection.reset();
    // A row outside the dictionary, -1 included, leaves nothing selected, and checkSelection then
    // wants -1 from the state.
    if (row >= 0 && static_cast<std::size_t>(row) < dictionary.size())
        selection = dictionary[static_cast<std::size_t>(row)];
}

void Expectations::stepped(const ini::AppState& state) {
    const std::vector<std::size_t>& hits = state.l3();
    // Without hits a step changes no expectation, so an earlier selection must survive it.
    if (hits.empty())
        return;
    const long pos = state.searchPos();
    require(pos >= 0 && static_cast<std::size_t>(pos) < hits.size(), "a step lands on a hit");
    require(state.listBox3Selection() == static_cast<long>(hits[static_cast<std::size_t>(pos)]),
            "a step selects its hit");
    // searchPos counts from zero and the caption from one: position 0 of 3 hits reads "1 z 3".
    require(state.panel1Visible() &&
                state.panel1Caption() == std::to_string(pos + 1) + " z " + std::to_string(hits.size()),
            "the panel shows the hit number and the number of hits");
    selection = state.listBox3()[hits[static_cast<std::size_t>(pos)]];
}

// After an open both fields are expected empty, even when no file was read. The bytes are kept so
// that wroteCopy can tie a copy to its source as it was read, not as it stands on disk later.
void Expectations::opened(const DiskNode* file, const std::string& path) {
    typedValue.reset();
    filledFrom.reset();
    loaded.reset();
    if (file)
        loaded = Loaded{path, file->bytes};
}

void Expectations::wroteCopy(const DiskSnapshot& after, const std::string& target, const std::string& source) {
    const DiskNode* written = nodeAt(after, target);
    // A copy is recorded only when its source is the loaded file and the target exists afterwards.
    // Otherwise an older record for the target is dropped, as the target may no longer be that
    // copy.
    if (loaded && loaded->path == source && written)
        copies[target] = Copy{source, loaded->bytes, written->bytes};
    else
        copies.erase(target);
}

void Expectations::worldChanged(const DiskSnapshot& now, const ScratchFolder& scratch) {
    // What the world itself removes is not the program's loss.
    std::erase_if(unreadDictionaries, [&](const std::string& bytes) { return !keptAsDictionary(now, scratch, bytes); });
}

bool Expectations::copyMayReplace(const DiskSnapshot& before, const std::string& target,
                                  const std::string& source) const {
    // Three things must hold: the record names this source, the target still has the bytes
    // written, and the source still has the bytes read. Changed content in either file makes the
    // answer false.
    const auto copy = copies.find(target);
    if (copy == copies.end() || copy->second.source != source)
        return false;
    const DiskNode* written = nodeAt(before, target);
    const DiskNode* original = nodeAt(before, source);
    return written && written->bytes == copy->second.copyBytes && original &&
           original->bytes == copy->second.sourceBytes;
}

void Expectations::checkReplacement(const DiskSnapshot& before, const DiskSnapshot& after, const std::string& target,
                                    const std::string& source, bool sound) {
    // was and is look at the path itself, while nodeAt follows links. The last clause below
    // catches a source that is an unchanged link to a file whose bytes changed.
    const auto was = before.find(source);
    const auto is = after.find(source);
    const bool sourceChanged = (was == before.end()) != (is == after.end()) ||
                               (was != before.end() && !(was->second == is->second)) ||
                               (nodeAt(before, source) && nodeAt(after, source) &&
                                nodeAt(before, source)->bytes != nodeAt(after, source)->bytes);
    if (!sourceChanged)
        return;
    const DiskNode* copy = nodeAt(before, target);
    const DiskNode* now = nodeAt(after, source);
    // The source is compared with the copy as it was before the command, because the copy may be
    // gone afterwards.
    require(sound && copy && now && now->bytes == copy->bytes,
            "a source on disk is only ever replaced by a translated copy of itself");
    // The loaded bytes follow the replacement, so a later copy of this source is recorded against
    // its new content.
    if (loaded && loaded->path == source)
        loaded->bytes = now->bytes;
    copies.erase(target);
}

void Expectations::checkFields(const ini::AppState& state) const {
    std::string value;
    if (filledFrom) {
        const ini::EntryParts parts = ini::splitEntry(*filledFrom);
        if (!parts.key.empty()) {
            require(state.edit1() == parts.key, "the key field shows the selected entry's key");
            value = parts.value;
        } else {
            // An entry that splitEntry finds no key in may leave the key field empty or show the
            // text before its equals sign; its expected value stays empty.
            const std::string bare = filledFrom->substr(0, filledFrom->find('='));
            require(state.edit1().empty() || state.edit1() == bare, "the key field shows the selected entry's key");
        }
    } else {
        require(state.edit1().empty(), "the key field is empty with no entry selected");
    }
    // Typed text wins over the filled value, and is converted first because the field is compared
    // as list text, not UTF-8.
    if (typedValue)
        value = ini::utf8ToListText(*typedValue);
    require(state.edit2() == value, "the value field holds the selected entry's value, or what was typed");
}

void Expectations::mergedFromDisk(const ini::EntryList& dictionary) {
    if (!selection)
        return;
    const std::string_view key = ini::splitEntry(*selection).key;
    // The selection lasts if its exact line is still there or a line has the same key, since the
    // merge may have brought another value. A line without a key lasts only by its exact text.
    const bool kept = std::ranges::any_of(dictionary.lines(), [&](const std::string& line) {
        return line == *selection || (!key.empty() && ini::splitEntry(line).key == key);
    });
    if (!kept)
        selection.reset();
}

void Expectations::checkSelection(const ini::AppState& state) {
    const long row = state.listBox3Selection();
    if (!selection) {
        require(row == -1, "nothing is selected in the dictionary unless the user selected it");
        return;
    }
    require(row >= 0 && static_cast<std::size_t>(row) < state.listBox3().size(),
            "the selected dictionary line stays selected");
    const std::string& line = state.listBox3()[static_cast<std::size_t>(row)];
    // An add may replace the selected line's value; its key stays.
    require(line == *selection ||
                (!ini::splitEntry(line).key.empty() && ini::splitEntry(line).key == ini::splitEntry(*selection).key),
            "the selection follows its line");
    selection = line;
}

void Expectations::checkState(const ini::AppState& state) {
    require(state.licznik1() == std::to_string(state.listBox1().size()) &&
                state.licznik2() == std::to_string(state.listBox2().size()) &&
                state.licznik3() == std::to_string(state.listBox3().size()),
            "the counters equal the list sizes");
    for (const std::string& entry : state.listBox1()) {
        const std::size_t eq = entry.find('=');
        require(eq != std::string::npos && !ini::pusty(entry.substr(0, eq)) && !holdsBreak(entry),
                "every loaded entry is a key, an equals sign and a value on one line");
    }
    checkSortedLines(state.listBox1(), false, "the loaded entries stay in sorted order");
    for (const std::string& line : state.listBox3())
        require(!holdsBreak(line), "a dictionary line holds no line break and no NUL");
    checkSortedLines(state.listBox3(), true, "the dictionary stays in sorted order");
    checkUnknownWords(state);
    // Scanned afresh with the current search text, so hits left over from before a dictionary
    // change are caught.
    const auto hits = expectedHits(state.listBox3(), search);
    require(state.l3() == hits, "the hits are the lines holding the search text");
    checkFields(state);
    checkSelection(state);
}

void Expectations::checkDisk(const DiskSnapshot& now, const ScratchFolder& scratch) const {
    // Bytes are matched rather than one fixed name, so a file moved to a set-aside name still
    // counts as kept.
    for (const std::string& bytes : unreadDictionaries)
        require(keptAsDictionary(now, scratch, bytes), "a database.ini that could not be read is never overwritten");
}

// Must be taken before the add, which may change both the key's presence and the list size.
// checkBox2 matters only while checkBox1 is set: checkBox1 off gives policy 0, on alone gives 1,
// and both on give 2.
AddProbe AddProbe::before(const ini::AppState& state, const Expectations& expect) {
    AddProbe probe;
    probe.key = state.edit1();
    probe.value = state.edit2();
    probe.existed = std::any_of(state.listBox3().begin(), state.listBox3().end(),
                                [&](const std::string& line) { return ini::lewyprawy('l', line) == probe.key; });
    probe.policy = !state.checkBox1() ? 0 : state.checkBox2() ? 2 : 1;
    probe.size = state.listBox3().size();
    return probe;
}

void AddProbe::checkOneAdded(const ini::AppState& state, bool answeredYes) const {
    const ini::EntryList& dictionary = state.listBox3();
    const std::string line = key + "=" + value;
    const bool present = std::find(dictionary.begin(), dictionary.end(), line) != dictionary.end();
    if (ini::pusty(key)) {
        require(dictionary.size() == size, "a blank key adds nothing");
    } else if (!existed) {
        require(dictionary.size() == size + 1 && present, "a new key adds its line");
    } else {
        require(dictionary.size() == size, "a known key adds no line");
        // Under policy 0, or policy 2 answered with no, only the unchanged size is checked.
        if (policy == 1 || (policy == 2 && answeredYes))
            require(present, "a replaced key holds the new value");
    }
}
