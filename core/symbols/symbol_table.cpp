#include "symbols/symbol_table.h"

#include "encoding/windows1250.h"
#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/list_file.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace ini {

namespace {

// text.find(from, pos), found by the last byte of from and the rest compared
// in place. A from side is a character or two: the last byte of a UTF-8
// character is rarer in a text than its lead byte, which every Polish letter
// shares with half the others, and a search and a memcmp at each lead byte
// were a tenth of opening a file of Polish text.
std::size_t findFrom(std::string_view text, std::string_view from, std::size_t pos = 0) {
    if (from.empty() || from.size() > text.size() || pos > text.size() - from.size())
        return text.find(from, pos);
    const std::size_t before = from.size() - 1;
    for (std::size_t last = pos + before; last < text.size(); ++last) {
        const void* hit = std::memchr(text.data() + last, from.back(), text.size() - last);
        if (hit == nullptr)
            return std::string_view::npos;
        last = static_cast<std::size_t>(static_cast<const char*>(hit) - text.data());
        const std::size_t start = last - before;
        std::size_t same = 0;
        while (same < before && text[start + same] == from[same])
            ++same;
        if (same == before)
            return start;
    }
    return std::string_view::npos;
}

// replaceAll for a to side no longer than its from side: the text is written
// over in place, behind the search, with no copy of the line.
void replaceShrinking(std::string& text, std::string* marks, std::size_t found, const std::string& from,
                      const std::string& to) {
    std::size_t write = found;
    std::size_t rest = found;
    const auto moveDown = [&](std::string& bytes, std::size_t length) {
        std::char_traits<char>::move(bytes.data() + write, bytes.data() + rest, length);
    };
    for (; found != std::string::npos; found = findFrom(text, from, rest)) {
        moveDown(text, found - rest);
        if (marks)
            moveDown(*marks, found - rest);
        write += found - rest;
        std::copy(to.begin(), to.end(), text.begin() + static_cast<std::ptrdiff_t>(write));
        if (marks)
            std::fill_n(marks->begin() + static_cast<std::ptrdiff_t>(write), to.size(), '\1');
        write += to.size();
        rest = found + from.size();
    }
    moveDown(text, text.size() - rest);
    text.resize(write + text.size() - rest);
    if (marks) {
        moveDown(*marks, marks->size() - rest);
        marks->resize(text.size());
    }
}

// Replaces every occurrence of from, left to right, the search going on after
// the inserted text; marks (when kept) follow the bytes, 1 for those of to.
// found is the first occurrence.
void replaceAll(std::string& text, std::string* marks, std::size_t found, const std::string& from,
                const std::string& to, std::string& scratch, std::string& scratchMarks) {
    if (to.size() <= from.size()) {
        replaceShrinking(text, marks, found, from, to);
        return;
    }
    scratch.clear();
    scratchMarks.clear();
    std::size_t rest = 0;
    for (; found != std::string::npos; found = findFrom(text, from, rest)) {
        scratch.append(text, rest, found - rest);
        scratch += to;
        if (marks) {
            scratchMarks.append(*marks, rest, found - rest);
            scratchMarks.append(to.size(), '\1');
        }
        rest = found + from.size();
    }
    scratch.append(text, rest);
    text.swap(scratch);
    if (marks) {
        scratchMarks.append(*marks, rest);
        marks->swap(scratchMarks);
    }
}

// Whether the two texts can share a byte where one stands over the other:
// one holds the other, or an end of one begins the other.
bool overlap(std::string_view a, std::string_view b) {
    if (a.find(b) != std::string_view::npos || b.find(a) != std::string_view::npos)
        return true;
    for (std::size_t n = 1; n < std::min(a.size(), b.size()); ++n)
        if (a.ends_with(b.substr(0, n)) || b.ends_with(a.substr(0, n)))
            return true;
    return false;
}

// Whether the pair turns one UTF-8 character into its own Windows-1250 byte,
// as the narrowing after the substitution does anyway.
bool narrowsItsOwnCharacter(std::string_view from, std::string_view to) {
    const auto sequence = decodeUtf8(from, 0);
    if (!sequence || sequence->length != from.size() || sequence->length < 2 || to.size() != 1)
        return false;
    const auto byte = unicodeToWindows1250(sequence->character);
    return byte && *byte == static_cast<unsigned char>(to.front());
}

std::string tooLargeMessage(const std::string& path) {
    return "The symbol table \"" + path + "\" is larger than " + std::to_string(SymbolTable::maxFileLines) +
           " lines or " + std::to_string(SymbolTable::maxFileBytes / (1024 * 1024)) + " MiB; the table in use was kept";
}

} // namespace

SymbolTable::SymbolTable() : lines_(defaultLines()) {
    splitPairs();
}

