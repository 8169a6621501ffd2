/*
 * Ties the symbol table to its file through two marks: the table's revision and the file's
 * identity. A save, and a reload that refills the table, renew both. A differing revision then
 * means unsaved edits, and a differing identity means the file has to be read again. A failed read
 * sets a flag that makes the next save put the unread file aside before writing. Typed pairs are
 * narrowed and vetted before the table gets them.
 */
#include "symbols/symbol_table_file.h"

#include "encoding/windows1250.h"

namespace ini {

SymbolTableFile::SymbolTableFile(std::string path) : unread_{std::move(path), "The symbol table file"} {}

std::string SymbolTableFile::reload() {
    // Stamped before reading: a change made during the read is read next
    // time, and a file that failed is not tried again until it changes.
    identity_ = regularFileIdentity(path());
    const std::uint64_t before = table_.lines().revision();
    try {
        table_.reload(path());
    } catch (...) {
        unread_.unread = true;
        throw;
    }
    unread_.unread = false;
    // savedRevision_ is not touched on this path, so edits not yet saved still count as unsaved.
    if (table_.lines().revision() == before)
        return {}; // no file: the table stays as it is
    savedRevision_ = table_.lines().revision();
    return table_.refusedLines().empty() ? std::string() : refusedPairsWarning(table_.refusedLines());
}

std::string SymbolTableFile::reloadIfChanged() {
    if (regularFileIdentity(path()) == identity_)
        return {};
    return reload();
}

void SymbolTableFile::save(const std::function<void(const std::string& message)>& keptAside, UnreadFile* alsoUnread) {
    if (const auto message = keepUnreadAside(path(), {alsoUnread, &unread_}); message && keptAside)
        keptAside(*message);
    table_.save(path());
    // Taken again after the write, or reloadIfChanged would take the program's own save for an
    // outside change.
    identity_ = regularFileIdentity(path());
    savedRevision_ = table_.lines().revision();
    unread_.unread = false;
}

std::optional<std::string> SymbolTableFile::addPair(std::string_view fromUtf8, std::string_view toUtf8) {
    // Narrowed first, because the checks below must see the same bytes the table will hold.
    const Narrowed from = utf8ToWindows1250(fromUtf8);
    const Narrowed to = utf8ToWindows1250(toUtf8);
    if (const auto unencodable = from.unencodable ? from.unencodable : to.unencodable)
        return "The pair holds the character " + describeCharacter(*unencodable) +
               ", which Windows-1250 cannot hold. Nothing was added.";
    if (SymbolTable::toHoldsFrom(from.bytes, to.bytes))
        return "The pair was not added: its right side holds its left side, so it would grow on its own output.";
    if (const auto chain = table_.overgrowingChainWith(from.bytes, to.bytes); !chain.empty())
        return "The pair was not added: with it, " + overgrowingPairsText(chain) + ".";
    table_.addPair(from.bytes, to.bytes);
    return std::nullopt;
}

} // namespace ini
