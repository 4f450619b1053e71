#pragma once
// MultiKeyDictionary: a dictionary of dictionaries, reached by two keys. Reading the inner
// dictionary of a missing first key creates it empty, as the standard map's indexer does. In the
// global namespace, as the library has always had it.
#include <unordered_map>

template <class K1, class K2, class V>
class MultiKeyDictionary : public std::unordered_map<K1, std::unordered_map<K2, V>> {
public:
    bool ContainsKey(const K1& key1, const K2& key2) const {
        const auto outer = this->find(key1);
        return outer != this->end() && outer->second.find(key2) != outer->second.end();
    }
};
