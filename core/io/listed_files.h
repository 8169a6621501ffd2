#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

// A message about some files of a pack: "N files <what>:", then the first
// ten lines, one a file, and how many more there are; empty for no lines.
inline std::string listedFiles(std::string_view what, const std::vector<std::string>& lines) {
    constexpr std::size_t shown = 10;
    if (lines.empty())
        return {};
    std::string text = std::to_string(lines.size()) + (lines.size() == 1 ? " file " : " files ");
    text += what;
    text += ":";
    for (std::size_t i = 0; i < lines.size() && i < shown; ++i)
        text += "\n" + lines[i];
    if (lines.size() > shown)
        text += "\nand " + std::to_string(lines.size() - shown) + " more";
    return text;
}

} // namespace ini
