// Ordered-map view over the entry list that stands for each map field of the wire messages.
//
// Using the messages
//   Link the `protocol` library and include "protocol/Messages.h" (or the generated
//   "protocol/protocol.pb.h" itself; it lives in the build tree). The types are in the package
//   namespace `com::norventas::plumvale`, aliased as `plumvale::pt`. Accessors are the field
//   names in lower case (`goodspack()`, `set_stagetype()`, `mutable_gamemeta()`), field-number
//   constants `k<Field>FieldNumber`, enum values plain names (`pt::TokenExpired`). Parse replies with
//   `ParseMessage<T>` ("protocol/MessageIo.h"), name result codes with `ResultCodeName`
//   ("protocol/ResultCode.h"), log with `LogText` ("protocol/LogText.h").
//
// Maps keep their arrival order
//   protocol.proto declares maps; the C++ types are generated from a wire-identical copy in which
//   each `map<K, V> f = n;` is `repeated FEntry f = n;` with `FEntry { K key = 1; V value = 2; }`
//   (for example `pt::PtGoodsPackage_MaterialsEntry`). The stock runtime's map has no order, and
//   rewards and inventories are shown in the order the server sent them. Read and change a map
//   field through this view, not through the raw list:
//
//     for (const auto& [id, count] : OrderedMap(package.materials())) { ... }   // arrival order
//     OrderedMap(package.mutable_materials()).Set("ore", 3);                    // keeps its place
//     std::optional<int64_t> count = OrderedMap(inventory.materials()).Find("ore");  // or nothing
//     const pt::PtCharacterPreset* preset = OrderedMap(roster.presets()).Find(1);  // or nullptr
//
//   Lookup gives a key's last value; iteration gives each key once, at the place where it first
//   arrived, with its last value. `ParseMessage` already collapses repeated keys that way.
//
// Texts are bytes
//   The derived copy declares every `string` field as `bytes` (the same wire form), so one invalid
//   UTF-8 sequence in, say, a mail title does not fail a whole player-state reply. Accessors are
//   unchanged (`std::string`); pass texts shown to the player through `DisplayText`
//   ("protocol/TextField.h"), and set texts from C strings with `SetText`.
#pragma once

#include <google/protobuf/message_lite.h>
#include <google/protobuf/repeated_ptr_field.h>

#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plumvale {

/// A map view over `Field`, a `RepeatedPtrField<Entry>` (read-only when `Field` is const).
/// The view borrows the field: it must not outlive the message, and an iteration in progress
/// must not see the field change.
template <class Field>
class OrderedMapView {
    using EntryList = std::remove_const_t<Field>;
    using Entry = typename EntryList::value_type;
    static constexpr bool kWritable = !std::is_const_v<Field>;

public:
    using KeyRef = decltype(std::declval<const Entry&>().key());
    using ValueRef = decltype(std::declval<const Entry&>().value());
    using Key = std::remove_cvref_t<KeyRef>;
    using Value = std::remove_cvref_t<ValueRef>;
    /// Keys are looked up by `std::string_view` for text keys, by value otherwise.
    using KeyArg = std::conditional_t<std::is_same_v<Key, std::string>, std::string_view, Key>;
    static constexpr bool kMessageValue = std::is_base_of_v<google::protobuf::MessageLite, Value>;
    /// What `Find` gives: a pointer into the message for message values, a copy for scalars.
    using FindResult = std::conditional_t<kMessageValue, const Value*, std::optional<Value>>;

    /// One key with its current value; the references point into the message.
    struct Item {
        KeyRef key;
        ValueRef value;
    };

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = Item;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Item operator*() const {
            const Entry& entry = entries_->Get(order_[pos_]);
            return Item{entry.key(), entry.value()};
        }
        Iterator& operator++() {
            ++pos_;
            return *this;
        }
        void operator++(int) { ++pos_; }
        bool operator==(std::default_sentinel_t) const { return pos_ == order_.size(); }

