// An insertion-ordered dictionary that engine assets and the static data file can store.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <tuple>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/StrictJson.h"

namespace plumvale {

/// A dictionary of K to V that iterates in the order entries were first added, stored as two
/// parallel lists. Two stored forms:
/// - the engine-asset form (`ToAssetJson`/`FromAssetJson`, {"keyData": [...], "valueData":
///   [...]}): forgiving, a repeated key takes its last value and the surplus of the longer list
///   is ignored;
/// - the binary form of the static data file (`to_json`/`from_json`, {"Keys": [...],
///   "Values": [...]}): strict, a repeated key or a value list shorter than the key list fails.
/// Both read through the strict JSON reader: a key or value of the wrong JSON type is a
/// DataFormatError naming its place (e.g. "Keys[1]: expected a whole number, got float"). Like
/// any container, inserting or erasing invalidates iterators.
template <typename K, typename V, typename Hash = std::hash<K>, typename KeyEqual = std::equal_to<K>>
class SerializedDictionary {
public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<K, V>;
    using iterator = typename std::vector<value_type>::iterator;
    using const_iterator = typename std::vector<value_type>::const_iterator;

    SerializedDictionary() = default;
    SerializedDictionary(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries) insert_or_assign(entry.first, entry.second);
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }

    bool contains(const K& key) const { return index_.find(key) != index_.end(); }
    std::size_t count(const K& key) const { return contains(key) ? 1 : 0; }

    iterator find(const K& key) {
        auto found = index_.find(key);
        return found == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(found->second);
    }
    const_iterator find(const K& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? entries_.end() : entries_.begin() + static_cast<std::ptrdiff_t>(found->second);
    }

    /// The value of `key`; throws std::out_of_range when it is absent.
    V& at(const K& key) {
        auto found = find(key);
        if (found == end()) throw std::out_of_range("SerializedDictionary: key not present");
        return found->second;
    }
    const V& at(const K& key) const {
        auto found = find(key);
        if (found == end()) throw std::out_of_range("SerializedDictionary: key not present");
        return found->second;
    }

    /// The value of `key`, adding a default one at the end when it is absent.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    /// Copies the value of `key` into `value`; false, leaving `value` alone, when absent.
    bool TryGetValue(const K& key, V& value) const {
        auto found = find(key);
        if (found == end()) return false;
        value = found->second;
        return true;
    }

    /// Adds `key` with `args` when absent; an existing entry stays as it is.
    template <typename... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        auto found = find(key);
        if (found != end()) return {found, false};
        index_.emplace(key, entries_.size());
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        return {entries_.end() - 1, true};
    }

    /// Sets `key` to `value`; an existing entry keeps its place in the order.
    std::pair<iterator, bool> insert_or_assign(const K& key, V value) {
        auto [it, added] = try_emplace(key);
        it->second = std::move(value);
        return {it, added};
    }

    /// Adds a new entry; throws std::invalid_argument when `key` is already present.
    void Add(const K& key, V value) {
        if (!try_emplace(key, std::move(value)).second) {
            throw std::invalid_argument("SerializedDictionary: an entry with the same key already exists");
        }
    }

    /// Removes `key`; the other entries keep their order. Gives the number removed.
    std::size_t erase(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return 0;
        std::size_t at = found->second;
        index_.erase(found);
        entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(at));
        for (auto& [k, position] : index_) {
            if (position > at) --position;
        }
        return 1;
    }

    void clear() {
        entries_.clear();
        index_.clear();
    }

    /// Engine save callback: mirrors the entries, in order, into the two storage lists.
    void OnBeforeSerialize() {
        keyData.clear();
        valueData.clear();
        for (const auto& [key, value] : entries_) {
            keyData.push_back(key);
            valueData.push_back(value);
        }
    }

    /// Engine load callback: rebuilds the entries from the storage lists. A key that repeats
    /// takes the value of its last occurrence; the surplus of the longer list is ignored.
    void OnAfterDeserialize() {
        clear();
        for (std::size_t i = 0; i < keyData.size() && i < valueData.size(); ++i) {
            insert_or_assign(keyData[i], valueData[i]);
        }
    }

    /// The engine-asset form, {"keyData": [...], "valueData": [...]}, of the current entries
    /// (what an engine save writes after its before-save callback).
    nlohmann::json ToAssetJson() const {
        nlohmann::json j = nlohmann::json::object();
        j["keyData"] = nlohmann::json::array();
        j["valueData"] = nlohmann::json::array();
        for (const auto& [key, value] : entries_) {
            j["keyData"].push_back(key);
            j["valueData"].push_back(value);
        }
        return j;
    }

    /// Reads the engine-asset form, then runs the load callback. Throws a DataFormatError for a
    /// missing list or an element of the wrong type; the dictionary is left unchanged then.
    void FromAssetJson(const nlohmann::json& j) {
        std::vector<K> keys;
        std::vector<V> values;
        strict_json::ReadField(j, "keyData", keys);
        strict_json::ReadField(j, "valueData", values);
        keyData = std::move(keys);
        valueData = std::move(values);
        OnAfterDeserialize();
    }

    /// Mirror lists as of the last engine callback.
    const std::vector<K>& KeyData() const { return keyData; }
    const std::vector<V>& ValueData() const { return valueData; }

    /// Equal when both hold the same entries in the same order.
    friend bool operator==(const SerializedDictionary& a, const SerializedDictionary& b) {
        return a.entries_ == b.entries_;
    }

    /// Binary save: "Keys" and "Values" of the current entries, in order.
    friend void to_json(nlohmann::json& j, const SerializedDictionary& dictionary) {
        j = nlohmann::json::object();
        j["Keys"] = nlohmann::json::array();
        j["Values"] = nlohmann::json::array();
        for (const auto& [key, value] : dictionary.entries_) {
            j["Keys"].push_back(key);
            j["Values"].push_back(value);
        }
    }

    /// Binary load: adds (Keys[i], Values[i]) for every key. A repeated key or a value list
    /// shorter than the key list throws a DataFormatError; so does an element of the wrong
    /// type. The mirror lists stay empty.
    friend void from_json(const nlohmann::json& j, SerializedDictionary& dictionary) {
        std::vector<K> keys;
        std::vector<V> values;
        strict_json::ReadField(j, "Keys", keys);
        strict_json::ReadField(j, "Values", values);
        if (values.size() < keys.size()) {
            throw DataFormatError(
                401, "Values", std::to_string(values.size()) + " values for " + std::to_string(keys.size()) + " keys");
        }
        SerializedDictionary loaded;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            if (!loaded.try_emplace(keys[i], std::move(values[i])).second) {
                throw DataFormatError(501, "Keys[" + std::to_string(i) + "]",
                                      "repeats the key " + nlohmann::json(keys[i]).dump());
            }
        }
        dictionary = std::move(loaded);
    }

private:
    std::vector<value_type> entries_;
    std::unordered_map<K, std::size_t, Hash, KeyEqual> index_;
    std::vector<K> keyData;
    std::vector<V> valueData;
};

}  // namespace plumvale