std::vector<std::string> SymbolTable::defaultLines() {
    // The UTF-8 forms of the Polish letters and their Windows-1250 bytes. The
    // two byte-order-mark lines have no to side, so they change nothing.
    return {
        "\xEF\xBB\xBF"
        "x=",
        "\xEF\xBB\xBF=",
        "\xC4\x99=\xEA",
        "\xC3\xB3=\xF3",
        "\xC4\x85=\xB9",
        "\xC5\x9B=\x9C",
        "\xC5\x82=\xB3",
        "\xC5\xBC=\xBF",
        "\xC5\xBA=\x9F",
        "\xC4\x87=\xE6",
        "\xC5\x84=\xF1",
        "\xC4\x98=\xCA",
        "\xC3\x93=\xD3",
        "\xC4\x84=\xA5",
        "\xC5\x9A=\x8C",
        "\xC5\x81=\xA3",
        "\xC5\xBB=\xAF",
        "\xC5\xB9=\x8F",
        "\xC4\x86=\xC6",
        "\xC5\x83=\xD1",
    };
}

SymbolTable::Pair SymbolTable::pairOf(std::string_view line) {
    const EntryParts parts = splitEntry(line);
    Pair pair{std::string(parts.key), std::string(parts.value)};
    // A to side typed with equals signs applies without them.
    pair.to.erase(std::remove(pair.to.begin(), pair.to.end(), '='), pair.to.end());
    return pair;
}

bool SymbolTable::toHoldsFrom(std::string_view from, std::string_view to) {
    std::string line(from);
    line += '=';
    line += to;
    const Pair pair = pairOf(line);
    return !pair.from.empty() && pair.to.find(pair.from) != std::string::npos;
}

SymbolTable::Split SymbolTable::split(const std::vector<std::string>& lines) {
    Split split;
    std::vector<const std::string*> lineOf; // of each pair
    for (const std::string& line : lines) {
        Pair pair = pairOf(line);
        if (pair.from.empty() || pusty(pair.to))
            continue;
        if (pair.to.find(pair.from) != std::string::npos) {
            split.refused.push_back(line);
            continue;
        }
        split.pairs.push_back(std::move(pair));
        lineOf.push_back(&line);
    }
    // Weights from the last pair back to the first: a byte of weight w turns
    // into at most w bytes after the pairs from here on, so a text grows by at
    // most its largest weight. A pair replaces each occurrence of its from
    // side by its to side, so it gives each byte of the from side the weight
    // of its to side shared over the from side's bytes. A pair that would
    // pass the bound is left out.
    std::array<double, 256> weight;
    weight.fill(1);
    std::array<long, 256> weightedBy; // the pair that gave a byte its weight, or -1
    weightedBy.fill(-1);
    std::vector<long> feeds(split.pairs.size(), -1); // the pair that weighs most in a pair's to side
    std::vector<char> kept(split.pairs.size(), 1);
    for (std::size_t i = split.pairs.size(); i-- > 0;) {
        const Pair& pair = split.pairs[i];
        double toWeight = 0;
        double heaviest = 1;
        for (const char c : pair.to) {
            const auto byte = static_cast<unsigned char>(c);
            toWeight += weight[byte];
            if (weight[byte] > heaviest) {
                heaviest = weight[byte];
                feeds[i] = weightedBy[byte];
            }
        }
        const double offered = toWeight / static_cast<double>(pair.from.size());
        if (offered > maxGrowth) {
            kept[i] = 0;
            continue;
        }
        for (const char c : pair.from) {
            const auto byte = static_cast<unsigned char>(c);
            if (offered >= weight[byte]) {
                weight[byte] = offered;
                weightedBy[byte] = static_cast<long>(i);
            }
        }
    }
    // Each pair left out and the pairs whose to sides it multiplies, in table order.
    std::vector<char> named(split.pairs.size(), 0);
    for (std::size_t i = 0; i < split.pairs.size(); ++i) {
        if (kept[i])
            continue;
        named[i] = 1;
        for (long next = feeds[i]; next >= 0; next = feeds[static_cast<std::size_t>(next)])
            named[static_cast<std::size_t>(next)] = 1;
    }
    std::vector<Pair> pairs;
    for (std::size_t i = 0; i < split.pairs.size(); ++i) {
        if (named[i])
            split.overgrowing.push_back(*lineOf[i]);
        if (kept[i])
            pairs.push_back(std::move(split.pairs[i]));
    }
    split.pairs = std::move(pairs);
    return split;
}

void SymbolTable::splitPairs() {
    Split parts = split(lines_.lines().copied());
    pairs_ = std::move(parts.pairs);
    refused_ = std::move(parts.refused);
    // A pair may be left to the narrowing when no other pair can tell whether
    // it ran: no later from side holds its byte or overlaps its character, and
    // no earlier to side overlaps its character (a stray lead byte before its
    // byte may make the character of a later pair, which must still apply).
    for (std::size_t i = 0; i < pairs_.size(); ++i) {
        Pair& pair = pairs_[i];
        pair.leftToNarrowing = narrowsItsOwnCharacter(pair.from, pair.to);
        for (std::size_t j = 0; j < pairs_.size() && pair.leftToNarrowing; ++j) {
            const Pair& other = pairs_[j];
            if (j > i)
                pair.leftToNarrowing = other.from.find(pair.to) == std::string::npos && !overlap(other.from, pair.from);
            else if (j < i)
                pair.leftToNarrowing = !overlap(other.to, pair.from);
        }
    }
}

