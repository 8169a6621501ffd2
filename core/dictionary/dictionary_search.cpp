/*
 * A plain scan of whole lines, so a hit may lie in the key, the value or across the equals sign.
 */
#include "dictionary/dictionary_search.h"

#include "entry/entry_rules.h"

namespace ini {

std::vector<std::size_t> searchDictionary(const EntryList& dictionary, std::string_view text) {
    std::vector<std::size_t> hits;
    if (pusty(text))
        return hits;
    for (std::size_t pos = 0; pos < dictionary.size(); ++pos) {
        if (dictionary[pos].find(text) != std::string::npos)
            hits.push_back(pos);
    }
    return hits;
}

} // namespace ini
