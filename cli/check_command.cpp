#include <array>
#include <filesystem>
#include <map>
#include <optional>
#include <ostream>
#include <system_error>

#include "checks/file_checks.h"
#include "command.h"
#include "diagnostics.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "langfile/translated_file.h"
#include "pack/pack_listing.h"
#include "pack_run.h"

namespace ini::cli {

namespace {

constexpr std::array options = {
    OptionSpec{"--against", "SOURCE", "check the translations in PATH against the English files of SOURCE"},
    OptionSpec{"--strict", "", "a warning fails the check too"},
    recursiveOption,
};

struct Tally {
    std::size_t errors = 0;
    std::size_t warnings = 0;
    std::size_t filesWithFindings = 0;
    std::size_t files = 0;
    std::size_t failures = 0;
};

void report(CommandContext& context, const std::string& path, const FileVerdict& verdict, Tally& tally) {
    ++tally.files;
    for (const Finding& finding : verdict.findings) {
        context.out << shownPath(path) << ':' << finding.line << ": " << severityWord(finding.severity) << ": ";
        if (!finding.key.empty())
            context.out << finding.key << ": ";
        context.out << finding.message << "\n";
    }
    tally.errors += verdict.errors();
    tally.warnings += verdict.warnings();
    if (!verdict.findings.empty())
        ++tally.filesWithFindings;
}

// What read gives for path, or nothing after reporting why it failed.
template <class Read>
auto reported(CommandContext& context, const std::string& path, Tally& tally, Read read)
    -> std::optional<decltype(read())> {
    try {
        return read();
    } catch (const FileError& error) {
        reportFailure(context.err, path, error.what());
        ++tally.failures;
        return std::nullopt;
    }
}

std::optional<std::string> bytesOf(CommandContext& context, const std::string& path, Tally& tally) {
    return reported(context, path, tally, [&] { return readFileBytes(path); });
}

// The files a path names; a folder of translations includes the copies
// "save as:" writes beside sources.
std::vector<PackFile> filesOf(CommandContext& context, const std::string& path, bool recursive, Tally& tally,
                              bool translations) {
    return listReported(context, path, recursive, tally.failures, translations);
}

void checkAlone(CommandContext& context, const Arguments& arguments, Tally& tally) {
    for (const std::string& path : arguments.paths) {
        const auto files = filesOf(context, path, arguments.has("--recursive"), tally, true);
        for (const PackFile& file : files)
            if (const auto bytes = bytesOf(context, file.path, tally))
                report(context, file.path, checkFileAlone(*bytes), tally);
    }
}

// "sub/translated__NAME" -> "sub/NAME": the source a copy was written from.
std::string withoutCopyPrefix(const std::string& relativeName) {
    const std::size_t name = relativeName.rfind('/') + 1;
    if (relativeName.compare(name, ini::translatedPrefix.size(), ini::translatedPrefix) != 0)
        return relativeName;
    return relativeName.substr(0, name) + relativeName.substr(name + ini::translatedPrefix.size());
}

// SOURCE and the translation are two files, or two folders whose files pair by
// name (a copy "translated__NAME" with NAME); a translated file alone in a
// source folder gets its English of the same name.
void checkAgainst(CommandContext& context, const Arguments& arguments, Tally& tally) {
    namespace fs = std::filesystem;
    const std::string source = arguments.value("--against");
    const std::string& translatedPath = arguments.paths.front();
    const bool sourceIsFolder = fs::is_directory(source);
    const std::vector<PackFile> translations =
        filesOf(context, translatedPath, arguments.has("--recursive"), tally, true);
    if (translations.empty())
        return;
    std::map<std::string, std::string> english;
    if (sourceIsFolder) {
        const bool single = !fs::is_directory(translatedPath);
        const auto sources = filesOf(context, source, arguments.has("--recursive"), tally, false);
        for (const PackFile& file : sources)
            english[single ? fs::path(file.path).filename().string() : file.relativeName] = file.path;
    } else {
        english[translations.front().relativeName] = source;
    }
    for (const PackFile& file : translations) {
        auto found = english.find(file.relativeName);
        if (found == english.end())
            found = english.find(withoutCopyPrefix(file.relativeName));
        // In a folder that holds both, a source is no translation of itself.
        std::error_code unrelated;
        if (found != english.end() && fs::equivalent(found->second, file.path, unrelated))
            continue;
        if (found == english.end()) {
            ++tally.files;
            ++tally.warnings;
            ++tally.filesWithFindings;
            context.out << shownPath(file.path) << ":1: warning: no English file " << file.relativeName << " in "
                        << source << "\n";
            continue;
        }
        const auto englishBytes = bytesOf(context, found->second, tally);
        const auto translatedBytes = bytesOf(context, file.path, tally);
        if (englishBytes && translatedBytes)
            report(context, file.path, checkFileAgainst(*englishBytes, *translatedBytes), tally);
    }
}

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

int runCheck(CommandContext& context, const Arguments& arguments) {
    const bool against = arguments.values.contains("--against");
    if (against && arguments.paths.size() != 1)
        throw UsageError("--against SOURCE takes one translated file or folder");
    Tally tally;
    // A SOURCE that is not there is missing, as any path is, not used wrongly.
    if (against && isMissing(arguments.value("--against"))) {
        reportFailure(context.err, arguments.value("--against"), fileErrorMessage(2));
        return 1;
    }
    if (against && !std::filesystem::is_directory(arguments.value("--against")) &&
        std::filesystem::is_directory(arguments.paths.front()))
        throw UsageError("SOURCE is a file, so the translation must be a file too");
    if (against)
        checkAgainst(context, arguments, tally);
    else
        checkAlone(context, arguments, tally);
    context.err << counted(tally.errors, "error", "errors") << ", " << counted(tally.warnings, "warning", "warnings")
                << " in " << tally.filesWithFindings << " of " << counted(tally.files, "file", "files") << "\n";
    const bool failed = tally.errors > 0 || (arguments.has("--strict") && tally.warnings > 0);
    return failed || tally.failures > 0 ? 1 : 0;
}

} // namespace

Command checkCommand() {
    return {"check", options, "report what would break a page or the loading of a file on a Joomla 5 site", runCheck};
}

} // namespace ini::cli
