#include "io/text_lines.h"

namespace ini {

std::vector<std::string> splitTextLines(std::string_view bytes, LoneCr loneCr) {
    std::vector<std::string> lines;
    std::string line;
    bool lineOpen = false; // bytes of a line without a break yet
    bool skipToLf = false; // after a 0x1A inside a line
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        if (c == '\n') {
            lines.push_back(std::move(line));
            line.clear();
            lineOpen = skipToLf = false;
            continue;
        }
        if (c == '\r') {
            const bool crLf = i + 1 < bytes.size() && bytes[i + 1] == '\n';
            if (!crLf && loneCr == LoneCr::EndsLine) {
                lines.push_back(std::move(line));
                line.clear();
                lineOpen = skipToLf = false;
                continue; // the next byte starts a line of its own
            }
            lineOpen = lineOpen || !crLf;
            continue; // before LF, the LF ends the line; alone, it is dropped
        }
        if (skipToLf)
            continue;
        if (c == '\x1a') {
            if (!lineOpen)
                return lines;
            skipToLf = true;
            continue;
        }
        line += c;
        lineOpen = true;
    }
    if (lineOpen)
        lines.push_back(std::move(line));
    return lines;
}

std::vector<std::string> splitListLines(std::string_view bytes) {
    bytes = bytes.substr(0, bytes.find('\0'));
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r' && bytes[i] != '\n')
            continue;
        lines.emplace_back(bytes.substr(start, i - start));
        if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < bytes.size())
        lines.emplace_back(bytes.substr(start));
    return lines;
}

std::string joinCrLf(const std::vector<std::string>& lines) {
    std::size_t total = 0;
    for (const auto& line : lines)
        total += line.size() + 2;
    std::string bytes;
    bytes.reserve(total);
    for (const auto& line : lines) {
        bytes += line;
        bytes += "\r\n";
    }
    return bytes;
}

} // namespace ini
