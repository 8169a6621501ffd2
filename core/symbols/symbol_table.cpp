#include "symbols/symbol_table.h"

#include "entry/entry_rules.h"
#include "io/file_system.h"
#include "io/list_file.h"

#include <algorithm>
#include <array>

namespace ini {

namespace {

// Chained pairs (one pair's output being another's input) get this many
// rounds over the table.
constexpr int passes = 6;

// Replaces every occurrence of from, left to right, the search going on after
// the inserted text; marks (when kept) follow the bytes, 1 for those of to.
// Returns whether from occurred.
bool replaceAll(std::string& text, std::string* marks, const std::string& from, const std::string& to,
                std::string& scratch, std::string& scratchMarks) {
    std::size_t found = text.find(from);
    if (found == std::string::npos)
        return false;
    if (to.size() <= from.size()) {
        // The text does not grow: move the bytes down in place.
        std::size_t write = found;
        std::size_t read = found;
        const auto keep = [&](std::size_t end) {
            if (write != read) {
                std::copy(text.begin() + read, text.begin() + end, text.begin() + write);
                if (marks)
                    std::copy(marks->begin() + read, marks->begin() + end, marks->begin() + write);
            }
            write += end - read;
        };
        for (; found != std::string::npos; found = text.find(from, read)) {
            keep(found);
            std::copy(to.begin(), to.end(), text.begin() + write);
            if (marks)
                std::fill_n(marks->begin() + write, to.size(), '\1');
            write += to.size();
            read = found + from.size();
        }
        keep(text.size());
        text.resize(write);
        if (marks)
            marks->resize(write);
        return true;
    }
    scratch.clear();
    scratchMarks.clear();
    std::size_t rest = 0;
    for (; found != std::string::npos; found = text.find(from, rest)) {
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
    return true;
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

void SymbolTable::splitPairs() {
    pairs_.clear();
    for (const std::string& line : lines_) {
        std::string from = entryKey(line);
        // A to side typed with equals signs applies without them.
        std::string to = entryValue(line);
        to.erase(std::remove(to.begin(), to.end(), '='), to.end());
        if (!from.empty() && !pusty(to))
            pairs_.push_back({std::move(from), std::move(to)});
    }
}

bool SymbolTable::addPair(std::string_view from, std::string_view to) {
    if (jedenznakrow(from) || jedenznakrow(to) || pusty(from) || pusty(to))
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
    pairs_.clear();
}

void SymbolTable::assign(std::vector<std::string> lines) {
    lines_.assign(std::move(lines));
    splitPairs();
}

std::string SymbolTable::zamiennaPL(std::string_view line) const {
    return substitute(line, nullptr);
}

std::string SymbolTable::substituteMarked(std::string_view line, std::vector<bool>& produced) const {
    return substitute(line, &produced);
}

std::string SymbolTable::substitute(std::string_view line, std::vector<bool>* produced) const {
    std::string text(line);
    // One mark a byte, 1 where a to side put it; kept only when asked for.
    std::string marks;
    std::string* const marksKept = produced ? &marks : nullptr;
    if (produced)
        marks.assign(text.size(), '\0');
    std::string scratch;
    std::string scratchMarks;
    for (int pass = 0; pass < passes; ++pass) {
        // A pair whose first byte the text lacks cannot match: this spares
        // most searches, and all of them on plain ASCII lines.
        std::array<bool, 256> present{};
        for (const char c : text)
            present[static_cast<unsigned char>(c)] = true;
        bool changed = false;
        for (const Pair& pair : pairs_) {
            if (!present[static_cast<unsigned char>(pair.from.front())])
                continue;
            if (!replaceAll(text, marksKept, pair.from, pair.to, scratch, scratchMarks))
                continue;
            changed = true;
            for (const char c : pair.to)
                present[static_cast<unsigned char>(c)] = true;
        }
        // A pass that replaced nothing would repeat itself in every later one.
        if (!changed)
            break;
    }
    if (produced) {
        produced->assign(text.size(), false);
        for (std::size_t pos = 0; pos < marks.size(); ++pos) {
            if (marks[pos])
                (*produced)[pos] = true;
        }
    }
    return text;
}

void SymbolTable::reload(const std::string& path) {
    if (!fileExists(path))
        return;
    assign(loadListFile(path));
}

void SymbolTable::save(const std::string& path) const {
    saveListFile(path, lines_.lines());
}

} // namespace ini
