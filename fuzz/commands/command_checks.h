#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "commands/disk_snapshot.h"
#include "entry/entry_list.h"

namespace ini {
class AppState;
}
class ScratchFolder;

// Whether path is a name a file at original is set aside as when it could not
// be read: original + ".unreadable", or that and a number when it is taken.
bool isSetAsideName(const std::string& path, const std::string& original);

// What the state and the disk must show after each step, from what the steps
// so far did. Every check aborts on a breach.
class Expectations {
public:
    // Steps that set what later steps must find.
    void restarted();
    // A row of "All words:" or "Unknown words:" was clicked: entry is its
    // line, nothing for a row past either end.
    void clicked(std::optional<std::string> entry);
    void typed(const std::string& utf8);
    void selected(const ini::EntryList& dictionary, long row);
    // A save took in lines another run wrote: a selected line the other run
    // deleted is gone with it.
    void mergedFromDisk(const ini::EntryList& dictionary);
    void stepped(const ini::AppState& state);
    // The open command ran; loaded is the file it read, or null when it read none.
    void opened(const DiskNode* loaded, const std::string& path);
    // "save as:" wrote target while the source caption named source.
    void wroteCopy(const DiskSnapshot& after, const std::string& target, const std::string& source);
    // Something outside the program changed files.
    void worldChanged(const DiskSnapshot& now, const ScratchFolder& scratch);

    // Whether "Change to orginal name" may put target over source: target is
    // the copy this run wrote from that source, both as they were then.
    bool copyMayReplace(const DiskSnapshot& before, const std::string& target, const std::string& source) const;
    // Checks what "Change to orginal name" did; a source it replaced counts
    // from then on as read with the copy's bytes, and the copy is gone.
    void checkReplacement(const DiskSnapshot& before, const DiskSnapshot& after, const std::string& target,
                          const std::string& source, bool sound);

    void checkState(const ini::AppState& state);
    void checkDisk(const DiskSnapshot& now, const ScratchFolder& scratch) const;

    std::optional<std::string> selection; // the dictionary line the user selected
    std::string search;                   // the search text as typed (UTF-8)
    // The bytes of every database.ini that failed to load: never lost.
    std::vector<std::string> unreadDictionaries;
    std::optional<std::string> typedValue; // the value field as typed since the last fill

private:
    struct Copy {
        std::string source;
        std::string sourceBytes; // the source as it was read
        std::string copyBytes;   // the copy as it was written
    };
    struct Loaded {
        std::string path;
        std::string bytes;
    };

    void checkFields(const ini::AppState& state) const;
    void checkSelection(const ini::AppState& state);

    std::optional<std::string> filledFrom; // the entry the fields were filled from
    std::optional<Loaded> loaded;          // the file the word lists came from
    std::map<std::string, Copy> copies;    // translated copies written in this run, by path
};

// What "Add One Word to database" must have done, from the state before it.
class AddProbe {
public:
    static AddProbe before(const ini::AppState& state, const Expectations& expect);
    void checkOneAdded(const ini::AppState& state, bool answeredYes) const;

private:
    std::string key;
    std::string value;
    bool existed = false;
    int policy = 0; // 0 keep, 1 replace, 2 ask
    std::size_t size = 0;
};
