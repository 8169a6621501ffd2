#pragma once

#include <cstdio>
#include <map>
#include <optional>
#include <regex>
#include <string>
#include <sys/wait.h>

// Runs tests/tools/joomla_ini.php, which reads a language file the way Joomla 5
// loads it. The build passes the interpreter's path (empty when php is absent).
namespace joomla {

using Strings = std::map<std::string, std::string>;

inline bool available() {
    return std::string(INI_PHP_EXECUTABLE).size() > 0;
}

inline std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

inline std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        switch (text[++i]) {
        case 't':
            out += '\t';
            break;
        case 'n':
            out += '\n';
            break;
        case 'r':
            out += '\r';
            break;
        case '0':
            out += '\0';
            break;
        default:
            out += text[i];
        }
    }
    return out;
}

// The strings Joomla loads from the file, or nothing when it would reject it.
inline std::optional<Strings> load(const std::string& path) {
    const std::string command = shellQuoted(INI_PHP_EXECUTABLE) + " " + shellQuoted(INI_JOOMLA_READER) + " " +
                                shellQuoted(path) + " 2>/dev/null";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr)
        return std::nullopt;
    std::string output;
    char buffer[1 << 14];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        output.append(buffer, got);
    const int status = ::pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    Strings strings;
    std::size_t start = 0;
    while (start < output.size()) {
        const std::size_t end = output.find('\n', start);
        const std::string line = output.substr(start, end - start);
        const std::size_t tab = line.find('\t');
        strings[unescaped(line.substr(0, tab))] = unescaped(line.substr(tab + 1));
        start = end + 1;
    }
    return strings;
}

// Whether key is a plural form that Text::plural looks up for a key of
// strings: that key, an underscore, and digits or ZERO, ONE, TWO, FEW, MANY,
// OTHER or MORE.
inline bool isPluralFormOf(const std::string& key, const Strings& strings) {
    static const std::regex form("(.+)_([0-9]+|ZERO|ONE|TWO|FEW|MANY|OTHER|MORE)");
    std::smatch match;
    return std::regex_match(key, match, form) && strings.contains(match[1].str());
}

} // namespace joomla
