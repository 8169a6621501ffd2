#pragma once

#include <QString>

#include <optional>
#include <string>
#include <string_view>

// The tooltip of a list line: its whole key and value, which the list may cut,
// and for an entry of the loaded file the dictionary's translation of its
// key when there is one, and the file's own translation that "save as:"
// writes in its place (Windows-1250 lines, shown as Unicode).
QString lineToolTip(std::string_view line, std::optional<std::string_view> dictionaryLine = std::nullopt,
                    const std::string* ownLine = nullptr);
