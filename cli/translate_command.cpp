#include <array>
#include <ctime>
#include <optional>
#include <ostream>

#include "command.h"
#include "diagnostics.h"
#include "langfile/translated_file.h"
#include "pack/pack_output.h"
#include "pack_run.h"

namespace ini::cli {

namespace {

constexpr std::array options = {
    dictionaryOption,
    OptionSpec{"--out", "DIR", "write DIR/NAME instead of translated__NAME beside each source"},
    OptionSpec{"--unquoted", "", "write the values without quotes"},
    recursiveOption,
};

std::string now() {
    const std::time_t time = std::time(nullptr);
    std::tm local{};
    localtime_r(&time, &local);
    return formatHeaderDate(local, ":");
}

int runTranslate(CommandContext& context, const Arguments& arguments) {
    const std::unique_ptr<PackRun> run = startPackRun(context, arguments);
    if (!run)
        return 1;
    auto& [dictionary, symbols, pack, failures] = *run;
    std::optional<std::string> folder;
    if (arguments.values.contains("--out"))
        folder = arguments.value("--out");
    const PackSaveResult result = savePack(pack, dictionary.view(), folder, !arguments.has("--unquoted"), now());
    for (const PackSaveResult::Failure& failure : result.failures)
        reportFailure(context.err, failure.path, failure.error.what());
    return failures > 0 || !result.failures.empty() ? 1 : 0;
}

} // namespace

Command translateCommand() {
    return {"translate", options, "write the translated copy of every file", runTranslate};
}

} // namespace ini::cli
