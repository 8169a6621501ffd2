#include "entry/line_store.h"

#include <algorithm>
#include <cstring>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <utility>

namespace ini {

namespace {

// Blocks grow with the store, so that a million lines take a few dozen of
// them, up to a size whose unused end is small beside such a list.
constexpr std::size_t smallestBlock = 256;
constexpr std::size_t largestBlock = std::size_t{4} << 20;
// Dead bytes below this are never worth packing.
constexpr std::size_t packedDeadBytes = 4096;

} // namespace

LineStore::LineStore(const std::vector<std::string>& lines) {
    std::size_t bytes = 0;
    for (const std::string& line : lines)
        bytes += line.size();
    lines_.reserve(lines.size());
    if (bytes > 0)
        newBlock(bytes); // one block of the exact size
    for (const std::string& line : lines)
        push_back(line);
}

LineStore::LineStore(std::vector<std::string>&& lines) {
    // Blocks grow as the strings go, rather than one block for all at once
    // beside all of them: a bulk add of half a million lines peaked 44 MiB
    // higher so.
    lines_.reserve(lines.size());
    for (std::string& line : lines) {
        push_back(line);
        std::string().swap(line);
    }
    std::vector<std::string>().swap(lines);
}

LineStore::LineStore(std::initializer_list<std::string_view> lines) {
    for (const std::string_view line : lines)
        push_back(line);
}

LineStore::LineStore(const LineStore& other) {
    lines_.reserve(other.lines_.size());
    if (other.live_ > 0)
        newBlock(other.live_);
    for (const std::string_view line : other.lines_)
        push_back(line);
}

LineStore& LineStore::operator=(const LineStore& other) {
    if (this != &other)
        LineStore(other).swap(*this);
    return *this;
}

LineStore::LineStore(LineStore&& other) noexcept {
    swap(other);
}

LineStore& LineStore::operator=(LineStore&& other) noexcept {
    LineStore(std::move(other)).swap(*this);
    return *this;
}

void LineStore::swap(LineStore& other) noexcept {
    lines_.swap(other.lines_);
    blocks_.swap(other.blocks_);
    std::swap(used_, other.used_);
    std::swap(held_, other.held_);
    std::swap(live_, other.live_);
}

std::vector<std::string> LineStore::copied() const {
    return {lines_.begin(), lines_.end()};
}

std::vector<std::string> LineStore::takeStrings(std::span<const std::size_t> positions) {
    // The block a line lies in, or none for an empty line (it needs no bytes).
    // Lines mostly lie in the block of the line before.
    std::size_t last = 0;
    const auto blockOf = [&](std::string_view line) {
        const auto holds = [&](const Block& block) {
            const char* start = block.text ? block.text->data() : block.bytes.get();
            const std::less<const char*> before;
            return start != nullptr && !before(line.data(), start) && before(line.data(), start + block.capacity);
        };
        if (line.empty())
            return blocks_.size();
        if (last < blocks_.size() && holds(blocks_[last]))
            return last;
        for (last = 0; last < blocks_.size() && !holds(blocks_[last]);)
            ++last;
        return last;
    };
    // Of positions, the last lying in each block (and, past them, the last empty line).
    std::vector<std::size_t> lastLine(blocks_.size() + 1);
    for (std::size_t i = 0; i < positions.size(); ++i)
        lastLine[blockOf(lines_.at(positions[i]))] = i;
    std::vector<std::string> strings;
    strings.reserve(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const std::string_view line = lines_[positions[i]];
        strings.emplace_back(line);
        if (const std::size_t block = blockOf(line); block < blocks_.size() && lastLine[block] == i)
            blocks_[block] = {};
    }
    LineStore().swap(*this);
    return strings;
}

void LineStore::newBlock(std::size_t size) {
    blocks_.push_back({std::make_unique_for_overwrite<char[]>(size), nullptr, size});
    used_ = 0;
}

char* LineStore::room(std::size_t bytes) {
    if (blocks_.empty() || blocks_.back().capacity - used_ < bytes)
        newBlock(std::max(bytes, std::clamp(held_, smallestBlock, largestBlock)));
    char* at = blocks_.back().bytes.get() + used_;
    used_ += bytes;
    held_ += bytes;
    return at;
}

std::string_view LineStore::keep(std::string_view text) {
    if (text.empty())
        return {};
    char* at = room(text.size());
    std::memcpy(at, text.data(), text.size());
    return {at, text.size()};
}

std::string_view LineStore::adopt(std::string text) {
    auto held = std::make_unique<std::string>(std::move(text));
    const std::string_view adopted = *held;
    held_ += adopted.size();
    blocks_.push_back({nullptr, std::move(held), adopted.size()});
    used_ = adopted.size(); // no room after it: the text is not the store's to write
    return adopted;
}

void LineStore::push_back(std::string_view line) {
    pushHeld(keep(line));
}

void LineStore::insert(std::size_t pos, std::string_view line) {
    if (pos > lines_.size())
        throw std::out_of_range("LineStore::insert");
    const std::string_view kept = keep(line);
    lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(pos), kept);
    live_ += kept.size();
}

void LineStore::replace(std::size_t pos, std::string_view line) {
    std::string_view& held = lines_.at(pos);
    const std::string_view kept = keep(line);
    live_ = live_ - held.size() + kept.size();
    held = kept;
    tidy();
}

void LineStore::erase(std::size_t pos) {
    if (pos >= lines_.size())
        throw std::out_of_range("LineStore::erase");
    live_ -= lines_[pos].size();
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(pos));
    tidy();
}

void LineStore::setLines(std::vector<std::string_view> lines) {
    lines_ = std::move(lines);
    live_ = 0;
    for (const std::string_view line : lines_)
        live_ += line.size();
    tidy();
}

std::vector<std::string_view> LineStore::takeLines() {
    live_ = 0;
    return std::exchange(lines_, {});
}

std::vector<std::string_view> LineStore::absorb(LineStore other) {
    if (!other.blocks_.empty()) {
        blocks_.reserve(blocks_.size() + other.blocks_.size());
        std::move(other.blocks_.begin(), other.blocks_.end(), std::back_inserter(blocks_));
        used_ = other.used_; // room stays in the last block taken, where there is any
    }
    held_ += other.held_;
    return std::move(other.lines_);
}

void LineStore::cutAtNul() {
    for (std::string_view& line : lines_)
        if (const std::size_t nul = line.find('\0'); nul != std::string_view::npos) {
            live_ -= line.size() - nul;
            line = line.substr(0, nul);
        }
}

std::size_t LineStore::heldBytes() const {
    std::size_t bytes = lines_.capacity() * sizeof(std::string_view) + blocks_.capacity() * sizeof(Block);
    for (const Block& block : blocks_)
        bytes += block.text ? sizeof(std::string) + block.text->capacity() : block.capacity;
    return bytes;
}

void LineStore::tidy() {
    const std::size_t dead = held_ - live_;
    if (dead > live_ && dead >= packedDeadBytes)
        pack();
}

void LineStore::pack() {
    std::vector<Block> old = std::exchange(blocks_, {});
    used_ = 0;
    held_ = 0;
    if (live_ > 0)
        newBlock(live_);
    for (std::string_view& line : lines_)
        line = keep(line);
}

bool LineStore::operator==(const LineStore& other) const {
    return std::equal(lines_.begin(), lines_.end(), other.lines_.begin(), other.lines_.end());
}

bool LineStore::operator==(const std::vector<std::string>& other) const {
    return std::equal(lines_.begin(), lines_.end(), other.begin(), other.end());
}

} // namespace ini
