/*
 * Sorts a command's words into flags, option values and paths in one pass from left to right,
 * guided by the table of options the command hands in. The lookups then read the filled maps, one
 * giving the last value of an option and the other all of them. The search for a help request is a
 * scan of its own, so it can run before the parse, which refuses a line without a path.
 */
#include "arguments.h"

#include <algorithm>

namespace ini::cli {

std::string Arguments::value(std::string_view option, std::string fallback) const {
    const auto found = values.find(option);
    return found == values.end() ? std::move(fallback) : found->second;
}

std::vector<std::string> Arguments::valuesOf(std::string_view option) const {
    std::vector<std::string> given;
    // A multimap keeps equal keys in the order they were inserted, so the values come out as they
    // were typed.
    const auto [first, last] = everyValue.equal_range(option);
    for (auto at = first; at != last; ++at)
        given.push_back(at->second);
    return given;
}

namespace {

// Whether arg names one of the options, with or without a value after "=".
bool isOption(std::string_view arg, std::span<const OptionSpec> options) {
    const std::string_view name = arg.substr(0, arg.find('='));
    return std::any_of(options.begin(), options.end(), [&](const OptionSpec& o) { return o.name == name; });
}

} // namespace

bool asksForHelp(std::span<const std::string> args) {
    for (const std::string& arg : args) {
        if (arg == "--")
            return false;
        if (arg == "--help" || arg == "-h")
            return true;
    }
    return false;
}

Arguments parseArguments(std::span<const std::string> args, std::span<const OptionSpec> options) {
    Arguments parsed;
    bool optionsEnd = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A lone "-" and an empty argument are shorter than two characters and so count as paths.
        if (optionsEnd || arg.size() < 2 || arg[0] != '-') {
            parsed.paths.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnd = true;
            continue;
        }
        const std::size_t equals = arg.find('=');
        // Without "=" the name is the whole argument; "--out=a=b" gives the name "--out" and the
        // value "a=b".
        const std::string_view name = std::string_view(arg).substr(0, equals);
        const auto known =
            std::find_if(options.begin(), options.end(), [&](const OptionSpec& o) { return o.name == name; });
        if (known == options.end())
            throw UsageError("unknown option '" + std::string(name) + "'");
        if (known->valueName.empty()) {
            if (equals != std::string::npos)
                throw UsageError("option '" + std::string(name) + "' takes no value");
            parsed.flags.emplace(name);
            continue;
        }
        // Text after "=" comes first; otherwise the next argument is used up by ++i, so the loop
        // does not take it for a path.
        std::string value;
        if (equals != std::string::npos)
            value = arg.substr(equals + 1);
        else if (i + 1 < args.size() && !isOption(args[i + 1], options))
            value = args[++i];
        // An empty value would name the current folder ("--out ''" wrote there).
        if (value.empty())
            throw UsageError("option '" + std::string(name) + "' needs " + std::string(known->valueName));
        // This copy has to come first, because the next line moves the string away.
        parsed.everyValue.emplace(name, value);
        parsed.values[std::string(name)] = std::move(value);
    }
    if (parsed.paths.empty())
        throw UsageError("no PATH given");
    return parsed;
}

} // namespace ini::cli
