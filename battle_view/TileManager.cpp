// The board's cell grid, its run-time layout and the cells' directing.
#include "battle_view/TileManager.h"

#include <any>
#include <string>

#include "battle_view/SceneLookup.h"
#include "core/PrintLog.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Wait.h"

namespace plumvale {

namespace {

// ITileCell is cast across to Component, which works when the concrete cell class derives from
// both. A null cell, or one that is not a component, gives null.
engine::GameObject* ObjectOf(ITileCell* cell) {
    auto* component = dynamic_cast<engine::Component*>(cell);
    return component != nullptr ? &component->GetGameObject() : nullptr;
}

}  // namespace

void TileManager::Awake() {
    RegisterMessage("PlayDirecting", [this](const std::any& argument) {
        // The pointer form of any_cast gives null instead of throwing, so a message whose argument
        // is not exactly an eDirectingType is ignored.
        if (const auto* type = std::any_cast<eDirectingType>(&argument)) PlayDirecting(*type);
    });
    RegisterMessage("ResetDirecting", [this] { ResetDirecting(); });
}

// Fills the grid from the two lists on first use; later changes to the lists have no effect. The
// lists are row by row, so entry kLanes becomes row 1, lane 0. Entries past kRows * kLanes are
// ignored, and a short list leaves its remaining cells empty.
TileManager::Grid& TileManager::tiles() {
    if (!built_) {
        built_ = true;
        const std::vector<engine::Ref<ITileCell>>* lists[kSides] = {&usertilelist, &enemytilelist};
        for (int side = 0; side < kSides; ++side) {
            const auto& list = *lists[side];
            for (std::size_t i = 0; i < list.size() && i < static_cast<std::size_t>(kRows * kLanes); ++i) {
                t[side][i / kLanes][i % kLanes] = list[i];
            }
        }
    }
    return t;
}

// Here pos.x is the row and pos.y the lane. Null means either a position outside the grid or a
// cell that is empty or gone.
ITileCell* TileManager::GetTile(GroupType groupType, TileGridPos pos) {
    const int side = ToIndex(groupType);
    if (side < 0 || side >= kSides || pos.x < 0 || pos.x >= kRows || pos.y < 0 || pos.y >= kLanes) return nullptr;
    return tiles()[side][pos.x][pos.y].Get();
}

// Numbers start at 0, unlike the object names made in SpanwTile, which start at 1. The range is
// checked before the conversion to a position.
ITileCell* TileManager::GetTile(GroupType groupType, int tileNum) {
    if (tileNum < 0 || tileNum >= kRows * kLanes) return nullptr;
    return GetTile(groupType, IndexToPos(tileNum));
}

template <class F>
void TileManager::ForEachCell(F&& visit) {
    for (auto& side : tiles()) {
        for (auto& row : side) {
            for (auto& cell : row) {
                // Empty or destroyed cells are skipped, so visitors get a valid reference.
                if (ITileCell* c = cell.Get()) visit(*c);
            }
        }
    }
}

void TileManager::PlayDirecting(eDirectingType type) {
    switch (type) {
        case eDirectingType::StageInit:
            // Starts a routine that runs over time, whereas the two cases below reach all cells
            // within this call.
            StartRoutine(EntryAnimation());
            break;
        case eDirectingType::RoundStart:
            ForEachCell([](ITileCell& cell) { cell.SetTileHide(); });
            break;
        case eDirectingType::SetNextRound:
            ForEachCell([](ITileCell& cell) { cell.SetTileVisible(); });
            break;
        default:
            break;
    }
}

void TileManager::ResetDirecting() {
    ForEachCell([](ITileCell& cell) {
        if (engine::GameObject* object = ObjectOf(&cell)) object->SetActive(false);
    });
}

engine::Routine TileManager::EntryAnimation() {
    // Front row first; the two mirrored cells of one position together.
    for (int x = 0; x < kRows; ++x) {
        for (int y = 0; y < kLanes; ++y) {
            for (int side = 0; side < kSides; ++side) {
                // The cell is looked up again after each wait, so one destroyed in the meantime is
                // skipped.
                if (ITileCell* cell = tiles()[side][x][y].Get()) cell->PlaySpawn();
            }
            // Waiting outside the side loop makes the mirrored pair start together. The wait also
            // follows empty positions and the last one, so the whole entry takes kRows * kLanes
            // waits of SpawnDelay.
            co_await engine::WaitForSeconds(SpawnDelay);
        }
    }
}

void TileManager::SpanwTile() {
    engine::GameObject* prefab = TilePrefab.Get();
    if (prefab == nullptr || prefab->GetComponent<ITileCell>() == nullptr) {
        PrintLog::LogError("TileManager: no cell template");
        return;
    }
    std::vector<engine::GameObject*> userAnchors;
    std::vector<engine::GameObject*> enemyAnchors;
    // All anchors are collected before the first cell is made, so a missing one ends the method
    // with the grid untouched and no half-built board.
    for (int y = 0; y < tilesize_y; ++y) {
        engine::GameObject* user = engine::Engine::Current().Find("UserSide" + std::to_string(y));
        engine::GameObject* enemy = engine::Engine::Current().Find("EnemySide" + std::to_string(y));
        if (user == nullptr || enemy == nullptr) {
            PrintLog::LogError("TileManager: lane anchor " + std::to_string(y) + " is missing");
            return;
        }
        userAnchors.push_back(user);
        enemyAnchors.push_back(enemy);
    }
    // Set because the loop below writes the grid directly. Otherwise the next tiles() call would
    // copy the lists over the new cells.
    built_ = true;  // the layout replaces whatever the lists held
    for (int y = 0; y < tilesize_y && y < kLanes; ++y) {
        for (int x = 0; x < tilesize_x && x < kRows; ++x) {
            // Counts row by row from 1: row 0, lane 0 is 1, and row 1, lane 0 is kLanes + 1.
            const std::string number = std::to_string(x * kLanes + y + 1);
            const engine::Vector2 tileNum{static_cast<float>(x), static_cast<float>(y)};
            struct Half {
                int side;
                engine::GameObject* anchor;
                float direction;
                engine::Color color;
                const char* name;
                const char* tag;
            };
            const Half halves[] = {
                {0, userAnchors[y], -1.0f, color_usertile, "UserTile_", "UserTile"},
                {1, enemyAnchors[y], 1.0f, color_enemytile, "EnemyTile_", "EnemyTile"},
            };
            for (const Half& half : halves) {
                engine::GameObject& object = engine::Instantiate(*prefab);
                auto* cell = object.GetComponent<ITileCell>();
                // Row 0 sits on the lane anchor and later rows step away from it, in opposite
                // directions for the two sides: row 2 is offset by -2 * fTileGapX for the user and
                // +2 * fTileGapX for the enemy.
                cell->Initialize(half.anchor, tileNum, {half.direction * fTileGapX * x, 0.0f, 0.0f}, half.color);
                // Flips the user's cell horizontally, so that it mirrors the enemy cell made from
                // the same template.
                if (half.side == 0) object.GetTransform().SetLocalScale({-1.0f, 1.0f, 1.0f});
                object.SetName(half.name + number);
                object.SetTag(half.tag);
                t[half.side][x][y] = RefTo(*cell);
            }
        }
    }
}

}  // namespace plumvale
