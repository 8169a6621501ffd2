#pragma once

#include "checks/entry_checks.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The checks of a whole translated file, as the command line and the windows
// report them: one finding a line, the key empty when the file is refused.
namespace ini {

struct Finding {
    Severity severity;
    std::size_t line;
    std::string key;
    std::string message;
};

struct FileVerdict {
    bool loads = false;
    std::vector<Finding> findings; // in line order
    std::size_t errors() const;
    std::size_t warnings() const;
};

// What needs no English: whether Joomla 5 loads the file, and keys given twice.
FileVerdict checkFileAlone(std::string_view translatedBytes);

// Every check of a translated file against its English file.
FileVerdict checkFileAgainst(std::string_view englishBytes, std::string_view translatedBytes);

// "error" or "warning".
const char* severityWord(Severity severity);

} // namespace ini
