// The translation memory: suggestions for every English entry of a whole
// pack (the real Joomla files of INI_BENCH_FOLDER, or generated ones when it
// is absent) against memories of n pairs made from that English, a word
// changed, added or dropped here and there, a quarter of them repeating a
// text; and the heap a memory built from an n-entry dictionary and its record
// of sources takes, against the dictionary's own (lines and key index).
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdlib>
#include <filesystem>
#include <random>

#include "bench_data.h"
#include "dictionary/key_index.h"
#include "dictionary/source_record.h"
#include "entry/entry_rules.h"
#include "memory/memory_sources.h"
#include "memory/text_similarity.h"
#include "memory/translation_memory.h"
#include "pack/language_pack.h"
#include "symbols/symbol_table.h"

namespace fs = std::filesystem;

namespace {

std::string packToRead() {
    const char* chosen = std::getenv("INI_BENCH_FOLDER");
    return chosen && *chosen ? chosen : INI_BENCH_DEFAULT_FOLDER;
}

// The English (UTF-8) of every entry of the pack, or generated texts of
// Joomla-like words when there is no pack.
const std::vector<std::string>& packEnglish() {
    static const std::vector<std::string> english = [] {
        std::vector<std::string> texts;
        const fs::path source = packToRead();
        if (fs::is_directory(source)) {
            const ini::SymbolTable symbols;
            const ini::LanguagePack pack = ini::LanguagePack::read(ini::listPack(source, true), symbols);
            for (const ini::PackMember& member : pack.members())
                for (const std::string_view entry : member.entries)
                    texts.push_back(ini::SourceRecord::recordForm(ini::splitEntry(entry).value));
        }
        if (texts.empty()) {
            const char* words[] = {"Save",  "Close",   "the",    "item",  "Items",  "to",       "Display",
                                   "Feed",  "Image",   "Select", "a",     "User",   "Category", "Article",
                                   "Field", "Options", "Show",   "Hide",  "Module", "Menu",     "of",
                                   "New",   "Edit",    "Delete", "Error", "Title",  "Alias",    "Language"};
            std::mt19937 rng(5);
            for (int i = 0; i < 11786; ++i) {
                std::string text;
                for (int w = 0, n = 1 + static_cast<int>(rng() % 8); w < n; ++w)
                    text += (w ? " " : "") + std::string(words[rng() % std::size(words)]);
                texts.push_back(text);
            }
        }
        return texts;
    }();
    return english;
}

// n English texts made from the pack's: a quarter repeat one before, the
// rest a text of the pack with a word changed, added or dropped.
std::vector<std::string> memoryEnglish(std::size_t n) {
    const std::vector<std::string>& seeds = packEnglish();
    std::vector<std::string> vocabulary;
    for (const std::string& seed : seeds)
        ini::forEachWord(seed, [&](std::string_view word) { vocabulary.emplace_back(word); });
    std::mt19937 rng(24);
    std::vector<std::string> texts;
    texts.reserve(n);
    while (texts.size() < n) {
        if (!texts.empty() && rng() % 4 == 0) {
            texts.push_back(texts[rng() % texts.size()]);
            continue;
        }
        std::vector<std::string> words;
        ini::forEachWord(seeds[rng() % seeds.size()], [&](std::string_view word) { words.emplace_back(word); });
        const std::string other = vocabulary.empty() ? "Word" : vocabulary[rng() % vocabulary.size()];
        const std::size_t at = words.empty() ? 0 : rng() % words.size();
        switch (rng() % 3) {
        case 0:
            if (!words.empty())
                words[at] = other;
            break;
        case 1:
            words.insert(words.begin() + static_cast<long>(at), other);
            break;
        default:
            if (words.size() > 1)
                words.erase(words.begin() + static_cast<long>(at));
        }
        std::string text;
        for (const std::string& word : words)
            text += (text.empty() ? "" : " ") + word;
        texts.push_back(text.empty() ? other : text);
    }
    return texts;
}

// A memory of n pairs over the texts, kept by the memory itself.
ini::TranslationMemory memoryOf(std::size_t n) {
    ini::TranslationMemory memory;
    const std::uint32_t file = memory.addFile("database.ini");
    std::size_t i = 0;
    for (const std::string& english : memoryEnglish(n))
        memory.add(memory.keep(english), memory.keep("KEY_" + std::to_string(i++) + "=T" + english), file);
    memory.build();
    return memory;
}

void MemorySuggestWholePack(benchmark::State& run) {
    const ini::TranslationMemory memory = memoryOf(static_cast<std::size_t>(run.range(0)));
    std::size_t suggestions = 0;
    for (auto _ : run) {
        suggestions = 0;
        for (const std::string& english : packEnglish())
            suggestions += memory.suggest(english).size();
        benchmark::DoNotOptimize(suggestions);
    }
    run.counters["queries"] = static_cast<double>(packEnglish().size());
    run.counters["suggestions"] = static_cast<double>(suggestions);
    run.SetComplexityN(run.range(0));
}
BENCHMARK(MemorySuggestWholePack)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void MemoryExactWholePack(benchmark::State& run) {
    const ini::TranslationMemory memory = memoryOf(static_cast<std::size_t>(run.range(0)));
    std::size_t suggestions = 0;
    for (auto _ : run) {
        suggestions = 0;
        for (const std::string& english : packEnglish())
            suggestions += memory.exact(english).size();
        benchmark::DoNotOptimize(suggestions);
    }
    run.counters["suggestions"] = static_cast<double>(suggestions);
    run.SetComplexityN(run.range(0));
}
BENCHMARK(MemoryExactWholePack)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

std::size_t heapInUse() {
    return mallinfo2().uordblks;
}

// Building the memory of an n-entry dictionary whose every key has its English
// recorded, as unknown --suggest does; its heap against the dictionary's.
void MemoryFromDictionary(benchmark::State& run) {
    const auto n = static_cast<std::size_t>(run.range(0));
    std::vector<std::string> english = memoryEnglish(n);
    const std::size_t before = heapInUse();
    ini::EntryList dictionary(bench::dictionaryLines(n, 7));
    dictionary.setSorted();
    const ini::KeyIndex index = ini::KeyIndex::over(dictionary);
    const std::size_t dictionaryBytes = heapInUse() - before;
    ini::SourceRecord record;
    for (std::size_t i = 0; i < n; ++i)
        record.set(ini::splitEntry(dictionary[i]).key, english[i]);
    english.clear();
    english.shrink_to_fit();
    std::size_t memoryBytes = 0;
    for (auto _ : run) {
        const std::size_t start = heapInUse();
        ini::TranslationMemory memory;
        ini::addDictionary(memory, dictionary, record, "database.ini");
        memory.build();
        memoryBytes = heapInUse() - start;
        benchmark::DoNotOptimize(memory.size());
    }
    run.counters["dictionary_MiB"] = static_cast<double>(dictionaryBytes) / (1 << 20);
    run.counters["memory_MiB"] = static_cast<double>(memoryBytes) / (1 << 20);
    run.counters["memory_share"] = static_cast<double>(memoryBytes) / static_cast<double>(dictionaryBytes);
    run.SetComplexityN(run.range(0));
}
BENCHMARK(MemoryFromDictionary)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

} // namespace
