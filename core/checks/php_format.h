#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// PHP 8's sprintf, reduced to what decides whether a page survives it: which
// arguments a format reads and whether sprintf throws. The arguments are taken
// to be integers, so a "*" width or precision always finds a number.
namespace ini {

enum class SprintfOutcome {
    Accepted,
    TooFewArguments, // ArgumentCountError
    BadConversion,   // ValueError
};

// Why sprintf refused a conversion (the ValueError cases).
enum class ConversionFault {
    None,
    UnknownConversion, // "%S", "%ł", "%5-"
    MissingAtEnd,      // a "%" (with its flags or width) that ends the text
    ArgumentNumber,    // "%0$s", "%$s" or a number too large
    MissingPadding,    // "%'" ending the text
    WidthTooLarge,
    PrecisionTooLarge,
};

struct SprintfRun {
    SprintfOutcome outcome = SprintfOutcome::Accepted;
    ConversionFault fault = ConversionFault::None;
    // The faulty conversion: from its '%' up to and including the byte PHP
    // stopped at.
    std::size_t faultOffset = 0;
    std::size_t faultEnd = 0;
    // Arguments the run asked for, counting from the first: for TooFewArguments
    // the count sprintf names in its error; otherwise the highest argument read.
    std::size_t required = 0;
    // The distinct arguments read (0-based, ascending); filled when accepted.
    std::vector<std::size_t> used;
};

// sprintf(format, ...) with argumentCount integer arguments.
SprintfRun runSprintf(std::string_view format, std::size_t argumentCount);

// The run with every argument present: the arguments the format reads and the
// fewest with which sprintf accepts it, or BadConversion when no count does.
SprintfRun formatNeeds(std::string_view format);

} // namespace ini
