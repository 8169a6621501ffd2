#include "langfile/joomla_reader.h"

#include "entry/byte_words.h"

#include <algorithm>
#include <array>
#include <optional>

namespace ini {
namespace {

// PHP's ini scanner: the tokens it hands to the grammar in raw mode.
enum class Token {
    End,       // end of input, or a byte no rule takes (PHP stops there)
    EndOfLine, // a line end, a comment line, or the end of a value
    Section,   // "["
    Label,     // a key
    Offset,    // a key followed by "["
    Equals,
    Raw,   // a value, or the text of a section or an offset
    Close, // "]"
    True,  // true, on, yes (any case)
    False, // false, off, no, none
    Null,
    Char, // a byte the grammar never accepts outside a value
};

struct Scanned {
    Scanned(Token kind = Token::End, std::string_view matched = {}, char single = '\0', bool quoted = false,
            bool closed = false)
        : token(kind), text(matched), byte(single), rawQuoted(quoted), rawClosed(closed) {}
    Token token;
    std::string_view text; // label, raw value or section text
    char byte;             // for Char
    bool rawQuoted;        // a value that starts with a double quote
    bool rawClosed;        // ... and ends with one
};

// Bytes looked up by value: searching a list of them for every byte of a key
// was a tenth of reading a file.
class ByteSet {
public:
    constexpr explicit ByteSet(std::string_view bytes) {
        for (const char c : bytes)
            in_[static_cast<unsigned char>(c)] = true;
    }
    constexpr bool holds(char c) const { return in_[static_cast<unsigned char>(c)]; }

private:
    std::array<bool, 256> in_{};
};

// A NUL is text in a key when PHP reads a file (not when it reads a string).
constexpr ByteSet endsLabel("=\n\r\t;&|^$~(){}!\"[");
constexpr ByteSet tokenBytes(":,.[]\"'()&|^+-/*=%$!~<>?@{}");
constexpr ByteSet endsOffset(std::string_view("$\n\r;\"']\\\0", 9));
constexpr ByteSet wordStarts("tofyn");
constexpr ByteSet shapesValue("\n\r;\"");

bool isLabelByte(char c) {
    return !endsLabel.holds(c);
}

bool isTokenByte(char c) {
    return tokenBytes.holds(c);
}

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

char lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string_view trimmedLabel(std::string_view text) {
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && (isBlank(text.back()) || text.back() == '\n' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

class IniScanner {
public:
    // Over bytes, or over the pieces next gives, when given.
    IniScanner(std::string_view bytes, const JoomlaPieces* next) : text_(bytes), next_(next) {
        if (next_)
            text_ = (*next_)();
        // One byte-order mark is skipped, and only when more follows it.
        if (text_.size() > 3 && text_.substr(0, 3) == "\xEF\xBB\xBF")
            pos_ = 3;
    }

    std::size_t line() const { return line_; }
    // Whether what the tokens view stays until the end of the reading.
    bool keepsText() const { return next_ == nullptr; }

    Scanned next() {
        for (;;) {
            if (pos_ >= text_.size() && nextPiece())
                continue;
            if (pos_ >= text_.size()) {
                if (state_ == State::Raw) {
                    state_ = State::Initial;
                    return {Token::EndOfLine};
                }
                return {Token::End};
            }
            switch (state_) {
            case State::Initial:
                if (const std::optional<Scanned> found = initial())
                    return *found;
                break; // blanks skipped: look again
            case State::Raw:
                return raw();
            case State::SectionRaw:
                return sectionRaw();
            case State::Offset:
                return offset();
            }
        }
    }

private:
    enum class State { Initial, Raw, SectionRaw, Offset };

    char at(std::size_t i) const { return i < text_.size() ? text_[i] : '\0'; }

    // Length of a line end at i (CR LF counts as one), 0 when none.
    std::size_t newlineAt(std::size_t i) const {
        if (at(i) == '\r')
            return at(i + 1) == '\n' ? 2 : 1;
        return at(i) == '\n' ? 1 : 0;
    }

    std::size_t blanksFrom(std::size_t i) const {
        std::size_t end = i;
        while (end < text_.size() && isBlank(text_[end]))
            ++end;
        return end - i;
    }

    // "[ \t]*;[^\r\n]*" and a line end: a comment line's length, 0 when none.
    std::size_t commentAt(std::size_t i) const {
        std::size_t end = i + blanksFrom(i);
        if (at(end) != ';' || end >= text_.size())
            return 0;
        while (end < text_.size() && text_[end] != '\n' && text_[end] != '\r')
            ++end;
        const std::size_t newline = newlineAt(end);
        return newline == 0 ? 0 : end + newline - i;
    }

    // true/on/yes, false/off/no/none or null, any case, and the blanks after it.
    std::size_t wordAt(std::size_t i, Token& kind) const {
        static constexpr std::array<std::pair<std::string_view, Token>, 8> words = {{{"true", Token::True},
                                                                                     {"on", Token::True},
                                                                                     {"yes", Token::True},
                                                                                     {"false", Token::False},
                                                                                     {"off", Token::False},
                                                                                     {"no", Token::False},
                                                                                     {"none", Token::False},
                                                                                     {"null", Token::Null}}};
        // Most keys start with a letter no word starts with.
        if (!wordStarts.holds(lower(text_[i])))
            return 0;
        std::size_t best = 0;
        for (const auto& [word, token] : words) {
            bool same = i + word.size() <= text_.size();
            for (std::size_t k = 0; same && k < word.size(); ++k)
                same = lower(text_[i + k]) == word[k];
            if (same && word.size() > best) {
                best = word.size();
                kind = token;
            }
        }
        return best == 0 ? 0 : best + blanksFrom(i + best);
    }

    Scanned take(std::size_t length, Scanned token) {
        pos_ += length;
        return token;
    }

    // The longest of the rules that apply at the start of a line or after a
    // key; on equal lengths the rule PHP lists first.
    std::optional<Scanned> initial() {
        const std::size_t i = pos_;
        const char c = text_[i];
        std::size_t label = 0;
        while (i + label < text_.size() && isLabelByte(text_[i + label]))
            ++label;
        std::size_t offset = 0;
        if (label > 0 && at(i + label) == '[')
            offset = label + 1 + blanksFrom(i + label + 1);
        Token wordKind = Token::End;
        const std::size_t word = wordAt(i, wordKind);
        const std::size_t blanks = blanksFrom(i);
        const std::size_t equals = at(i + blanks) == '=' ? blanks + 1 + blanksFrom(i + blanks + 1) : 0;
        const std::size_t newline = newlineAt(i + blanks) > 0 ? blanks + newlineAt(i + blanks) : 0;
        const std::size_t comment = commentAt(i);

        // Rules in PHP's order: section, offset, words, label, equals, tokens,
        // blanks, line end, comment.
        struct Candidate {
            std::size_t length;
            int rule;
        };
        const std::array<Candidate, 9> candidates = {{{c == '[' ? 1u : 0u, 0},
                                                      {offset, 1},
                                                      {word, 2},
                                                      {label, 3},
                                                      {equals, 4},
                                                      {isTokenByte(c) ? 1u : 0u, 5},
                                                      {blanks, 6},
                                                      {newline, 7},
                                                      {comment, 8}}};
        Candidate best{0, -1};
        for (const Candidate& candidate : candidates)
            if (candidate.length > best.length)
                best = candidate;
        const std::string_view matched = text_.substr(i, best.length);
        switch (best.rule) {
        case 0:
            state_ = State::SectionRaw;
            return take(1, {Token::Section});
        case 1: {
            state_ = State::Offset;
            return take(best.length, {Token::Offset, trimmedLabel(text_.substr(i, label))});
        }
        case 2:
            return take(best.length, {wordKind, trimmedLabel(matched)});
        case 3:
            return take(best.length, {Token::Label, trimmedLabel(matched)});
        case 4:
            state_ = State::Raw;
            return take(best.length, {Token::Equals});
        case 5:
            return take(1, {Token::Char, {}, c});
        case 6:
            pos_ += best.length;
            return std::nullopt;
        case 7:
        case 8:
            ++line_;
            return take(best.length, {Token::EndOfLine});
        default:
            // A byte no rule takes (a ';' on the last line without a line end):
            // PHP's scanner reports the end of input there.
            return stop();
        }
    }

    // After "=": the value up to the line end, a trailing comment dropped.
    Scanned raw() {
        const std::size_t i = pos_;
        const char c = text_[i];
        const std::size_t blanks = blanksFrom(i);
        const std::size_t newline = newlineAt(i + blanks);
        const std::size_t comment = commentAt(i);
        if (newline > 0 && blanks + newline >= comment) {
            state_ = State::Initial;
            ++line_;
            return take(blanks + newline, {Token::EndOfLine});
        }
        if (comment > 0) {
            state_ = State::Initial;
            ++line_;
            return take(comment, {Token::EndOfLine});
        }
        if (c == '\0') {
            // A value that starts with a NUL is empty; the rest of its line is
            // read as a key without a value.
            state_ = State::Initial;
            return take(1, {Token::EndOfLine});
        }
        if (c == ';') {
            // A comment with no line end after it: PHP's scanner stops there.
            return stop();
        }
        std::size_t start = i;
        while (start < text_.size() && isBlank(text_[start]))
            ++start;
        const bool quoted = at(start) == '"';
        std::size_t end = i + 1;
        std::optional<std::size_t> semicolon;
        for (; (end = nextShapingValue(end)) < text_.size(); ++end) {
            const char c = text_[end];
            if (c == '\n' || c == '\r')
                break;
            if (c == ';' && !semicolon)
                semicolon = end;
            else if (c == '"' && quoted)
                semicolon.reset();
        }
        std::size_t stop = semicolon.value_or(end);
        while (stop > start && (isBlank(text_[stop - 1]) || text_[stop - 1] == '\n' || text_[stop - 1] == '\r'))
            --stop;
        std::string_view value = text_.substr(start, stop - start);
        const bool closed = value.size() > 1 && value.front() == '"' && value.back() == '"';
        if (closed)
            value = value.substr(1, value.size() - 2);
        pos_ = end;
        return Scanned{Token::Raw, value, '\0', quoted, closed};
    }

    // Inside "[...]" of a section: its text, then "]" with the blanks and the
    // line end after it.
    Scanned sectionRaw() {
        const std::size_t i = pos_;
        if (text_[i] == ']') {
            state_ = State::Initial;
            std::size_t length = 1 + blanksFrom(i + 1);
            const std::size_t newline = newlineAt(i + length);
            length += newline;
            ++line_;
            return take(length, {Token::Close});
        }
        std::size_t end = i;
        while (end < text_.size() && text_[end] != ']' && text_[end] != '\n' && text_[end] != '\r')
            ++end;
        if (end == i) {
            return stop();
        }
        return take(end - i, {Token::Raw, text_.substr(i, end - i)});
    }

    // Inside "KEY[...]": plain text up to the "]".
    Scanned offset() {
        const std::size_t i = pos_;
        const std::size_t blanks = blanksFrom(i);
        if (at(i + blanks) == ']') {
            state_ = State::Initial;
            return take(blanks + 1, {Token::Close});
        }
        std::size_t end = i;
        while (end < text_.size() && !endsOffset.holds(text_[end]))
            ++end;
        if (end == i) {
            return stop();
        }
        return take(end - i, {Token::Raw, text_.substr(i, end - i)});
    }

    // The first byte from pos on that ends a value or may end it early: a line
    // end, ';' or '"'. Byte by byte, this walk was a sixth of the scanner's work.
    std::size_t nextShapingValue(std::size_t pos) const {
        using byteWords::equalTo;
        return byteWords::findFirst(
            text_, pos,
            [](std::uint64_t word) {
                return equalTo(word, '\n') | equalTo(word, '\r') | equalTo(word, ';') | equalTo(word, '"');
            },
            [](char c) { return shapesValue.holds(c); });
    }

    // Moves on to the next piece; false at the end, where the last piece
    // stays, or where the scanner stopped early (a byte no rule takes).
    bool nextPiece() {
        if (!next_ || stopped_)
            return false;
        const std::string_view piece = (*next_)();
        if (piece.empty())
            return false;
        text_ = piece;
        pos_ = 0;
        return true;
    }

    // Ends the input here, as PHP's scanner does on what it cannot take.
    Scanned stop() {
        pos_ = text_.size();
        stopped_ = true;
        return Scanned{Token::End};
    }

    std::string_view text_;
    const JoomlaPieces* next_;
    bool stopped_ = false;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
    State state_ = State::Initial;
};

// The value with each escaped quote made plain; a copy only when one is there.
std::string_view plainQuotes(std::string_view value, std::deque<std::string>& copies) {
    if (value.find("\\\"") == std::string_view::npos)
        return value;
    std::string& out = copies.emplace_back();
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '"') {
            out += '"';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

std::string quotedByte(char c) {
    return std::string("'") + c + "'";
}

// The grammar of a language file: statements of KEY=value, KEY[...]=value,
// [section], a bare key, or an empty line; the first token that fits none
// stops the file.
class JoomlaParser {
public:
    JoomlaParser(std::string_view bytes, const JoomlaPieces* pieces,
                 const std::function<void(const JoomlaString&)>* each)
        : scanner_(bytes, pieces), each_(each) {}

    JoomlaReading read() {
        Scanned token = scanner_.next();
        for (;;) {
            switch (token.token) {
            case Token::End:
                if (stringsRead_ == 0) {
                    refuse(1, "the file holds no strings");
                    reading_.holdsNoStrings = true;
                } else {
                    reading_.loads = true;
                }
                return std::move(reading_);
            case Token::EndOfLine:
                token = scanner_.next();
                break;
            case Token::Section:
                if (!section())
                    return std::move(reading_);
                token = scanner_.next();
                break;
            case Token::Offset:
                if (!offsetEntry(token.text))
                    return std::move(reading_);
                token = scanner_.next();
                break;
            case Token::Label: {
                const std::string_view key = token.text;
                const std::size_t line = scanner_.line();
                token = scanner_.next();
                if (token.token != Token::Equals) {
                    // A key without "=" is read and dropped.
                    lastBareKey_ = key;
                    lastBareLine_ = line;
                    continue;
                }
                if (!value(key, line)) {
                    refuse(scanner_.line(), "the file ends with a comment right after \"=\" and no line end");
                    return std::move(reading_);
                }
                token = scanner_.next();
                break;
            }
            default:
                refuseAt(token);
                return std::move(reading_);
            }
            lastBareLine_ = 0;
        }
    }

private:
    bool value(std::string_view key, std::size_t line) {
        const Scanned value = scanner_.next();
        if (value.token == Token::End)
            return false;
        if (value.token == Token::Raw) {
            add({key, plainQuotes(value.text, reading_.plainValues), line, value.text});
            openQuoteLine_ = value.rawQuoted && !value.rawClosed ? line : 0;
            // A copy: the line that refuses it may be in the next piece.
            if (openQuoteLine_ != 0)
                openQuoteKey_ = key;
        } else {
            add({key, {}, line, {}});
            openQuoteLine_ = 0;
        }
        return true;
    }

    bool section() {
        Scanned token = scanner_.next();
        if (token.token == Token::Raw)
            token = scanner_.next();
        if (token.token == Token::Close)
            return true;
        refuse(scanner_.line(), "the section name in \"[\" is not closed with \"]\" on its line");
        return false;
    }

    bool offsetEntry(std::string_view key) {
        const std::size_t line = scanner_.line();
        Scanned token = scanner_.next();
        while (token.token == Token::Raw)
            token = scanner_.next();
        if (token.token != Token::Close) {
            refuse(scanner_.line(), "the key \"" + std::string(key) + "[\" has no closing \"]\"");
            return false;
        }
        token = scanner_.next();
        if (token.token != Token::Equals) {
            refuseAt(token);
            return false;
        }
        // The value, or the line end standing for an empty one.
        if (scanner_.next().token == Token::End) {
            refuse(scanner_.line(), "the file ends with a comment right after \"=\" and no line end");
            return false;
        }
        // An array entry reaches the page as the word "Array".
        add({key, "Array", line, "Array"});
        return true;
    }

    void add(const JoomlaString& string) {
        ++stringsRead_;
        if (each_) {
            (*each_)(string);
            // Read in pieces, a value made plain is needed no longer.
            if (!scanner_.keepsText())
                reading_.plainValues.clear();
        } else
            reading_.strings.push_back(string);
    }

    void refuseAt(const Scanned& token) {
        const std::size_t line = scanner_.line();
        switch (token.token) {
        case Token::True:
        case Token::False:
        case Token::Null:
            return refuse(line, "the key \"" + std::string(token.text) +
                                    "\" is one of the words PHP reserves (YES, NO, TRUE, FALSE, ON, OFF, NONE, NULL)");
        case Token::Equals:
            return refuse(line, "a line starts with \"=\" and has no key");
        case Token::Char:
            if (token.byte == '"' && openQuoteLine_ != 0 && openQuoteLine_ + 1 == line)
                return refuse(line, "the value of " + openQuoteKey_ + " (line " + std::to_string(openQuoteLine_) +
                                        ") runs over two lines");
            if (lastBareLine_ == line)
                return refuse(line, "the key \"" + std::string(lastBareKey_) + "\" is followed by " +
                                        quotedByte(token.byte) + ", which a key may not hold");
            return refuse(line, "a line starts with " + quotedByte(token.byte) + " where a key should be");
        default:
            return refuse(line, "the line is not a KEY=\"value\" entry");
        }
    }

    void refuse(std::size_t line, std::string reason) {
        reading_.loads = false;
        reading_.line = line;
        reading_.reason = std::move(reason);
    }

    IniScanner scanner_;
    const std::function<void(const JoomlaString&)>* each_;
    std::size_t stringsRead_ = 0;
    JoomlaReading reading_;
    std::size_t openQuoteLine_ = 0;
    std::string openQuoteKey_;
    std::string_view lastBareKey_;
    std::size_t lastBareLine_ = 0;
};

} // namespace

JoomlaReading readAsJoomla(std::string_view bytes) {
    return JoomlaParser(bytes, nullptr, nullptr).read();
}

JoomlaReading readAsJoomla(std::string_view bytes, const std::function<void(const JoomlaString&)>& each) {
    return JoomlaParser(bytes, nullptr, &each).read();
}

JoomlaReading readAsJoomla(const JoomlaPieces& pieces, const std::function<void(const JoomlaString&)>& each) {
    return JoomlaParser({}, &pieces, &each).read();
}

void readLineAsJoomla(std::string_view line, const std::function<void(const JoomlaString&)>& each) {
    // The line end before it also keeps a byte-order mark at its start a part of it.
    std::string text;
    text.reserve(line.size() + 2);
    text += '\n';
    text += line;
    text += '\n';
    readAsJoomla(text, each);
}

} // namespace ini