    private:
        friend class OrderedMapView;
        Iterator(const EntryList* entries, std::vector<int> order) : entries_(entries), order_(std::move(order)) {}
        const EntryList* entries_ = nullptr;
        std::vector<int> order_;
        std::size_t pos_ = 0;
    };

    explicit OrderedMapView(Field& entries) : entries_(&entries) {}

    /// Number of distinct keys.
    std::size_t Size() const { return Order().size(); }
    bool Empty() const { return entries_->empty(); }
    bool Contains(KeyArg key) const { return LastIndexOf(key) >= 0; }

    /// The key's last value, or nothing (nullptr) when the key is absent. A message value's pointer
    /// is valid until the map changes.
    FindResult Find(KeyArg key) const {
        const int index = LastIndexOf(key);
        if (index < 0) {
            return FindResult{};
        }
        if constexpr (kMessageValue) {
            return &entries_->Get(index).value();
        } else {
            return entries_->Get(index).value();
        }
    }

    /// The key's last value, or `fallback` when the key is absent.
    Value ValueOr(KeyArg key, Value fallback) const requires(!kMessageValue) { return Find(key).value_or(fallback); }

    /// Distinct keys in first-arrival order, each with its last value.
    Iterator begin() const { return Iterator(entries_, Order()); }
    std::default_sentinel_t end() const { return {}; }

    /// Sets the key's value: an existing key keeps its place (its later duplicates go), a new key
    /// goes last.
    void Set(KeyArg key, const Value& value) requires kWritable {
        const int first = FirstIndexOf(key);
        if (first < 0) {
            Entry* entry = entries_->Add();
            entry->set_key(Key(key));
            AssignValue(entry, value);
            return;
        }
        AssignValue(entries_->Mutable(first), value);
        DropLaterDuplicates(first, key);
    }

    /// The key's value for changing in place, added (empty) at the end when the key is absent.
    Value& Mutable(KeyArg key) requires(kWritable&& kMessageValue) {
        int first = FirstIndexOf(key);
        if (first < 0) {
            Entry* entry = entries_->Add();
            entry->set_key(Key(key));
            return *entry->mutable_value();
        }
        const int last = LastIndexOf(key);
        if (last != first) {
            entries_->Mutable(first)->mutable_value()->Swap(entries_->Mutable(last)->mutable_value());
            DropLaterDuplicates(first, key);
        }
        return *entries_->Mutable(first)->mutable_value();
    }

    /// Removes the key and its place; false when it was absent.
    bool Erase(KeyArg key) requires kWritable {
        bool erased = false;
        for (int i = entries_->size() - 1; i >= 0; --i) {
            if (KeyArg(entries_->Get(i).key()) == key) {
                entries_->DeleteSubrange(i, 1);
                erased = true;
            }
        }
        return erased;
    }

    void Clear() requires kWritable { entries_->Clear(); }

    /// Collapses repeated keys: one entry per key at its first place, holding its last value.
    void Normalize() requires kWritable {
        const std::vector<int> order = Order();
        const int distinct = static_cast<int>(order.size());
        if (distinct == entries_->size()) {
            return;
        }
        // order[k] >= k and no earlier swap touches order[k], so one pass of swaps suffices.
        for (int k = 0; k < distinct; ++k) {
            if (order[k] != k) {
                entries_->SwapElements(k, order[k]);
            }
        }
        entries_->DeleteSubrange(distinct, entries_->size() - distinct);
    }

private:
    // Index of each distinct key's last entry, in first-arrival order.
    std::vector<int> Order() const {
        std::vector<int> order;
        order.reserve(entries_->size());
        std::unordered_map<KeyArg, std::size_t> slotOfKey;
        for (int i = 0; i < entries_->size(); ++i) {
            const auto [slot, added] = slotOfKey.emplace(KeyArg(entries_->Get(i).key()), order.size());
            if (added) {
                order.push_back(i);
            } else {
                order[slot->second] = i;
            }
        }
        return order;
    }

    int FirstIndexOf(KeyArg key) const {
        for (int i = 0; i < entries_->size(); ++i) {
            if (KeyArg(entries_->Get(i).key()) == key) {
                return i;
            }
        }
        return -1;
    }

    int LastIndexOf(KeyArg key) const {
        for (int i = entries_->size() - 1; i >= 0; --i) {
            if (KeyArg(entries_->Get(i).key()) == key) {
                return i;
            }
        }
        return -1;
    }

    void DropLaterDuplicates(int first, KeyArg key) {
        for (int i = entries_->size() - 1; i > first; --i) {
            if (KeyArg(entries_->Get(i).key()) == key) {
                entries_->DeleteSubrange(i, 1);
            }
        }
    }

    static void AssignValue(Entry* entry, const Value& value) {
        if constexpr (kMessageValue) {
            *entry->mutable_value() = value;
        } else {
            entry->set_value(value);
        }
    }

    Field* entries_;
};

/// Read-only ordered view of a map field: `OrderedMap(message.materials())`.
template <class Entry>
OrderedMapView<const google::protobuf::RepeatedPtrField<Entry>> OrderedMap(
    const google::protobuf::RepeatedPtrField<Entry>& entries) {
    return OrderedMapView<const google::protobuf::RepeatedPtrField<Entry>>(entries);
}

/// Writable ordered view of a map field: `OrderedMap(message.mutable_materials())`.
template <class Entry>
OrderedMapView<google::protobuf::RepeatedPtrField<Entry>> OrderedMap(
    google::protobuf::RepeatedPtrField<Entry>* entries) {
    return OrderedMapView<google::protobuf::RepeatedPtrField<Entry>>(*entries);
}

}  // namespace plumvale
