#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

// Lines of text held in a few large blocks, with a view a line: a million
// lines cost their bytes and sixteen bytes each, where a heap string a line
// cost 32 bytes and an allocation of its own (bench/README.md, "Lines in
// blocks"). A line lies in a block the store wrote, or in a text it adopted
// as it stands (a file read whole). Blocks never move, and moving the store
// hands them over: a view stays valid through appends and inserts. A replace
// or a remove may pack the lines into one block (once the dead bytes they
// leave outgrow the live ones), moving every line.
class LineStore {
public:
    using const_iterator = std::vector<std::string_view>::const_iterator;

    LineStore() = default;
    // Copies the lines, for lines that come as strings. The strings of a
    // vector handed over go as soon as each is copied, so that the lines are
    // never held twice.
    LineStore(const std::vector<std::string>& lines);
    LineStore(std::vector<std::string>&& lines);
    LineStore(std::initializer_list<std::string_view> lines);
    // A copy holds the live bytes in one block of its own.
    LineStore(const LineStore& other);
    LineStore& operator=(const LineStore& other);
    // Moving hands the blocks over, other left empty.
    LineStore(LineStore&& other) noexcept;
    LineStore& operator=(LineStore&& other) noexcept;
    ~LineStore() = default;

    std::size_t size() const { return lines_.size(); }
    bool empty() const { return lines_.empty(); }
    std::string_view operator[](std::size_t pos) const { return lines_[pos]; }
    std::string_view at(std::size_t pos) const { return lines_.at(pos); }
    std::string_view front() const { return lines_.front(); }
    std::string_view back() const { return lines_.back(); }
    const_iterator begin() const { return lines_.begin(); }
    const_iterator end() const { return lines_.end(); }
    std::span<const std::string_view> views() const { return lines_; }
    // Every line as a string of its own, for those that keep lines apart from the store.
    std::vector<std::string> copied() const;
    // The lines at positions (each at most once, in any order) as strings, in
    // that order, leaving the store empty. A block goes as soon as the last of
    // those lines lying in it is copied, so that the lines are never held both
    // in blocks and as strings (a read file of a million entries would be).
    std::vector<std::string> takeStrings(std::span<const std::size_t> positions);

    void reserve(std::size_t lines) { lines_.reserve(lines); }
    // Copies of line's bytes, placed at the end or at pos.
    void push_back(std::string_view line);
    void insert(std::size_t pos, std::string_view line);
    void replace(std::size_t pos, std::string_view line);
    void erase(std::size_t pos);

    // Keeps text as a block as it stands and returns it; views into it go in
    // as lines with pushHeld, without a copy.
    std::string_view adopt(std::string text);
    // A copy of text in the store's blocks, no line yet: for a caller that
    // places lines itself (setLines). Valid until the store packs its bytes.
    std::string_view keep(std::string_view text);
    // Appends a line that lies in bytes the store holds (adopted or kept).
    void pushHeld(std::string_view line) {
        lines_.push_back(line);
        live_ += line.size();
    }
    // The lines become these, each lying in bytes the store holds: a
    // reordering, a merge of kept lines, or a selection of the lines.
    void setLines(std::vector<std::string_view> lines);
    // Takes the views out, leaving no line (and every byte dead) until setLines.
    std::vector<std::string_view> takeLines();
    // Takes other's blocks over, without a copy, and returns its lines, now
    // lying in bytes this store holds; other is left empty.
    std::vector<std::string_view> absorb(LineStore other);
    // Cuts every line at its first NUL byte.
    void cutAtNul();

    // Bytes of the lines, bytes written or adopted that no line holds any
    // more, and bytes the blocks hold (live, dead and unused).
    std::size_t liveBytes() const { return live_; }
    std::size_t deadBytes() const { return held_ - live_; }
    std::size_t heldBytes() const;
    // How many blocks hold the bytes: one for a store that packed its lines,
    // or one that adopted a text and copied none.
    std::size_t blockCount() const { return blocks_.size(); }

    bool operator==(const LineStore& other) const;
    bool operator==(const std::vector<std::string>& other) const;

private:
    // A block: bytes the store wrote, or a text it adopted.
    struct Block {
        std::unique_ptr<char[]> bytes;
        std::unique_ptr<std::string> text;
        std::size_t capacity = 0;
    };

    void swap(LineStore& other) noexcept;
    void newBlock(std::size_t size);
    char* room(std::size_t bytes);
    // Packs the live bytes into one block when the dead ones outgrow them.
    void tidy();
    // Copies the lines into one block of their size and drops every other
    // block, moving every line.
    void pack();

    std::vector<std::string_view> lines_;
    std::vector<Block> blocks_;
    std::size_t used_ = 0; // of the last block, when the store wrote it
    std::size_t held_ = 0; // bytes written or adopted, live and dead
    std::size_t live_ = 0; // bytes of the lines
};

} // namespace ini
