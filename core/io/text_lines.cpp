#include "io/text_lines.h"

#include <algorithm>
#include <cstring>
#include <span>

namespace ini {

namespace {

// The next place of one byte in the bytes, found with memchr and kept until
// the reading passes it, so that every byte is searched once.
class NextByte {
public:
    NextByte(std::string_view bytes, char byte) : bytes_(bytes), byte_(byte) {}

    std::size_t from(std::size_t pos) {
        if (!found_ || at_ < pos) {
            const void* hit = std::memchr(bytes_.data() + pos, byte_, bytes_.size() - pos);
            at_ = hit ? static_cast<std::size_t>(static_cast<const char*>(hit) - bytes_.data()) : bytes_.size();
            found_ = true;
        }
        return at_;
    }

private:
    std::string_view bytes_;
    char byte_;
    std::size_t at_ = 0;
    bool found_ = false;
};

// The bytes of one line: a line of one piece stays a view into the file's
// bytes, and only a line in several pieces is copied together.
class LinePieces {
public:
    void add(std::string_view piece) {
        if (piece.empty())
            return;
        if (!joined_ && first_.empty()) {
            first_ = piece;
            return;
        }
        if (!joined_) {
            buffer_.assign(first_);
            joined_ = true;
        }
        buffer_ += piece;
    }
    std::string_view text() const { return joined_ ? std::string_view(buffer_) : first_; }
    void clear() {
        first_ = {};
        buffer_.clear();
        joined_ = false;
    }

private:
    std::string_view first_;
    std::string buffer_;
    bool joined_ = false;
};

} // namespace

void forEachTextLine(std::string_view bytes, LoneCr loneCr, const std::function<void(std::string_view)>& visit) {
    LinePieces line;
    bool lineOpen = false; // bytes of a line without a break yet
    bool skipToLf = false; // after a 0x1A inside a line
    const auto endLine = [&] {
        visit(line.text());
        line.clear();
        lineOpen = skipToLf = false;
    };
    NextByte nextLf(bytes, '\n');
    NextByte nextCr(bytes, '\r');
    NextByte nextEndMark(bytes, '\x1a');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // Bytes other than the three below go in as one piece.
        const std::size_t plainEnd = std::min({nextLf.from(i), nextCr.from(i), nextEndMark.from(i)});
        if (plainEnd > i && !skipToLf) {
            line.add(bytes.substr(i, plainEnd - i));
            lineOpen = true;
        }
        i = plainEnd;
        if (i == bytes.size())
            break;
        const char c = bytes[i];
        if (c == '\n') {
            endLine();
            continue;
        }
        if (c == '\r') {
            const bool crLf = i + 1 < bytes.size() && bytes[i + 1] == '\n';
            if (!crLf && loneCr == LoneCr::EndsLine) {
                endLine();
                continue; // the next byte starts a line of its own
            }
            lineOpen = lineOpen || !crLf;
            continue; // before LF, the LF ends the line; alone, it is dropped
        }
        if (skipToLf)
            continue;
        // c is 0x1A
        if (!lineOpen)
            return;
        skipToLf = true;
    }
    if (lineOpen)
        visit(line.text());
}

std::vector<std::string> splitTextLines(std::string_view bytes, LoneCr loneCr) {
    std::vector<std::string> lines;
    forEachTextLine(bytes, loneCr, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void forEachPlainLine(std::string_view bytes, const std::function<void(std::string_view)>& visit) {
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = std::min(bytes.find_first_of("\r\n", start), bytes.size());
        visit(bytes.substr(start, end - start));
        start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
    }
}

std::vector<std::string> splitPlainLines(std::string_view bytes) {
    std::vector<std::string> lines;
    forEachPlainLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

namespace {

void forEachListLine(std::string_view bytes, const std::function<void(std::string_view)>& visit) {
    bytes = bytes.substr(0, bytes.find('\0'));
    // The breaks found with memchr: a byte at a time, splitting took a third
    // of loading a dictionary, and a Cyrillic one's lines are four times as
    // long (bench/README.md, "Every language").
    NextByte nextLf(bytes, '\n');
    NextByte nextCr(bytes, '\r');
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = std::min(nextLf.from(start), nextCr.from(start));
        visit(bytes.substr(start, end - start));
        start = end + (bytes.substr(end, 2) == "\r\n" ? 2 : 1);
    }
}

} // namespace

std::vector<std::string> splitListLines(std::string_view bytes) {
    std::vector<std::string> lines;
    forEachListLine(bytes, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

LineStore listLinesIn(std::string bytes) {
    LineStore lines;
    const std::string_view held = lines.adopt(std::move(bytes));
    forEachListLine(held, [&](std::string_view line) { lines.pushHeld(line); });
    return lines;
}

std::string joinCrLf(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const auto& line : lines)
        total += line.size() + 2;
    std::string bytes;
    bytes.reserve(total);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

namespace {

// How many lines ahead a walk along a store asks for a line's bytes: sorted,
// the lines lie scattered over their blocks, and a walk that waited for each
// in turn took most of writing a dictionary of a hundred thousand lines
// (bench/README.md, "Saving the dictionary with its record").
constexpr std::size_t linesAhead = 16;

void askFor(std::string_view line) {
    __builtin_prefetch(line.data());
    __builtin_prefetch(line.data() + line.size());
}

} // namespace

bool anyLine(const LineStore& lines, bool (*test)(std::string_view line)) {
    const std::span<const std::string_view> views = lines.views();
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (i + linesAhead < views.size())
            askFor(views[i + linesAhead]);
        if (test(views[i]))
            return true;
    }
    return false;
}

void writeCrLf(const LineStore& lines, const std::function<void(std::string_view)>& write) {
    GatheredWrite out(write);
    const std::span<const std::string_view> views = lines.views();
    for (std::size_t i = 0; i < views.size(); ++i) {
        if (i + linesAhead < views.size())
            askFor(views[i + linesAhead]);
        out << views[i] << "\r\n";
    }
    out.finish();
}

void writeCrLf(std::string_view firstLine, const LineStore& lines, const std::function<void(std::string_view)>& write) {
    write(firstLine);
    write("\r\n");
    writeCrLf(lines, write);
}

} // namespace ini
