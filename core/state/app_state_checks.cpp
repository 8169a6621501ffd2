#include "state/app_state.h"

#include "checks/file_checks.h"
#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "state/user_dialogs.h"

namespace ini {

namespace {

constexpr std::size_t errorsListed = 10;

} // namespace

std::vector<EntryFinding> AppState::translationFindings(std::size_t row) {
    return loadedFileChecks_.ofRow(listBox1_, row, listBox3_, dictionaryIndex());
}

std::vector<EntryFinding> AppState::dictionaryLineFindings(std::size_t row) {
    const EntryParts line = splitEntry(listBox3_[row]);
    return loadedFileChecks_.ofValue(listBox1_, line.key, line.value);
}

std::vector<EntryFinding> AppState::valueFieldFindings() {
    return loadedFileChecks_.ofValue(listBox1_, edit1_, edit2_);
}

std::vector<PackCheckCounts> AppState::checkPack(const LanguagePack& pack) {
    return checkPackMembers(pack, listBox3_, dictionaryIndex());
}

void AppState::reportPageErrors(std::string_view written) {
    FileVerdict verdict;
    try {
        // Only what stops a page: the rest would hold the whole English of a
        // file of a million strings.
        verdict = checkFileAgainst(readFileBytes(label6_), written,
                                   CheckSelection::only({Check::Refused, Check::Placeholders}));
    } catch (const FileError&) {
        // The file was written; a source gone since it was opened leaves
        // nothing to check against.
        return;
    }
    const std::size_t errors = verdict.errors();
    if (errors == 0)
        return;
    std::string text;
    if (!verdict.loads) {
        text = "\"" + label8_ + "\" was written, but " + verdict.findings.front().message + " (line " +
               std::to_string(verdict.findings.front().line) + ").";
    } else {
        text = "\"" + label8_ + "\" was written, but " + std::to_string(errors) +
               (errors == 1 ? " string stops" : " strings stop") + " the page that shows it on PHP 8:\n";
        std::size_t listed = 0;
        for (const Finding& finding : verdict.findings) {
            if (finding.severity != Severity::Error)
                continue;
            if (listed++ == errorsListed) {
                text += "\n... and " + std::to_string(errors - errorsListed) + " more.";
                break;
            }
            text += "\n" + finding.key + ": " + finding.message;
        }
    }
    dialogs_.message("Checks", text);
}

} // namespace ini
