#pragma once

#include <cstddef>
#include <string>
#include <vector>

// The lines a list of the window shows, as strings: for comparing an
// "Unknown words:" list, which reads its lines from "All words:", with the
// lines a test expects.
template <class List> std::vector<std::string> linesOf(const List& list) {
    std::vector<std::string> lines;
    lines.reserve(list.size());
    for (std::size_t row = 0; row < list.size(); ++row)
        lines.emplace_back(list[row]);
    return lines;
}
