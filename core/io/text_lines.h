#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "entry/line_store.h"

namespace ini {

// What a carriage return that no line feed follows does in a text file.
enum class LoneCr {
    Dropped,  // it is left out and the line goes on
    EndsLine, // it ends the line, as in files with old Mac line ends
};

// The lines of a text file: a line ends at LF or CR LF (and at a lone CR when
// asked); a last line without a break counts, a final break adds no empty line;
// a 0x1A byte at the start of a line ends the file, inside a line it ends the
// line's text up to the next line feed.
std::vector<std::string> splitTextLines(std::string_view bytes, LoneCr loneCr = LoneCr::Dropped);

// The same lines handed to visit one by one, without a string for each: a
// line is a view into bytes, or into a buffer when a dropped CR or an end
// mark cut it into pieces; the view lasts until visit returns.
void forEachTextLine(std::string_view bytes, LoneCr loneCr, const std::function<void(std::string_view)>& visit);

// The lines as PHP's ini scanner counts them: LF, CR LF and a lone CR each end
// one, no other byte is special; a last line without a break counts. Each
// line is a view into bytes.
void forEachPlainLine(std::string_view bytes, const std::function<void(std::string_view)>& visit);
std::vector<std::string> splitPlainLines(std::string_view bytes);

// The lines of a list file: breaks at CR, LF and CR LF (LF CR is two breaks),
// the content ends at the first NUL, and a final break adds no empty line.
std::vector<std::string> splitListLines(std::string_view bytes);
// The same lines kept in the bytes themselves: the store adopts them, and
// no line is copied.
LineStore listLinesIn(std::string bytes);

// Whether any line of the store is one test holds for, walked in order with
// each line's bytes asked for a few lines ahead (see writeCrLf).
bool anyLine(const LineStore& lines, bool (*test)(std::string_view line));

// Small pieces gathered into pieces of about a megabyte for write, which a
// save writes with one system call each: a call of write for every key,
// quote and line break cost more than copying them. A piece that large
// already goes to write as it is. finish hands on the rest.
class GatheredWrite {
public:
    explicit GatheredWrite(const std::function<void(std::string_view)>& write) : write_(write) {
        gathered_.reserve(size);
    }
    GatheredWrite& operator<<(std::string_view piece) {
        if (piece.size() >= size) {
            finish();
            write_(piece);
            return *this;
        }
        gathered_ += piece;
        if (gathered_.size() >= size)
            finish();
        return *this;
    }
    void finish() {
        if (!gathered_.empty())
            write_(gathered_);
        gathered_.clear();
    }

private:
    static constexpr std::size_t size = std::size_t{1} << 20;
    const std::function<void(std::string_view)>& write_;
    std::string gathered_;
};

// Every line followed by CR LF, the last one too.
std::string joinCrLf(const std::vector<std::string>& lines);
// Those bytes handed to write in pieces of a megabyte, for a save that never
// holds them whole.
void writeCrLf(const LineStore& lines, const std::function<void(std::string_view)>& write);
// The same after a first line of its own, so that no copy of the lines is made to put it in front.
void writeCrLf(std::string_view firstLine, const LineStore& lines, const std::function<void(std::string_view)>& write);

} // namespace ini
