/*
 * Checks language files, alone or against their English, prints each finding as one line and turns
 * the counts into an exit status. A run first refuses arguments that do not fit together, then
 * chooses the checks, walks the files and ends with a summary. One Tally passes by reference
 * through all these steps, and the summary and the status are read from it at the end. A file that
 * cannot be read is reported and counted there, and the walk goes on with the next.
 */
#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <system_error>

#include "checks/consistency.h"
#include "checks/file_checks.h"
#include "command.h"
#include "diagnostics.h"
#include "dictionary/dictionary.h"
#include "dictionary/key_index.h"
#include "encoding/list_text.h"
#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "pack/pack_comparison.h"
#include "pack/pack_listing.h"
#include "pack_run.h"
#include "review/entry_states.h"

namespace ini::cli {

namespace {

// The command keeps a span over this array, so it needs static storage. An empty second field
// makes the option a flag.
constexpr std::array options = {
    OptionSpec{"--against", "SOURCE", "check the translations in PATH against the English files of SOURCE"},
    OptionSpec{"--dictionary", "FILE", "with --against: report too the dictionary's translations of SOURCE to review"},
    OptionSpec{"--ignore", "NAME", "leave out the check NAME (may be given again; the names are below)"},
    OptionSpec{"--with", "NAME", "take the check NAME too, one that is off unless asked for (may be given again)"},
    OptionSpec{"--strict", "", "a warning fails the check too"},
    recursiveOption,
};

// The names of the checks, for the command's help.
const std::string& checkList() {
    // Built once, on the first call, and kept for the rest of the run, since the command holds
    // just a view of this text.
    static const std::string list = [] {
        std::string text = "Each finding ends with the name of its check:\n";
        for (const CheckInfo& info : checkInfos()) {
            const std::string name(info.name);
            // Pads the name to 20 characters so the descriptions line up: a name of 12 gets 8
            // spaces, while one of 20 or more still gets a single space to keep it apart.
            text += "  " + name + std::string(name.size() < 20 ? 20 - name.size() : 1, ' ') + std::string(info.about) +
                    "\n";
        }
        return text;
    }();
    return list;
}

// The running counts of one check run. Errors and warnings count findings, while failures counts
// what could not be read or loaded, which fails the run even when there are no findings.
struct Tally {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t filesWithFindings = 0;
    std::size_t files = 0;
    std::size_t failures = 0;
    // Indexed by the value of Check, with Check::Count as the size, so each check that is reported
    // must have a value below Count.
    std::array<std::size_t, static_cast<std::size_t>(Check::Count)> byCheck{};

