// The commands on dictionaries of one English translated into a language of
// Windows-1250 (Czech) and into two outside it (Russian, Greek), each stored
// in either format: Script/<command>/<language>/<format>/<entries>.
#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "bench_data.h"
#include "command_line.h"
#include "dictionary/dictionary_file.h"
#include "encoding/list_text.h"
#include "scripted_dialogs.h"
#include "state/app_state.h"
#include "temp_dir.h"

namespace {

// The views point at string literals, which live as long as the program, so nothing here owns
// text.
struct Language {
    std::string_view name;
    std::vector<std::string_view> words;
};

// The position in this array identifies a language in the workspace key and in the registration
// loop, which leaves out index 2 at the largest size. Reordering the entries changes which
// language is skipped.
const std::array<Language, 3> languages = {{
    {"Czech",
     {"příliš",   "žluťoučký", "kůň",    "úpěl",    "ďábelské", "ódy",      "uložit", "zavřít",  "článek",  "kategorie",
      "uživatel", "nastavení", "smazat", "výchozí", "popis",    "název",    "obsah",  "cesta",   "obrázek", "modul",
      "jazyk",    "datum",     "změnit", "heslo",   "chyba",    "důležité", "pro",    "všechny", "vyberte", "položku"}},
    {"Russian", {"сохранить", "закрыть", "статья", "категория", "пользователь", "настройки", "удалить",  "описание",
                 "заголовок", "путь",    "модуль", "плагин",    "язык",         "дата",      "изменить", "пароль",
                 "ошибка",    "важно",   "для",    "всех",      "выберите",     "элемент",   "списка",   "меню",
                 "часто",     "позже",   "можете", "будет",     "поле",         "содержимое"}},
    {"Greek", {"αποθήκευση", "κλείσιμο", "άρθρο",     "κατηγορία", "χρήστης",  "ρυθμίσεις", "διαγραφή",   "προεπιλογή",
               "περιγραφή",  "τίτλος",   "διαδρομή",  "εικόνα",    "πρόσθετο", "γλώσσα",    "ημερομηνία", "αλλαγή",
               "κωδικός",    "σφάλμα",   "σημαντικό", "για",       "όλους",    "επιλέξτε",  "στοιχείο",   "λίστας",
               "μενού",      "συχνά",    "αργότερα",  "μπορείτε",  "θα",       "πεδίο"}},
}};

constexpr std::array formats = {ini::DictionaryFormat::Windows1250, ini::DictionaryFormat::Utf8};

// About 40 characters, whatever their bytes.
std::string translation(const Language& language, std::mt19937& rng) {
    // The distribution includes both ends, hence the last valid index as its upper bound.
    std::uniform_int_distribution<std::size_t> pick(0, language.words.size() - 1);
    std::string value(language.words[pick(rng)]);
    std::size_t characters = 0;
    // The whole value is counted again after each added word, skipping UTF-8 continuation bytes
    // (10xxxxxx): "kůň" has 5 bytes but counts as 3. The loop ends with the first word that brings
    // the count to 40 or more, so a value is never cut inside a word.
    while (characters < 40) {
        const std::string_view word = language.words[pick(rng)];
        value.append(" ").append(word);
        characters = 0;
        for (const char c : value)
            characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    }
    return value;
}

// The generated English file and dictionary of the window's benchmarks, the
// dictionary's values and a translated file of the English put into language.
struct Workspace {
    TempDir folder;
    // This is the path of the English file in the shared bench workspace, not a copy in folder.
    std::string languageFile;
    std::string translatedFile; // the English file's keys in language, for learn
    // The commands work on database; this file stays unchanged so that restore() can copy it back.
    std::string pristineDatabase;
    std::string database;
    std::string outFolder;
};

// Builds the files on the first request for a language, format and size, and returns the same
// workspace afterwards. Entries are never erased, so the reference stays valid until the program
// ends, but whatever a command changes on disk is also seen by the next benchmark with the same
// three values.
const Workspace& workspace(std::size_t languageIndex, ini::DictionaryFormat format, std::size_t size) {
    static std::map<std::tuple<std::size_t, ini::DictionaryFormat, std::size_t>, std::unique_ptr<Workspace>> made;
    auto& slot = made[{languageIndex, format, size}];
    if (slot)
        return *slot;
    slot = std::make_unique<Workspace>();
    Workspace& space = *slot;
    const bench::Workspace& polish = bench::workspace(size);
    space.languageFile = polish.languageFile;
    space.database = space.folder.file("database.ini");
    space.pristineDatabase = space.folder.file("database.generated");
    space.outFolder = space.folder.file("out");
    std::filesystem::create_directory(space.outFolder);

    // The same keys as the Polish dictionary, each with a value in language.
    const Language& language = languages[languageIndex];
    // The seed depends on the size alone (1,000 entries give 2250), so both formats of a language
    // store the same values and differ only in how they are written.
    std::mt19937 rng(1250u + static_cast<unsigned>(size));
    std::vector<std::string> lines = ini::loadDictionaryFile(polish.pristineDatabase).copied();
    // The key is kept up to and including its '=', and only the value is replaced. Each line must
    // contain '=': without one, npos + 1 wraps to 0 and the key would be lost.
    for (std::string& line : lines)
        line = ini::utf8ToListText(line.substr(0, line.find('=') + 1) + translation(language, rng));
    ini::saveDictionaryFile(space.pristineDatabase, lines, format);
    std::filesystem::copy_file(space.pristineDatabase, space.database);

    space.translatedFile = space.folder.file("xx-XX.com_bench.ini");
    std::ifstream english(space.languageFile, std::ios::binary);
    std::ofstream translated(space.translatedFile, std::ios::binary);
    // Comments and lines without '=' are dropped. A '\r' left by the binary read does no harm,
    // since only the text before '=' is used. The generator carries on from the dictionary's
    // values, so these translations are drawn anew.
    for (std::string line; std::getline(english, line);) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && !line.starts_with(';'))
            translated << line.substr(0, equals) << "=\"" << translation(language, rng) << "\"\n";
    }
    return space;
}

