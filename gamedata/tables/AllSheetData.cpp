// Decoding of the static data file into the 24 tables.
#include "gamedata/tables/AllSheetData.h"

#include <exception>
#include <utility>

#include "assets/AddressablesManager.h"
#include "core/EnDeCrypt.h"
#include "core/PrintLog.h"
#include "engine/assets/TextAsset.h"
#include "engine/core/Application.h"
#include "gamedata/tables/SDDataFormat.h"
#include "gamedata/tables/StaticDataFatalBox.h"

namespace plumvale {

namespace {

// Turns the packed static data file into typed tables, entry by entry. Both constructors end in
// Decode, one with the bytes of the loaded asset, the other with bytes given by the caller. Decode
// creates the table for each position, verifies and unscrambles the entry, undoes its Base64 and
// fills the rows. The first exception caught stops the work and goes to Fail, which records it and
// queues the dialog, so callers learn of it through Failed rather than a throw.
template <std::size_t... I>
std::unique_ptr<SheetData> MakeTableAt(std::size_t index, std::index_sequence<I...>) {
    std::unique_ptr<SheetData> table;
    ((index == I ? (table = std::make_unique<AllSheetData::TableAt<I>>(), 0) : 0), ...);
    return table;
}

}  // namespace

AllSheetData::AllSheetData() { DecryptData(); }

AllSheetData::AllSheetData(FromBytesTag, std::string_view bytes) { Decode(bytes); }

std::unique_ptr<AllSheetData> AllSheetData::FromBytes(std::string_view bytes) {
    return std::unique_ptr<AllSheetData>(new AllSheetData(FromBytesTag{}, bytes));
}

const std::string& AllSheetData::key() { return StaticDataSettings::Key(); }

std::unique_ptr<SheetData> AllSheetData::MakeTable(std::size_t index) {
    return MakeTableAt(index, std::make_index_sequence<kTableCount>{});
}

void AllSheetData::DecryptData() {
    if (decoded_) return;
    // Set before the load, so a failed load is not tried again by a later call.
    decoded_ = true;
    std::shared_ptr<engine::TextAsset> asset;
    try {
        asset = AddressablesManager::Instance()->LoadAsset<engine::TextAsset>(kAddress);
    } catch (const std::exception& error) {
        Fail(-1, error.what());
        return;
    }
    if (asset == nullptr) {
        Fail(-1, std::string("the asset ") + kAddress + " did not load");
        return;
    }
    Decode(asset->Bytes());
}

nlohmann::json AllSheetData::StringToData(std::string_view text) {
    std::string bytes = DataEncoding::Base64Decode(text);
    return SDDataFormat::ReadRowRecord(bytes, StaticDataSettings::Limits());
}

void AllSheetData::Decode(std::string_view bytes) {
    // FromBytes arrives here without DecryptData; the flag keeps a later DecryptData from loading
    // the asset over these tables.
    decoded_ = true;
    const StaticDataLimits& limits = StaticDataSettings::Limits();
    SDDataFormat::Outer outer;
    try {
        outer = SDDataFormat::ReadOuter(bytes, limits);
    } catch (const std::exception& error) {
        Fail(-1, error.what());
        return;
    }
    for (std::size_t i = 0; i < kTableCount; ++i) {
        // Created outside the try, so a failing entry still leaves an empty table.
        tables_[i] = MakeTable(i);
        try {
            // In a file of 20 entries, tables 0 to 19 are filled and the failure is reported at
            // entry 20.
            if (i >= outer.entries.size())
                throw std::invalid_argument("the file has only " + std::to_string(outer.entries.size()) + " entries");
            SDDataFormat::VerifyEntry(outer, i);
            const std::string text =
                EnDeCrypt::XORConverter(std::string_view(outer.entries[i]), std::string_view(key()));
            const std::string rowBytes = DataEncoding::Base64Decode(text);
            auto record = SDDataFormat::OpenRowRecord(rowBytes, limits);
            // Position alone picks the table, so the record's own type name is compared before its
            // rows are read into it.
            SDDataFormat::CheckRowTypeName(record.type, tables_[i]->RowTypeName());
            tables_[i]->SetCollectionFromCbor(record.rows);
        } catch (const std::exception& error) {
            Fail(static_cast<int>(i), error.what());
            return;
        }
    }
}

void AllSheetData::Fail(int entry, std::string why) {
    failed_ = true;
    failedEntry_ = entry;
    failureText_ = std::move(why);
    // A negative entry has no field name; cast to size_t it would index far past kFieldNames.
    if (entry < 0) {
        PrintLog::LogError("[AllSheetData] " + std::string(kAddress) + " cannot be read: " + failureText_);
    } else {
        PrintLog::LogError("[AllSheetData] entry " + std::to_string(entry) + " (" +
                           std::string(kFieldNames[static_cast<std::size_t>(entry)]) +
                           ") cannot be read: " + failureText_);
    }
    StaticDataFatalBox::AddDataErrorMessage(&AllSheetData::ApplicationQuit);
}

void AllSheetData::ApplicationQuit(bool /*result*/) { engine::Application::Quit(); }

}  // namespace plumvale
