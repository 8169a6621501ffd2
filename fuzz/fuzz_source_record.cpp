// The record of sources on any bytes: a file of any content reads without
// harm, and whatever English is recorded for whatever key reads back from
// the saved file as recorded.

#include "dictionary/source_record.h"
#include "encoding/list_text.h"
#include "entry/entry_rules.h"
#include "fuzz_check.h"

#include <map>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string_view bytes = bytesOf(data, size);
    const ini::SourceRecord anyFile = ini::SourceRecord::parse(std::string(bytes));
    require(anyFile.size() <= bytes.size(), "no more records than bytes");

    // Each line "key TAB English" records the English of the key.
    ini::SourceRecord record;
    std::map<std::string, std::string> expected;
    for (std::string_view rest = bytes; !rest.empty();) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        // Texts as the program holds them: every backslash before "u{" escaped.
        const std::string key = ini::utf8ToListText(ini::listTextToUtf8(line.substr(0, tab)));
        const std::string english = ini::utf8ToListText(ini::listTextToUtf8(line.substr(tab + 1)));
        // A key as a language file gives one, English as a line holds it.
        if (ini::pusty(key) || key.find_first_of(std::string_view("=\r\0", 3)) != std::string::npos ||
            key.front() == ';' || key.front() == '#' ||
            english.find_first_of(std::string_view("\r\0", 2)) != std::string::npos)
            continue;
        record.set(key, english);
        expected[key] = english;
    }
    const ini::SourceRecord back = ini::SourceRecord::parse(record.text());
    require(back.size() == expected.size(), "every recorded key is saved once");
    for (const auto& [key, english] : expected) {
        require(back.find(key) == ini::SourceRecord::recordForm(english), "a record reads back as recorded");
        require(!back.differs(key, english), "the English recorded is the English now");
    }
    return 0;
}
