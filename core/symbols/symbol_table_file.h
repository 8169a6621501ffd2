#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "io/file_system.h"
#include "io/unread_file.h"
#include "symbols/symbol_table.h"

namespace ini {

// The symbol table and translation.ini: what the file held when last read or
// written (whether the table is unsaved, whether the file changed since) and
// which pairs the symbol window may add.
class SymbolTableFile {
public:
    explicit SymbolTableFile(std::string path);

    const std::string& path() const { return unread_.path; }
    SymbolTable& table() { return table_; }
    const SymbolTable& table() const { return table_; }
    // The table changed since translation.ini was read or written.
    bool unsaved() const { return table_.lines().revision() != savedRevision_; }

    // translation.ini into the table when it exists; returns the warning
    // about pairs left out, empty when none are. A failure throws FileError,
    // keeps the table it had and makes the next save over the file keep it aside.
    std::string reload();
    // reload when translation.ini changed since it was last read or written:
    // edits in the symbol window stay until they are saved.
    std::string reloadIfChanged();
    // Writes translation.ini; a file (or, under another name of the same
    // file, alsoUnread) that could not be read is kept aside first and
    // keptAside told the message. Throws FileError.
    void save(const std::function<void(const std::string& message)>& keptAside, UnreadFile* alsoUnread);
    UnreadFile& unreadFile() { return unread_; }

    // The symbol window's Add of a pair typed as UTF-8: the refusal (UTF-8)
    // when a side holds a character Windows-1250 lacks or the right side holds
    // the left, nothing when the table took the pair or left it out silently.
    std::optional<std::string> addPair(std::string_view fromUtf8, std::string_view toUtf8);

private:
    UnreadFile unread_;
    SymbolTable table_;
    std::uint64_t savedRevision_ = table_.lines().revision();
    std::optional<FileIdentity> identity_; // translation.ini as last read or written
};

} // namespace ini