// Also removes the record of sources, so that nothing learned earlier remains; remove() does not
// fail when that file is absent.
void restore(const Workspace& space) {
    std::filesystem::copy_file(space.pristineDatabase, space.database,
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(space.folder.file("database.sources.ini"));
}

// Runs the command inside this process, with a program path in the workspace folder put first as
// argv would have it. Its output goes to local streams, which keeps it out of the benchmark's
// report.
int runCommand(const Workspace& space, std::vector<std::string> arguments) {
    arguments.insert(arguments.begin(), space.folder.file("ini-translator"));
    std::ostringstream out;
    std::ostringstream err;
    return ini::cli::runCommandLine(arguments, out, err);
}

using Command = void (*)(benchmark::State&, const Workspace&);

// Nothing is paused here, so the time includes creating and destroying the session as well as
// loading.
void load(benchmark::State& run, const Workspace& space) {
    for (auto _ : run) {
        ScriptedDialogs dialogs;
        ini::AppState state(space.folder.path(), dialogs);
        state.loadDictionary();
        benchmark::DoNotOptimize(state.listBox3().size());
    }
}

// The dictionary is loaded once, outside the loop, and not changed between saves, so each
// iteration writes the same content.
void save(benchmark::State& run, const Workspace& space) {
    ScriptedDialogs dialogs;
    ini::AppState state(space.folder.path(), dialogs);
    state.loadDictionary();
    for (auto _ : run)
        state.saveDictionary();
}

// Every iteration opens the file in a new session that has only loaded its dictionary, so no file
// opened before affects the time.
void open(benchmark::State& run, const Workspace& space) {
    for (auto _ : run) {
        run.PauseTiming();
        auto dialogs = std::make_unique<ScriptedDialogs>();
        auto state = std::make_unique<ini::AppState>(space.folder.path(), *dialogs);
        state->loadDictionary();
        run.ResumeTiming();
        state->openFile(space.languageFile);
        benchmark::DoNotOptimize(state->listBox2().size());
        run.PauseTiming();
        // Freed while the clock is stopped, and before the dialogs it was given go out of scope.
        state.reset();
        run.ResumeTiming();
    }
}

// Loading and opening happen once before the loop; only the save is timed.
void saveAs(benchmark::State& run, const Workspace& space) {
    ScriptedDialogs dialogs;
    ini::AppState state(space.folder.path(), dialogs);
    state.loadDictionary();
    state.openFile(space.languageFile);
    for (auto _ : run)
        state.saveTranslation();
}

void unknown(benchmark::State& run, const Workspace& space) {
    for (auto _ : run)
        benchmark::DoNotOptimize(runCommand(space, {"unknown", space.languageFile}));
}

void translate(benchmark::State& run, const Workspace& space) {
    for (auto _ : run)
        benchmark::DoNotOptimize(runCommand(space, {"translate", "--out", space.outFolder, space.languageFile}));
}

void learn(benchmark::State& run, const Workspace& space) {
    for (auto _ : run) {
        run.PauseTiming();
        // Learning changes the dictionary on disk. Without this, a second iteration would start
        // from the words the first had already added.
        restore(space);
        run.ResumeTiming();
        benchmark::DoNotOptimize(runCommand(space, {"learn", space.translatedFile}));
    }
    // The workspace is shared with the other commands of the same language, format and size, so
    // the last iteration's changes must not stay behind.
    restore(space);
}

// The initialiser runs for its side effect: it registers the benchmarks before main() reads the
// command line, so filters apply to them. It must stay below languages, since objects in one
// source file are initialised in order of definition. Per command, Czech and Russian give 2
// formats times 4 sizes each and Greek 2 times 3, so 22, or 154 for the seven commands.
const bool registered = [] {
    const std::pair<const char*, Command> commands[] = {
        {"load", load},       {"save", save},           {"open", open},   {"saveAs", saveAs},
        {"unknown", unknown}, {"translate", translate}, {"learn", learn},
    };
    for (const auto& [commandName, command] : commands)
        for (std::size_t language = 0; language < languages.size(); ++language)
            for (const ini::DictionaryFormat format : formats)
                for (const std::size_t size : {1'000u, 10'000u, 100'000u, 1'000'000u}) {
                    // A million entries only of Cyrillic text and the Polish-like Czech beside it.
                    if (size == 1'000'000u && language == 2)
                        continue;
                    const std::string name = std::string("Script/") + commandName + "/" +
                                             std::string(languages[language].name) + "/" +
                                             std::string(ini::formatName(format)) + "/" + std::to_string(size);
                    // Captures by copy, because the lambda runs long after the loop variables are
                    // gone. The workspace is made only when the benchmark runs, so filtered-out
                    // ones generate no files.
                    benchmark::RegisterBenchmark(name.c_str(), [=](benchmark::State& run) {
                        const Workspace& space = workspace(language, format, size);
                        // Reset after the workspace is ready, so that the peak reached while
                        // generating its files is not reported as the command's.
                        bench::resetPeakResident();
                        command(run, space);
                        run.counters["peak_MiB"] = bench::peakResidentMiB();
                    })->Unit(benchmark::kMillisecond);
                }
    return true;
}();

} // namespace
