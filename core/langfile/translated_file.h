#pragma once

#include <ctime>
#include <string>
#include <vector>

#include "entry/entry_list.h"

namespace ini {

class KeyIndex;

// What the header of a translated file names besides the source and the date.
struct HeaderSettings {
    std::string author;      // line 2 after "; Author "
    std::string rights;      // line 3 after "; "
    std::string creditName;  // line 7
    std::string creditEmail; // line 7, in parentheses
};

// The settings this build was configured with.
HeaderSettings buildHeaderSettings();

// "dd.mm.yyyy hh:nn:ss" with each colon replaced by the locale's time separator.
std::string formatHeaderDate(const std::tm& time, const std::string& timeSeparator);

// Header lines 1 to 8; sourceName is the source file's name as the file
// system spells it (UTF-8), the rest ASCII.
std::vector<std::string> translatedFileHeader(const std::string& sourceName, const std::string& date,
                                              const HeaderSettings& settings);

// The output line of one entry: the dictionary's last line for its key when
// there is one (an entry without a key takes none), rebuilt with quotes when
// joomla16 is set.
std::string translatedLine(const std::string& entry, const EntryList& dictionary, const KeyIndex& index, bool joomla16);

// The complete UTF-8 text of the translated file: the header, then one line
// per entry, every line ended with CR LF.
std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const EntryList& dictionary, bool joomla16);
// The same with the dictionary's index, built already.
std::string translatedFileText(const std::vector<std::string>& header, const EntryList& entries,
                               const EntryList& dictionary, const KeyIndex& index, bool joomla16);

// Writes the text to target through target + "x", atomically.
void writeTranslatedFile(const std::string& target, const std::string& text);

// The source path of a target: its folder and its file name without the
// leading "translated__".
std::string sourcePathOf(const std::string& target);

// Moves target onto the source in one rename; a missing target does nothing.
// Returns whether it moved.
bool replaceSourceFile(const std::string& target);

} // namespace ini
