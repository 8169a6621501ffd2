// Every language file of a real folder (INI_BENCH_FOLDER, by default the
// English core files of Joomla) opened against a dictionary and written out
// with "save as:". The files are copied first: the translated copies are
// written beside them.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <random>

#include "entry/entry_rules.h"
#include "io/file_system.h"
#include "io/list_file.h"
#include "io/text_lines.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

// An unset variable and one set to an empty string both lead to the default folder fixed at build
// time.
std::string folderToRead() {
    const char* chosen = std::getenv("INI_BENCH_FOLDER");
    return chosen && *chosen ? chosen : INI_BENCH_DEFAULT_FOLDER;
}

// Copies of the folder's .ini files, and a dictionary that knows every other key of them.
struct RealFolder {
    TempDir copy;
    std::vector<std::string> files;
    std::size_t entries = 0;

    // Each file keeps its path below source, so a/x.ini and b/x.ini become files/a/x.ini and
    // files/b/x.ini and do not collide. The dictionary goes one level higher, into the folder the
    // session is started on.
    explicit RealFolder(const fs::path& source) {
        const fs::path sources = fs::path(copy.path()) / "files";
        std::vector<std::string> dictionary;
        std::mt19937 rng(7);
        for (const auto& item : fs::recursive_directory_iterator(source)) {
            if (!item.is_regular_file() || item.path().extension() != ".ini")
                continue;
            const fs::path target = sources / fs::relative(item.path(), source);
            // copy_file does not create missing folders, so the parent has to exist first.
            fs::create_directories(target.parent_path());
            fs::copy_file(item.path(), target);
            files.push_back(target.string());
            for (const auto& line : ini::splitTextLines(ini::readFileBytes(target.string()))) {
                // A line that yields an empty key is neither counted as an entry nor drawn for the
                // dictionary.
                const std::string key = ini::lewyprawy('l', ini::weryfikuj(line));
                if (key.empty())
                    continue;
                ++entries;
                // One draw per key, so about half of them are known, not strictly alternate ones.
                // A key that occurs in several files is drawn each time and can be added more than
                // once.
                if (rng() % 2 == 0)
                    dictionary.push_back(key + "=przet\xb3umaczone " + key);
            }
        }
        // Directory iteration has no specified order; sorting makes the session open the files in
        // the same order on every run.
        std::sort(files.begin(), files.end());
        ini::saveListFile(copy.file("database.ini"), dictionary);
    }
};

void RealFolderOpenAndSaveAs(benchmark::State& run) {
    const fs::path source = folderToRead();
    // This has to come before RealFolder is built, because its directory iterator throws when the
    // folder does not exist.
    if (!fs::is_directory(source)) {
        run.SkipWithError(("no folder " + source.string() + " (set INI_BENCH_FOLDER)").c_str());
        return;
    }
    const RealFolder folder(source);
    ScriptedDialogs dialogs;
    ini::AppState state(folder.copy.path(), dialogs);
    state.loadDictionary();
    double openMs = 0;
    double saveAsMs = 0;
    for (auto _ : run) {
        // One iteration handles the whole list. The list was fixed before the first save, so
        // translated copies written beside the files are not opened in later iterations.
        for (const auto& file : folder.files) {
            const auto start = std::chrono::steady_clock::now();
            state.openFile(file);
            const auto opened = std::chrono::steady_clock::now();
            state.saveTranslation();
            const auto saved = std::chrono::steady_clock::now();
            openMs += std::chrono::duration<double, std::milli>(opened - start).count();
            saveAsMs += std::chrono::duration<double, std::milli>(saved - opened).count();
        }
    }
    // The sums run over all iterations, so 3 iterations of 200 files are divided by 600 to give
    // the mean per file.
    const double commands = static_cast<double>(run.iterations() * folder.files.size());
    run.counters["files"] = static_cast<double>(folder.files.size());
    run.counters["entries"] = static_cast<double>(folder.entries);
    run.counters["open_ms_per_file"] = openMs / commands;
    run.counters["save_as_ms_per_file"] = saveAsMs / commands;
}
BENCHMARK(RealFolderOpenAndSaveAs)->Unit(benchmark::kMillisecond);

} // namespace
