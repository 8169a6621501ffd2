#pragma once

#include <optional>
#include <string>
#include <vector>

#include "dictionary/dictionary_view.h"
#include "io/file_error.h"
#include "langfile/translated_file.h"
#include "pack/language_pack.h"

namespace ini {

class FileTranslations;
class KeyIndex;

// Where a file's translated copy goes: beside its source as
// "translated__NAME", as "save as:" puts it, or into folder under the file's
// own relative name (the layout a pack ships in).
std::string translatedTarget(const PackFile& file, const std::optional<std::string>& folder);

struct PackSaveResult {
    std::vector<std::string> saved;
    struct Failure {
        std::string path;
        FileError error;
    };
    std::vector<Failure> failures;
    bool cancelled = false;
    // Values of the files saved that went in quotes though quotes were not
    // asked for, because Joomla would read them otherwise.
    std::size_t quotedAnyway = 0;
};

// The translated copy of every file read, written as "save as:" writes one
// (its header dated date, as header sets it), all committed in one batch; files that could not
// be read are left out. A file whose copy would land on a source of the pack,
// or that could not be written, fails alone. When progress stops the work, the files prepared so far are
// still committed, each whole. A file's own translations (files, when
// given, by its place) come before the dictionary's. In the English layout
// each copy follows its source's lines, read again from the file, and takes
// no header.
PackSaveResult savePack(const LanguagePack& pack, const DictionaryView& dictionary,
                        const std::optional<std::string>& folder, bool joomla16, const std::string& date,
                        const PackProgress& progress = {}, const HeaderSettings& header = buildHeaderSettings(),
                        const FileTranslations* files = nullptr, FileLayout layout = FileLayout::Sorted);

} // namespace ini
