#include "checks/php_format.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <limits>

namespace ini {
namespace {

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isConversionLetter(char c) {
    switch (c) {
    case 's':
    case 'd':
    case 'u':
    case 'e':
    case 'E':
    case 'f':
    case 'F':
    case 'g':
    case 'G':
    case 'h':
    case 'H':
    case 'c':
    case 'o':
    case 'x':
    case 'X':
    case 'b':
    case '%':
        return true;
    default:
        return false;
    }
}

constexpr long long nextArgument = -1;
constexpr long long invalidArgument = -2;

// Walks the format the way PHP's formatted print does, byte by byte; reading
// at the end gives the terminating NUL, as in PHP's strings.
class SprintfWalk {
public:
    SprintfWalk(std::string_view format, std::size_t argumentCount) : text_(format), count_(argumentCount) {}

    SprintfRun run() {
        while (pos_ < text_.size()) {
            const std::size_t percent = text_.find('%', pos_);
            if (percent == std::string_view::npos)
                break;
            pos_ = percent + 1;
            start_ = percent;
            if (at() == '%') {
                ++pos_;
                continue;
            }
            if (!conversion())
                return result_;
        }
        if (missing_ >= 0) {
            result_.outcome = SprintfOutcome::TooFewArguments;
            result_.required = static_cast<std::size_t>(missing_) + 1;
            result_.used.clear();
            return result_;
        }
        std::sort(result_.used.begin(), result_.used.end());
        result_.used.erase(std::unique(result_.used.begin(), result_.used.end()), result_.used.end());
        result_.required = result_.used.empty() ? 0 : result_.used.back() + 1;
        return result_;
    }

private:
    char at() const { return pos_ < text_.size() ? text_[pos_] : '\0'; }
    std::size_t left() const { return text_.size() - pos_; }

    bool fail(ConversionFault fault) {
        result_.outcome = SprintfOutcome::BadConversion;
        result_.fault = fault;
        result_.faultOffset = start_;
        result_.faultEnd = std::min(text_.size(), pos_ + 1);
        result_.used.clear();
        return false;
    }

    // The digits at the cursor as PHP's strtol-based reader takes them: -1 when
    // the number reaches INT_MAX.
    long long number() {
        long long value = 0;
        bool overflow = false;
        while (isAsciiDigit(at())) {
            if (!overflow) {
                value = value * 10 + (at() - '0');
                overflow = value >= INT_MAX;
            }
            ++pos_;
        }
        return overflow ? -1 : value;
    }

    // "N$" at the cursor: the 0-based argument, nextArgument without it,
    // invalidArgument (after failing) for 0 or a number too large.
    long long argumentNumber() {
        std::size_t end = pos_;
        while (end < text_.size() && isAsciiDigit(text_[end]))
            ++end;
        if (end >= text_.size() || text_[end] != '$')
            return nextArgument;
        const long long value = number();
        if (value <= 0) {
            fail(ConversionFault::ArgumentNumber);
            return invalidArgument;
        }
        ++pos_; // the '$'
        return value - 1;
    }

    // Whether the argument exists; a missing one is remembered for the count
    // that sprintf reports at the end.
    bool present(long long argument) {
        if (static_cast<unsigned long long>(argument) >= count_) {
            missing_ = std::max(missing_, argument);
            return false;
        }
        result_.used.push_back(static_cast<std::size_t>(argument));
        return true;
    }

    // A "*" width or precision; false when the walk stops or skips ahead.
    bool starArgument(bool& skipped) {
        ++pos_; // the '*'
        long long argument = argumentNumber();
        if (argument == invalidArgument)
            return false;
        if (argument == nextArgument)
            argument = next_++;
        skipped = !present(argument);
        return true;
    }

    // A width or a precision at the cursor: digits, a "*" argument, or none.
    // Skipped: the "*" argument is missing and the walk skips ahead.
    enum class Amount { Read, Skipped, Failed };
    Amount amount(ConversionFault tooLarge) {
        if (at() == '*') {
            bool skipped = false;
            if (!starArgument(skipped))
                return Amount::Failed;
            return skipped ? Amount::Skipped : Amount::Read;
        }
        if (isAsciiDigit(at()) && number() < 0) {
            fail(tooLarge);
            return Amount::Failed;
        }
        return Amount::Read;
    }

    // One conversion after its '%'; false when sprintf throws a ValueError.
    bool conversion() {
        long long argument = nextArgument;
        if (!isAsciiLetter(at())) {
            argument = argumentNumber();
            if (argument == invalidArgument)
                return false;
            for (;; ++pos_) {
                const char c = at();
                if (c == ' ' || c == '0' || c == '-' || c == '+')
                    continue;
                if (c != '\'')
                    break;
                if (left() <= 1)
                    return fail(ConversionFault::MissingPadding);
                ++pos_; // the padding character itself
            }
            if (const Amount width = amount(ConversionFault::WidthTooLarge); width != Amount::Read)
                return width == Amount::Skipped;
            if (at() == '.') {
                ++pos_;
                if (const Amount precision = amount(ConversionFault::PrecisionTooLarge); precision != Amount::Read)
                    return precision == Amount::Skipped;
            }
        }
        if (at() == 'l')
            ++pos_;
        if (argument == nextArgument)
            argument = next_++;
        // A missing argument leaves the conversion letter to be read as text.
        if (!present(argument))
            return true;
        const char letter = at();
        if (!isConversionLetter(letter) || pos_ >= text_.size())
            return fail(pos_ >= text_.size() ? ConversionFault::MissingAtEnd : ConversionFault::UnknownConversion);
        ++pos_;
        return true;
    }

    std::string_view text_;
    std::size_t count_;
    std::size_t pos_ = 0;
    std::size_t start_ = 0;
    long long next_ = 0;
    long long missing_ = -1;
    SprintfRun result_;
};

} // namespace

SprintfRun runSprintf(std::string_view format, std::size_t argumentCount) {
    return SprintfWalk(format, argumentCount).run();
}

SprintfRun formatNeeds(std::string_view format) {
    return runSprintf(format, std::numeric_limits<std::size_t>::max());
}

} // namespace ini
