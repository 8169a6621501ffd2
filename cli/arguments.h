#pragma once

#include <map>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace ini::cli {

// A command used wrongly (unknown option, missing argument): exit status 2
// with one line of hint.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// One option a command accepts: "--out" with a value, "--recursive" without.
struct OptionSpec {
    std::string_view name;
    std::string_view valueName; // empty for a flag
    std::string_view help;
};

// A command's arguments: its options and the paths that follow them.
struct Arguments {
    std::map<std::string, std::string, std::less<>> values;          // the last value of each option
    std::multimap<std::string, std::string, std::less<>> everyValue; // each value given, in order
    std::set<std::string, std::less<>> flags;
    std::vector<std::string> paths;

    bool has(std::string_view flag) const { return flags.contains(flag); }
    // The option's value, or fallback when it was not given.
    std::string value(std::string_view option, std::string fallback = {}) const;
    // Every value given to an option that may be repeated, in order.
    std::vector<std::string> valuesOf(std::string_view option) const;
};

// Whether "--help" or "-h" stands among the options (before any "--").
bool asksForHelp(std::span<const std::string> args);

// Splits args by the command's options ("--opt VALUE", "--opt=VALUE", flags,
// "--" before paths that start with a dash); throws UsageError for an
// unknown option, a missing or empty value (another option in its place
// counts as missing) or no path at all.
Arguments parseArguments(std::span<const std::string> args, std::span<const OptionSpec> options);

} // namespace ini::cli
