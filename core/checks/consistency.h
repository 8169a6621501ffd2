#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "checks/file_checks.h"

// One English translated two ways within a pack: some differences are on
// purpose, so the check is off unless asked for.
namespace ini {

class ConsistencyCheck {
public:
    // One more translated string of the pack, at path:line. The first
    // translation of each English text (blanks around it left out) is the one
    // later strings are held to: a warning when this one differs from it.
    std::optional<Finding> add(std::string_view english, std::string_view translation, const std::string& path,
                               std::size_t line, std::string_view key);

    // Every string Joomla keeps of a translated file with its English, in
    // line order; the findings are the file's.
    std::vector<Finding> addFile(const std::string& path, std::string_view englishBytes,
                                 std::string_view translatedBytes);

private:
    struct First {
        std::string translation;
        std::string key;
        std::string path;
        std::size_t line;
    };
    std::unordered_map<std::string, First> firstOf_; // by English
};

} // namespace ini
