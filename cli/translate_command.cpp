/*
 * Writes a translated copy of each language file and sums up the result on err. The options are
 * settled before the dictionary is loaded, so a bad --out, --header or --layout fails with nothing
 * written. The pack is then read and saved in one call with a shared progress display, and the
 * summary looks the entries up again in the dictionary to count them.
 */
#include <algorithm>
#include <array>
#include <ctime>
#include <filesystem>
#include <optional>
#include <ostream>
#include <set>
#include <string>

#include "command.h"
#include "diagnostics.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "langfile/translated_file.h"
#include "pack/pack_output.h"
#include "pack_run.h"

namespace ini::cli {

namespace {

constexpr std::array options = {
    dictionaryOption,
    OptionSpec{"--out", "DIR", "write DIR/NAME instead of translated__NAME beside each source"},
    OptionSpec{"--unquoted", "", "write the values without quotes where Joomla reads them the same"},
    OptionSpec{"--header", "FILE", "the lines of FILE (UTF-8) as each file's header, as comments Joomla ignores"},
    OptionSpec{"--layout", "english|sorted",
               "sorted (the default): a header, then the entries sorted; english: the English file's lines in order"},
    recursiveOption,
};

std::string now() {
    const std::time_t time = std::time(nullptr);
    std::tm local{};
    // Fills our own tm instead of the shared one localtime returns.
    localtime_r(&time, &local);
    return formatHeaderDate(local, ":");
}

// A --out that names something other than a folder (a file, a device, a
// link to nothing) fails once, instead of once for every file.
bool outIsUsable(CommandContext& context, const std::optional<std::string>& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    // symlink_status does not follow a link, so a link to nothing counts as existing here;
    // is_directory does follow it, says no, and the path is refused. A path where nothing exists
    // passes.
    if (!folder || !fs::exists(fs::symlink_status(*folder, error)) || fs::is_directory(*folder, error))
        return true;
    reportFailure(context.err, *folder, "is not a folder");
    return false;
}

// "2 files written, 310 entries translated, 4 left in English": of the files
// written, the entries the dictionary has and those it lacks.
void printSummary(CommandContext& context, const LanguagePack& pack, const KeyIndex& index,
                  const std::optional<std::string>& folder, const PackSaveResult& result) {
    const std::set<std::string> written(result.saved.begin(), result.saved.end());
    std::size_t translated = 0;
    std::size_t english = 0;
    for (const PackMember& member : pack.members()) {
        // The target is worked out again with the same folder and must match the path savePack
        // reported, or the file is left out of the counts.
        if (member.error || !written.contains(translatedTarget(member.file, folder)))
            continue;
        // A position of 0 or more means the dictionary has the entry. Of 10 entries with 7 found,
        // 7 count as translated and 3 as left in English.
        const std::vector<long> found = index.findEntries(member.entries.views());
        const auto known =
            static_cast<std::size_t>(std::count_if(found.begin(), found.end(), [](long at) { return at >= 0; }));
        translated += known;
        english += found.size() - known;
    }
    // The set holds each path once, so a target saved twice is one file here.
    context.err << written.size() << (written.size() == 1 ? " file" : " files") << " written, " << translated
                << (translated == 1 ? " entry" : " entries") << " translated, " << english << " left in English\n";
}

int runTranslate(CommandContext& context, const Arguments& arguments) {
    std::optional<std::string> folder;
    if (arguments.values.contains("--out"))
        folder = arguments.value("--out");
    if (!outIsUsable(context, folder))
        return 1;
    HeaderSettings header = buildHeaderSettings();
    if (arguments.values.contains("--header")) {
        const std::string path = arguments.value("--header");
        try {
            // Only the own lines are replaced; the other header settings stay as
            // buildHeaderSettings made them.
            header.ownLines = headerLinesOf(readFileBytes(path));
        } catch (const FileError& error) {
            reportFailure(context.err, path, error.what());
            return 1;
        }
    }
    // Stays Sorted when the option is absent or says so; any name but the two is a usage error.
    FileLayout layout = FileLayout::Sorted;
    if (arguments.values.contains("--layout")) {
        const std::string name = arguments.value("--layout");
        if (name == "english")
            layout = FileLayout::English;
        else if (name != "sorted")
            throw UsageError("--layout takes english or sorted, not '" + name + "'");
    }
    TerminalProgress progress(context.err, context.errIsTerminal);
    const std::unique_ptr<PackRun> run = startPackRun(context, arguments, DictionaryUse::Read, &progress);
    if (!run)
        return 1;
    auto& [dictionary, symbols, pack, failures] = *run;
    // now() is called once, so all files of a run carry the same date. Values are written in
    // quotes unless --unquoted is given.
    const PackSaveResult result = savePack(pack, dictionary.view(), folder, !arguments.has("--unquoted"), now(),
                                           progress.step("writing"), header, &dictionary.fileTranslations(), layout);
    // Ends the progress line before the messages, which go to the same stream.
    progress.clear();
    for (const PackSaveResult::Failure& failure : result.failures)
        reportFailure(context.err, failure.path, failure.error.what());
    if (result.quotedAnyway > 0)
        context.err << result.quotedAnyway << (result.quotedAnyway == 1 ? " value was" : " values were")
                    << " written in quotes all the same: without them Joomla would read the value otherwise\n";
    printSummary(context, pack, dictionary.index(), folder, result);
    // Files that could not be read and copies that could not be written both give 1; values quoted
    // despite --unquoted do not.
    return failures > 0 || !result.failures.empty() ? 1 : 0;
}

} // namespace

Command translateCommand() {
    return {"translate", options, "write the translated copy of every file", runTranslate};
}

} // namespace ini::cli
