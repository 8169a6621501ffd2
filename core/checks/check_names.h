#pragma once

#include <bitset>
#include <optional>
#include <span>
#include <string_view>

// Every check has a name, printed at the end of its findings' lines, so that a
// translator can leave one out or ask for one that is off by default.
namespace ini {

enum class Check : unsigned char {
    Refused,      // Joomla refuses the whole file
    Duplicate,    // a key given again
    Placeholders, // sprintf stops the page or loses a value
    Tags,         // the HTML tags differ
    Missing,      // a key of the English the translation lacks
    Obsolete,     // a key the English no longer has
    Unchanged,    // a translation still equal to its English
    MissingFile,  // an English file with no translation
    ObsoleteFile, // a translated file with no English
    Review,       // a translation made from an English other than today's
    Consistency,  // one English translated two ways within a pack
    Count
};

struct CheckInfo {
    Check check;
    std::string_view name;
    std::string_view about;
    bool onByDefault;
};

// Every check, in the order check --help lists them.
std::span<const CheckInfo> checkInfos();
std::string_view checkName(Check check);
std::optional<Check> checkNamed(std::string_view name);

// The checks a run reports.
class CheckSelection {
public:
    // Every check that is on by default.
    CheckSelection();
    static CheckSelection only(std::initializer_list<Check> checks);

    bool has(Check check) const { return on_.test(static_cast<std::size_t>(check)); }
    void set(Check check, bool on) { on_.set(static_cast<std::size_t>(check), on); }
    bool operator==(const CheckSelection&) const = default;

private:
    std::bitset<static_cast<std::size_t>(Check::Count)> on_;
};

} // namespace ini
