// A whole pack: the real English files of Joomla (INI_BENCH_FOLDER), or ten
// copies of them, opened against a dictionary of 12,000 entries (list, read,
// count with one key index), and the translated copy of every file saved
// into a folder in one batch (wall time: most of a save waits for the disk).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "bench_data.h"
#include "dictionary/key_index.h"
#include "dictionary/source_record.h"
#include "entry/entry_rules.h"
#include "pack/language_pack.h"
#include "pack/pack_output.h"
#include "symbols/symbol_table.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t dictionarySize = 12000;

std::string packToRead() {
    const char* chosen = std::getenv("INI_BENCH_FOLDER");
    return chosen && *chosen ? chosen : INI_BENCH_DEFAULT_FOLDER;
}

// copies copies of the pack side by side (copy0/, copy1/, ...), and a
// dictionary that knows every other key of the first, filled up with
// generated lines.
struct PackCopies {
    TempDir root;
    ini::EntryList dictionary;

    PackCopies(const fs::path& source, std::size_t copies) {
        for (std::size_t copy = 0; copy < copies; ++copy)
            fs::copy(source, root.file("copy" + std::to_string(copy)), fs::copy_options::recursive);
        std::vector<std::string> lines;
        const ini::LanguagePack first = ini::LanguagePack::read(ini::listPack(root.file("copy0"), true), symbols);
        bool take = false;
        for (const ini::PackMember& member : first.members())
            for (const std::string_view entry : member.entries)
                if ((take = !take) && lines.size() < dictionarySize)
                    lines.emplace_back(entry);
        for (std::string& line : bench::dictionaryLines(dictionarySize - lines.size(), 11))
            lines.push_back(std::move(line));
        dictionary.assign(std::move(lines));
        dictionary.setSorted();
    }

    ini::SymbolTable symbols;
};

void PackOpen(benchmark::State& run) {
    const fs::path source = packToRead();
    if (!fs::is_directory(source)) {
        run.SkipWithError(("no folder " + source.string() + " (set INI_BENCH_FOLDER)").c_str());
        return;
    }
    const PackCopies copies(source, static_cast<std::size_t>(run.range(0)));
    std::size_t files = 0;
    std::size_t known = 0;
    for (auto _ : run) {
        const ini::LanguagePack pack = ini::LanguagePack::read(ini::listPack(copies.root.path(), true), copies.symbols);
        const auto counts = ini::countPack(pack, ini::KeyIndex::over(copies.dictionary), ini::SourceRecord());
        files = pack.size();
        known = 0;
        for (const ini::PackCounts& count : counts)
            known += count.known;
        benchmark::DoNotOptimize(known);
    }
    run.counters["files"] = static_cast<double>(files);
    run.counters["known"] = static_cast<double>(known);
}
BENCHMARK(PackOpen)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

void PackSaveIntoFolder(benchmark::State& run) {
    const fs::path source = packToRead();
    if (!fs::is_directory(source)) {
        run.SkipWithError(("no folder " + source.string() + " (set INI_BENCH_FOLDER)").c_str());
        return;
    }
    const PackCopies copies(source, 1);
    const ini::LanguagePack pack = ini::LanguagePack::read(ini::listPack(copies.root.path(), true), copies.symbols);
    const ini::DictionaryView dictionary(copies.dictionary);
    // Into a new folder each time (0), or over the files of the save before (1).
    const bool over = run.range(0) == 1;
    const TempDir out;
    std::size_t saves = 0;
    for (auto _ : run) {
        const std::string folder = out.file(over ? "pl-PL" : "pl-PL-" + std::to_string(saves++));
        const auto result = ini::savePack(pack, dictionary, folder, true, "31.12.2026 10:00:00");
        benchmark::DoNotOptimize(result.saved.size());
    }
    run.counters["files"] = static_cast<double>(pack.size());
}
BENCHMARK(PackSaveIntoFolder)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
