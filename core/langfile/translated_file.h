#pragma once

#include <cstddef>
#include <ctime>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/file_translations.h"
#include "entry/entry_list.h"
#include "io/file_system.h"

namespace ini {

class DictionaryView;
class PluralFormIndex;

// What the header of a translated file names besides the source and the date.
struct HeaderSettings {
    std::string author;      // line 2 after "; Author "
    std::string rights;      // line 3 after "; "
    std::string creditName;  // line 7
    std::string creditEmail; // line 7, in parentheses
    // The translator's own header in place of those lines: each a comment
    // line Joomla ignores (given one, "; " before it), then a blank line.
    std::optional<std::vector<std::string>> ownLines;
};

// The lines of a header as the translator wrote them (UTF-8), trailing blank lines left out.
std::vector<std::string> headerLinesOf(std::string_view text);

// The settings this build was configured with.
HeaderSettings buildHeaderSettings();

// "dd.mm.yyyy hh:nn:ss" with each colon replaced by the locale's time separator.
std::string formatHeaderDate(const std::tm& time, const std::string& timeSeparator);

// A file name as the header's first line can hold it: every control
// character (a line break among them) and every byte that is no UTF-8 becomes
// "?", so the name stays on its comment line and the file stays UTF-8.
std::string headerSafeName(std::string_view name);

// Header lines 1 to 8, or the translator's own; sourceName is the source file's name as the file
// system spells it (UTF-8, made safe by headerSafeName), the rest ASCII.
std::vector<std::string> translatedFileHeader(const std::string& sourceName, const std::string& date,
                                              const HeaderSettings& settings);

// The output line of one entry: the dictionary's last line for its key when
// there is one (an entry without a key takes none), rebuilt with quotes when
// joomla16 is set or when Joomla would read its value otherwise without them.
// A translation the file keeps of its own (own, when given) comes first.
std::string translatedLine(const std::string& entry, const DictionaryView& dictionary, bool joomla16,
                           FileTranslations::ForFile own = {});

// The complete UTF-8 text of the translated file: the header, then one line
// per entry, each followed by the dictionary's plural forms of its key that
// the entries lack, every line ended with CR LF.
std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const EntryList& dictionary, bool joomla16);
// The same through the dictionary's view; quotedAnyway, when given, counts
// the values written with quotes without joomla16. The translations the file
// keeps of its own (own, when given), plural forms included, come before the
// dictionary's.
std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const DictionaryView& dictionary, bool joomla16, std::size_t* quotedAnyway = nullptr,
                               FileTranslations::ForFile own = {});
// The same with the dictionary's plural forms indexed already, for many files.
std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const DictionaryView& dictionary, const PluralFormIndex& pluralForms, bool joomla16,
                               std::size_t* quotedAnyway = nullptr, FileTranslations::ForFile own = {});
// The same with the position of each entry's dictionary line found already
// (KeyIndex::findEntries over the dictionary's lines).
std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const std::vector<long>& found, const EntryList& dictionary,
                               const PluralFormIndex& pluralForms, bool joomla16, std::size_t* quotedAnyway = nullptr,
                               FileTranslations::ForFile own = {});

// Where the text of a translated file goes as it is made, so that a file of
// a million strings is never held whole: a piece at a time, each of
// translatedPieceSize bytes or a little more (the last may be shorter) and
// ending with a line end.
using TextPieces = std::function<void(std::string_view piece)>;
inline constexpr std::size_t translatedPieceSize = std::size_t{2} << 20;
// The text of translatedFileText (with each entry's dictionary line found
// already) handed to pieces.
void translatedFilePieces(const TextPieces& pieces, const std::vector<std::string>& header, const EntryList& entries,
                          const std::vector<long>& found, const EntryList& dictionary,
                          const PluralFormIndex& pluralForms, bool joomla16, std::size_t* quotedAnyway = nullptr,
                          FileTranslations::ForFile own = {});

// How a translated file orders its lines: its entries sorted after the
// header, or the English file's own lines in their order.
enum class FileLayout { Sorted, English };

// The English file's lines (englishBytes, read as Joomla reads them) in their
// order, comments and blank lines as they stand, each line an entry was read
// from (entries in file order, lineNumbers from 1) written as translatedLine
// writes it and followed by the plural forms translatedFileText adds after
// it; every line ended with CR LF. The file's own translations (own) come
// first, as in translatedFileText. Throws FileError when the file no longer
// has an entry's line (it changed since it was read).
std::string englishLayoutText(std::string_view englishBytes, const LineStore& entries,
                              const std::vector<std::size_t>& lineNumbers, const DictionaryView& dictionary,
                              const PluralFormIndex& pluralForms, bool joomla16, std::size_t* quotedAnyway = nullptr,
                              FileTranslations::ForFile own = {});
// The same handed to pieces, the English file read piece by piece from
// englishPath (neither held whole), for entries held in another order
// (sorted, as the main window holds them): fileOrder gives, in the file's
// order, each entry's position in entries, lineNumbers the line it was read
// from, and found the position of each entry's dictionary line. Throws
// FileError when the file cannot be read, or, after the pieces of all its
// lines, when it no longer has an entry's line.
void englishLayoutPieces(const TextPieces& pieces, const std::string& englishPath, const EntryList& entries,
                         std::span<const std::size_t> fileOrder, std::span<const std::size_t> lineNumbers,
                         const std::vector<long>& found, const EntryList& dictionary,
                         const PluralFormIndex& pluralForms, bool joomla16, std::size_t* quotedAnyway = nullptr,
                         FileTranslations::ForFile own = {});

// The name "save as:" gives the translated copy of a file: the prefix before
// the source's own name, in the source's folder.
inline constexpr std::string_view translatedPrefix = "translated__";
std::string translatedCopyPath(std::string_view source);

// Writes the text to target atomically (replaceFileAtomically); a failure
// throws FileError with the code's message ("Disk full", ...). Returns the
// identity of the file written.
FileIdentity writeTranslatedFile(const std::string& target, const std::string& text);
// The same for a text made piece by piece as it is written.
FileIdentity writeTranslatedFile(const std::string& target, const BytePieces& pieces);

// A translated copy written by "save as:" and the source it was made from.
struct WrittenTranslation {
    std::string source;
    FileIdentity sourceRead; // the source as it was when it was read
    std::string target;
    FileIdentity targetWritten; // the copy as it was written
};

// Puts the translated copy over its source: a copy, in one atomic
// replacement of the file the source path leads to, with the source's mode
// and owner kept, then deletes the copy; returns the source as it now is. Refused with a FileError saying
// why when the source changed since it was read, has other hard links or may
// not be written ("File access denied"), or when the copy is no longer the
// one written. A failed replacement leaves both files as they were.
FileIdentity replaceSourceFile(const WrittenTranslation& written);

} // namespace ini
