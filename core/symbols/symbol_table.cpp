#include "symbols/symbol_table.h"

#include "entry/entry_rules.h"
#include "io/file_system.h"
#include "io/list_file.h"

#include <algorithm>

namespace ini {

namespace {

// Chained pairs (one pair's output being another's input) get this many
// rounds over the table.
constexpr int passes = 6;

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
    if (produced)
        produced->assign(text.size(), false);
    std::string next;
    std::vector<bool> nextProduced;
    for (int pass = 0; pass < passes; ++pass) {
        bool changed = false;
        for (const Pair& pair : pairs_) {
            std::size_t found = text.find(pair.from);
            if (found == std::string::npos)
                continue;
            changed = true;
            next.clear();
            nextProduced.clear();
            std::size_t rest = 0;
            for (; found != std::string::npos; found = text.find(pair.from, rest)) {
                next.append(text, rest, found - rest);
                next += pair.to;
                if (produced) {
                    nextProduced.insert(nextProduced.end(), produced->begin() + rest, produced->begin() + found);
                    nextProduced.insert(nextProduced.end(), pair.to.size(), true);
                }
                rest = found + pair.from.size();
            }
            next.append(text, rest);
            text.swap(next);
            if (produced) {
                nextProduced.insert(nextProduced.end(), produced->begin() + rest, produced->end());
                produced->swap(nextProduced);
            }
        }
        // A pass that replaced nothing would repeat itself in every later one.
        if (!changed)
            break;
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
