#pragma once

#include "checks/entry_checks.h"
#include "langfile/joomla_reader.h"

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
    Check check;
    // The line is the English file's: the key is one the translation lacks.
    bool inEnglish = false;
};

struct FileVerdict {
    bool loads = false;
    std::vector<Finding> findings; // in line order
    std::size_t errors() const;
    std::size_t warnings() const;
};

// What needs no English: whether Joomla 5 loads the file, and keys given twice.
FileVerdict checkFileAlone(std::string_view translatedBytes, const CheckSelection& checks = {});

// The selected checks of a translated file against its English file: the
// file's own, each string against its English, and the keys the translation
// lacks (a form of a plural family is there when any form of its family is),
// no longer needs (neither an English key nor one with a plural suffix) and
// leaves equal to an English of two words or more. The findings of the
// translated file come in line order, then those on lines of the English;
// those of one line in the order of its strings.
FileVerdict checkFileAgainst(std::string_view englishBytes, std::string_view translatedBytes,
                             const CheckSelection& checks = {});

class EnglishFormats;

// The same for the refusal and the placeholders only, against what was kept
// of the English as it was read, the translated file read in pieces as it is
// written (JoomlaPieces): the same findings as from its bytes.
FileVerdict checkFileAgainst(const EnglishFormats& english, const JoomlaPieces& translatedPieces,
                             const CheckSelection& checks);

// The findings of the translated file in line order, then those on lines of
// the English.
void sortFindings(FileVerdict& verdict);

// "error" or "warning".
const char* severityWord(Severity severity);

} // namespace ini
