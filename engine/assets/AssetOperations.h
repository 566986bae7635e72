// The asynchronous operations of engine::Assets: loads, location lookups, label downloads and
// scene loads. Each completes on a later frame than the one that started it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetHandle.h"
#include "engine/assets/ResourceLocation.h"
#include "engine/assets/SceneInstance.h"
#include "engine/core/AsyncOperation.h"

namespace engine {

enum class AsyncOperationStatus {
    /// Not done yet.
    None,
    Succeeded,
    Failed,
};

/// Base of the asset operations: awaitable (co_await in routines and tasks), pollable
/// (IsDone, Progress) and with completion callbacks (AddCompletedCallback).
class AssetOperation : public AsyncOperation {
public:
    AsyncOperationStatus Status() const { return status_; }
    bool Succeeded() const { return status_ == AsyncOperationStatus::Succeeded; }
    /// Why it failed; empty otherwise.
    const std::string& Error() const { return error_; }

protected:
    AssetOperation() = default;
    /// Sets the outcome and completes (callbacks run now).
    void Finish(AsyncOperationStatus status, std::string error = {}) {
        status_ = status;
        error_ = std::move(error);
        Complete();
    }
    void ReportProgress(float progress) { SetProgress(progress); }

private:
    friend struct AssetOperationAccess;
    AsyncOperationStatus status_ = AsyncOperationStatus::None;
    std::string error_;
};

/// A load of one address. On success `Handle()` holds the asset and counts as one live handle of
/// the address: whoever takes the result releases it (engine::Assets::Release).
class AssetLoadOperation final : public AssetOperation {
public:
    const std::string& Address() const { return address_; }
    const AssetHandle& Handle() const { return handle_; }
    AssetHandle& Handle() { return handle_; }
    /// The asset as a T; none before success or for another type.
    template <class T>
    std::shared_ptr<T> Result() const {
        return handle_.Get<T>();
    }

private:
    friend struct AssetOperationAccess;
    std::string address_;
    std::type_index wanted_{typeid(void)};  // void: any type
    AssetHandle handle_;
};

/// The locations of one address: one, or none for an address the catalogue does not list
/// (which still succeeds).
class LocationsOperation final : public AssetOperation {
public:
    const std::vector<ResourceLocation>& Locations() const { return locations_; }

private:
    friend struct AssetOperationAccess;
    std::string address_;
    std::vector<ResourceLocation> locations_;
};

/// The download of one label's remote files. Progress is downloaded bytes over the bytes to
/// download, never decreasing, 1 once done. Fails when any file did not arrive whole; the files
/// that did arrive stay in the cache.
class DownloadOperation final : public AssetOperation {
public:
    const std::string& Label() const { return label_; }
    /// Bytes to download when it started (the sizes of the files not yet in the cache).
    std::int64_t TotalBytes() const { return totalBytes_; }
    /// The addresses whose files did not arrive.
    const std::vector<std::string>& FailedAddresses() const { return failed_; }

private:
    friend struct AssetOperationAccess;
    std::string label_;
    std::int64_t totalBytes_ = 0;
    std::vector<std::string> failed_;
};

/// A scene load. On success the scene is loaded and active, and `Instance()` holds it.
class SceneInstanceOperation final : public AssetOperation {
public:
    const std::string& Address() const { return address_; }
    const SceneInstance& Instance() const { return instance_; }
    SceneInstance& Instance() { return instance_; }

private:
    friend struct AssetOperationAccess;
    std::string address_;
    SceneInstance instance_;
};

}  // namespace engine