std::vector<std::string> SymbolTable::overgrowingChain(const std::vector<std::string>& lines) {
    return split(lines).overgrowing;
}

std::vector<std::string> SymbolTable::overgrowingChainWith(std::string_view from, std::string_view to) const {
    std::vector<std::string> lines = lines_.lines().copied();
    std::string line(from);
    line += '=';
    line += to;
    lines.push_back(std::move(line));
    return overgrowingChain(lines);
}

bool SymbolTable::addPair(std::string_view from, std::string_view to) {
    if (jedenznakrow(from) || jedenznakrow(to) || pusty(from) || pusty(to) || toHoldsFrom(from, to) ||
        !overgrowingChainWith(from, to).empty())
        return false;
    std::string line(from);
    line += '=';
    line += to;
    lines_.append(std::move(line));
    splitPairs();
    return true;
}

void SymbolTable::removeAt(std::size_t pos) {
    if (pos >= lines_.size())
        return;
    lines_.remove(pos);
    splitPairs();
}

void SymbolTable::clear() {
    lines_.clear();
    splitPairs();
}

void SymbolTable::assign(std::vector<std::string> lines) {
    lines_.assign(std::move(lines));
    splitPairs();
}

std::string SymbolTable::zamiennaPL(std::string_view line) const {
    MarkedText marked;
    marked.text = line;
    substitute(marked, false, false);
    return std::move(marked.text);
}

std::string SymbolTable::substituteMarked(std::string_view line, std::vector<bool>& produced) const {
    MarkedText marked;
    marked.text = line;
    substitute(marked, true, false);
    produced.assign(marked.text.size(), false);
    for (std::size_t pos = 0; pos < marked.marks.size(); ++pos) {
        if (marked.marks[pos])
            produced[pos] = true;
    }
    return std::move(marked.text);
}

void SymbolTable::substituteBeforeNarrowing(MarkedText& marked) const {
    substitute(marked, true, true);
}

void SymbolTable::substitute(MarkedText& marked, bool keepMarks, bool beforeNarrowing) const {
    std::string& text = marked.text;
    // Marks are made at the first replacement: most lines of a file hold no
    // from side, and they need none.
    marked.marks.clear();
    bool marking = false;
    for (const Pair& pair : pairs_) {
        if (beforeNarrowing && pair.leftToNarrowing)
            continue;
        const std::size_t found = findFrom(text, pair.from);
        if (found == std::string::npos)
            continue;
        if (keepMarks && !marking) {
            marked.marks.assign(text.size(), '\0');
            marking = true;
        }
        replaceAll(text, marking ? &marked.marks : nullptr, found, pair.from, pair.to, marked.scratch,
                   marked.scratchMarks);
    }
}

void SymbolTable::reload(const std::string& path) {
    const std::optional<FileIdentity> stamp = regularFileIdentity(path);
    if (!stamp)
        return;
    // Looked at before reading, so that a huge file is never read at all.
    if (stamp->size > maxFileBytes)
        throw FileError(0, tooLargeMessage(path));
    std::vector<std::string> lines = loadListFile(path);
    // The file may have grown since: its lines without their ends are no longer than it.
    std::size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size();
    if (lines.size() > maxFileLines || bytes > maxFileBytes)
        throw FileError(0, tooLargeMessage(path));
    if (const std::vector<std::string> chain = overgrowingChain(lines); !chain.empty())
        throw FileError(0, "The symbol table \"" + path + "\" was not used: " + overgrowingPairsText(chain) +
                               "; the table in use was kept");
    assign(std::move(lines));
}

void SymbolTable::save(const std::string& path) const {
    saveListFile(path, lines_.lines());
}

std::string refusedPairsWarning(const std::vector<std::string>& lines) {
    std::string text = lines.size() == 1
                           ? "This pair of translation.ini does not apply, because its right side holds "
                             "its left side and would grow on its own output: "
                           : "These pairs of translation.ini do not apply, because their right side holds "
                             "their left side and would grow on its own output: ";
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += '"';
        text += windows1250ToUtf8(lines[i]);
        text += '"';
    }
    text += '.';
    return text;
}

std::string overgrowingPairsText(const std::vector<std::string>& chain) {
    // A pair's to side may be long: enough of each to find it in the table.
    constexpr std::size_t shown = 40;
    std::string text = chain.size() == 1 ? "the pair " : "the pairs ";
    for (std::size_t i = 0; i < chain.size(); ++i) {
        if (i > 0)
            text += ", ";
        text += '"';
        text += windows1250ToUtf8(chain[i].substr(0, shown));
        if (chain[i].size() > shown)
            text += "\xE2\x80\xA6";
        text += '"';
    }
    text += chain.size() == 1 ? " could" : " together could";
    text += " make a line more than " + std::to_string(static_cast<int>(SymbolTable::maxGrowth)) + " times longer";
    return text;
}

} // namespace ini