    std::size_t of(Check check) const { return byCheck[static_cast<std::size_t>(check)]; }
};

// Gives "path:12: severity: key: message [check]"; a finding without a key, such as one about a
// whole file, leaves that part out.
void printFinding(CommandContext& context, const std::string& path, const Finding& finding) {
    context.out << shownPath(path) << ':' << finding.line << ": " << severityWord(finding.severity) << ": ";
    if (!finding.key.empty())
        context.out << finding.key << ": ";
    context.out << finding.message << " [" << checkName(finding.check) << "]\n";
}

// Anything that is not an Error goes to the warnings, so the two totals together equal the number
// of findings counted.
void count(const Finding& finding, Tally& tally) {
    ++(finding.severity == Severity::Error ? tally.errors : tally.warnings);
    ++tally.byCheck[static_cast<std::size_t>(finding.check)];
}

// The findings of a file; those on lines of the English go under its path.
void report(CommandContext& context, const std::string& path, const std::string& englishPath,
            const FileVerdict& verdict, Tally& tally) {
    // Counted before the findings are looked at, so a file without any still belongs to the total
    // in "in 2 of 5 files".
    ++tally.files;
    for (const Finding& finding : verdict.findings) {
        printFinding(context, finding.inEnglish ? englishPath : path, finding);
        count(finding, tally);
    }
    if (!verdict.findings.empty())
        ++tally.filesWithFindings;
}

// A finding of a whole file: the file has no partner on the other side.
void reportFile(CommandContext& context, const std::string& path, Finding finding, Tally& tally) {
    // This counts the file as well as the finding, so a file reported here must not go through
    // report too.
    ++tally.files;
    ++tally.filesWithFindings;
    printFinding(context, path, finding);
    count(finding, tally);
}

// What read gives for path, or nothing after reporting why it failed.
template <class Read>
auto reported(CommandContext& context, const std::string& path, Tally& tally, Read read)
    -> std::optional<decltype(read())> {
    // Only a FileError is turned into an empty result; any other exception leaves the command and
    // is left to its caller.
    try {
        return read();
    } catch (const FileError& error) {
        reportFailure(context.err, path, error.what());
        ++tally.failures;
        return std::nullopt;
    }
}

// The singular is for exactly one: "1 file", but "0 files" and "2 files".
std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// An empty file gives an empty string, which still counts as a result; nullopt means that the
// reading failed and has already been reported.
std::optional<std::string> bytesOf(CommandContext& context, const std::string& path, Tally& tally) {
    return reported(context, path, tally, [&] { return readFileBytes(path); });
}

// The files a path names; a folder of translations includes the copies
// "save as:" writes beside sources.
std::vector<PackFile> filesOf(CommandContext& context, const std::string& path, bool recursive, Tally& tally,
                              bool translations) {
    return listReported(context, path, recursive, tally.failures, translations);
}

// Without a source there is no English side, so the file's own path is passed in both places. Each
// file is read, checked and printed before the next one is opened.
void checkAlone(CommandContext& context, const Arguments& arguments, const CheckSelection& checks, Tally& tally) {
    for (const std::string& path : arguments.paths) {
        const auto files = filesOf(context, path, arguments.has("--recursive"), tally, true);
        for (const PackFile& file : files)
            if (const auto bytes = bytesOf(context, file.path, tally))
                report(context, file.path, file.path, checkFileAlone(*bytes, checks), tally);
    }
}

// The entries of the English files whose translation in the dictionary was
// made from other English, as the window marks them.
void reportReview(CommandContext& context, const Arguments& arguments, std::vector<PackFile> englishFiles,
                  Tally& tally) {
    // The same symbol table goes to the loading of the dictionary and to the reading of the
    // English files below, so it has to outlive both.
    Dictionary dictionary(dictionaryPath(context, arguments));
    SymbolTable symbols;
    if (!loadProgramFiles(context, dictionary, symbols)) {
        ++tally.failures;
        return;
    }
    std::string problem;
    const SourceRecord& record = dictionary.sources(&problem);
    // The record is tested before any entry is compared with it. A problem ends the review and
    // fails the run, but the findings already printed stand.
    if (!problem.empty()) {
        reportFailure(context.err, dictionary.sourcesPath(), problem);
        ++tally.failures;
        return;
    }
    const KeyIndex& index = dictionary.index();
    const LanguagePack pack = LanguagePack::read(std::move(englishFiles), symbols);
    for (const PackMember& member : pack.members()) {
        // One unreadable English file costs only its own entries; the rest of the pack is still
        // reviewed.
        if (member.error) {
            reportFailure(context.err, member.file.path, member.error->what());
            ++tally.failures;
            continue;
        }
        const std::vector<EntryState> states = entryStates(member.entries.views(), index, record);
        // The three lists run in parallel: state i belongs to entry i and to line number i of the
        // same member.
        for (std::size_t i = 0; i < states.size(); ++i) {
            if (states[i] != EntryState::NeedsReview)
                continue;
            const EntryParts parts = splitEntry(member.entries[i]);
            // The message quotes the recorded English by dereferencing the lookup, so it relies on
            // NeedsReview being given just to keys that the record holds.
            const Finding finding{Severity::Warning, member.lineNumbers[i], listTextToUtf8(parts.key),
                                  "the dictionary's translation was made from \"" +
                                      std::string(*record.find(parts.key)) + "\"",
                                  Check::Review};
            // Printed and counted without report, so the totals of files stay as the comparison
            // left them and only the warnings grow.
            printFinding(context, member.file.path, finding);
            count(finding, tally);
        }
    }
}

// SOURCE and the translation are two files, or two folders whose files pair by
// name (pairingName: a copy "translated__NAME" with NAME, "pl-PL.NAME" with
// "en-GB.NAME"); a translated file alone in a source folder gets its English
// of the same name. Between two folders, an English file that no translation
// pairs with is missing.
void checkAgainst(CommandContext& context, const Arguments& arguments, const CheckSelection& checks, Tally& tally) {
    namespace fs = std::filesystem;
    const std::string source = arguments.value("--against");
    const std::string& translatedPath = arguments.paths.front();
    const bool sourceIsFolder = fs::is_directory(source);
    const std::vector<PackFile> translations =
        filesOf(context, translatedPath, arguments.has("--recursive"), tally, true);
    // Past this point there is at least one translation, which front() below depends on.
    if (translations.empty())
        return;
    // Keyed by pairing name and kept sorted, so the files without a translation are later reported
    // in the order of those names.
    std::map<std::string, PackFile> english;
    const bool single = !fs::is_directory(translatedPath);
    // A single translation is looked up by file name alone, so its English is found in a subfolder
    // too; between two folders the relative path takes part, which keeps files of the same name in
    // different subfolders apart.
    if (sourceIsFolder) {
        const auto sources = filesOf(context, source, arguments.has("--recursive"), tally, false);
        for (const PackFile& file : sources)
            english[pairingName(single ? fs::path(file.path).filename().string() : file.relativeName)] = file;
    } else {
        // Two files given directly are meant for each other whatever they are called, so the
        // source is stored under the translation's own pairing name and the lookup below finds it.
        english[pairingName(translations.front().relativeName)] = {source, fs::path(source).filename().string(), {}};
    }
    std::set<std::string> paired;
    // Lives outside the loop because it takes in one file after another and compares strings
    // across them.
    ConsistencyCheck consistency;
    for (const PackFile& file : translations) {
        const auto found = english.find(pairingName(file.relativeName));
        // In a folder that holds both, a source is no translation of itself.
        std::error_code unrelated;
        // The lookup must be tested first, since found is dereferenced. The overload with an error
        // code does not throw for a path it cannot examine; it gives false, and the reading below
        // then reports the failure.
        if (found != english.end() && fs::equivalent(found->second.path, file.path, unrelated)) {
            paired.insert(found->first);
            continue;
        }
        if (found == english.end()) {
            if (checks.has(Check::ObsoleteFile))
                reportFile(context, file.path,
                           {Severity::Warning,
                            1,
                            {},
                            "no English file " + file.relativeName + " in " + source,
                            Check::ObsoleteFile},
                           tally);
            continue;
        }
        paired.insert(found->first);
        const auto englishBytes = bytesOf(context, found->second.path, tally);
        const auto translatedBytes = bytesOf(context, file.path, tally);
        // Both files are read before this test, so when both fail, both are reported in the same
        // run.
        if (!englishBytes || !translatedBytes)
            continue;
        FileVerdict verdict = checkFileAgainst(*englishBytes, *translatedBytes, checks);
        if (checks.has(Check::Consistency)) {
            for (Finding& finding : consistency.addFile(file.path, *englishBytes, *translatedBytes))
                verdict.findings.push_back(std::move(finding));
            // The consistency findings were appended at the end, so the list is sorted again
            // before it is printed.
            sortFindings(verdict);
        }
        report(context, file.path, found->second.path, verdict, tally);
    }
    // Between two folders every English file counts, translated or not.
    const bool everyFile = !single && sourceIsFolder;
    std::vector<PackFile> reviewed;
    for (const auto& [name, file] : english) {
        if (everyFile || paired.contains(name))
            reviewed.push_back(file);
        if (everyFile && !paired.contains(name) && checks.has(Check::MissingFile))
            reportFile(context, file.path,
                       {Severity::Warning,
                        1,
                        {},
                        "no translation in " + translatedPath + ": the site shows the English",
                        Check::MissingFile},
                       tally);
    }
    // The review comes last, when the list of English files is complete, and takes that list over
    // by move.
    if (arguments.values.contains("--dictionary") && checks.has(Check::Review))
        reportReview(context, arguments, std::move(reviewed), tally);
}

// The UsageError for an unknown name is thrown while the checks are being chosen, before any file
// has been read.
Check namedCheck(const std::string& name) {
    const std::optional<Check> check = checkNamed(name);
    if (!check)
        throw UsageError("no check is named '" + name + "' (the names are in 'check --help')");
    return *check;
}

// The checks on by default, less those --ignore names, with those --with names.
CheckSelection selectedChecks(const Arguments& arguments) {
    // The --with names are applied after the --ignore names, so a check given to both ends up on.
    CheckSelection checks;
    for (const std::string& name : arguments.valuesOf("--ignore"))
        checks.set(namedCheck(name), false);
    for (const std::string& name : arguments.valuesOf("--with"))
        checks.set(namedCheck(name), true);
    return checks;
}

// How far the translation is from the English, after the findings' summary.
std::string completenessSummary(const Tally& tally, bool review) {
    // For example "against the English: 1 file and 3 strings missing, 0 obsolete, 12 unchanged, 2
    // to review"; the last part is there only when a dictionary was given, since otherwise nothing
    // was reviewed.
    return "against the English: " + counted(tally.of(Check::MissingFile), "file", "files") + " and " +
           counted(tally.of(Check::Missing), "string", "strings") + " missing, " +
           std::to_string(tally.of(Check::Obsolete)) + " obsolete, " + std::to_string(tally.of(Check::Unchanged)) +
           " unchanged" + (review ? ", " + std::to_string(tally.of(Check::Review)) + " to review" : "") + "\n";
}

// Combinations that the parser cannot judge are refused here, before any output, by a UsageError
// that ends in status 2.
int runCheck(CommandContext& context, const Arguments& arguments) {
    const bool against = arguments.values.contains("--against");
    if (!against && arguments.values.contains("--dictionary"))
        throw UsageError("--dictionary FILE needs --against SOURCE: the English its translations are checked with");
    if (against && arguments.paths.size() != 1)
        throw UsageError("--against SOURCE takes one translated file or folder");
    const CheckSelection checks = selectedChecks(arguments);
    // Consistency compares translations of the same English, so asking for it by --with without a
    // source is refused rather than silently passed over.
    if (!against && checks.has(Check::Consistency))
        throw UsageError("consistency needs --against SOURCE: the English of the strings it compares");
    // A SOURCE that is not there is missing, as any path is, not used wrongly.
    if (against && isMissing(arguments.value("--against"))) {
        reportFailure(context.err, arguments.value("--against"), fileErrorMessage(2));
        return 1;
    }
    // A missing source has already been dealt with above, so one that is not a folder here is
    // taken for a file, and a file cannot be paired with a whole folder.
    if (against && !std::filesystem::is_directory(arguments.value("--against")) &&
        std::filesystem::is_directory(arguments.paths.front()))
        throw UsageError("SOURCE is a file, so the translation must be a file too");
    Tally tally;
    if (against)
        checkAgainst(context, arguments, checks, tally);
    else
        checkAlone(context, arguments, checks, tally);
    // The summary goes to err, so that out holds the findings alone and can be piped on.
    context.err << counted(tally.errors, "error", "errors") << ", " << counted(tally.warnings, "warning", "warnings")
                << " in " << tally.filesWithFindings << " of " << counted(tally.files, "file", "files") << "\n";
    if (against)
        context.err << completenessSummary(tally, arguments.values.contains("--dictionary"));
    // Two warnings and no errors give status 0, or 1 with --strict; a file that could not be read
    // gives 1 either way.
    const bool failed = tally.errors > 0 || (arguments.has("--strict") && tally.warnings > 0);
    return failed || tally.failures > 0 ? 1 : 0;
}

} // namespace

// The values follow the order of Command's fields. The options and the details are held as views,
// which is why both come from static storage.
Command checkCommand() {
    return {"check", options,
            "report what would break a page or the loading of a file on a Joomla 5 site, and with --against what "
            "the translation lacks",
            runCheck, checkList()};
}

} // namespace ini::cli
