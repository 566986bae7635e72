// The development server's draw pools: the pool file, and the character and goods draws the
// gacha and the shop make from it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/dev_server/DevServerTables.h"
#include "app/dev_server/PlayerState.h"
#include "protocol/Messages.h"

namespace plumvale::devserver {

/// A pool of characters, drawn by grade: a grade (1 to 3) by the pool's grade weights among the
/// grades it holds characters of, then one of that grade's characters, each as likely.
struct CharacterPool {
    /// Characters of grade g + 1, in file order.
    std::array<std::vector<std::string>, 3> byGrade;
    std::array<double, 3> gradeWeights{};
};

/// A pool of goods: packages of one item each (one amount, one material or piece count, or one
/// id), drawn by weight.
struct GoodsPool {
    std::vector<pt::PtGoodsPackage> goods;
    std::vector<double> weights;
};

/// The draw pools of "dev_server/gacha.json" (read at each request):
///
///     {"characterPools": {"<pool>": {"grades": {"1": <weight>, "2": ..., "3": ...},
///                                    "characters": ["<character id>", ...]}, ...},
///      "goodsPools": {"<pool>": [{"weight": <weight>, "goods": <package>}, ...], ...},
///      "items": {"<gacha item id>": "<pool>", ...},
///      "ad": "<character pool>", "tutorial": "<character pool>"}
///
/// A package is a `PtGoodsPackage` in protobuf's JSON form ({"gold": 3000},
/// {"costumes": ["cos_quill_winter"]}). Weights are numbers of at least 0. Every character has a
/// row in the character table with a grade of 1 to 3, every costume a row in the costume table,
/// every item a row of the gacha-item table whose type matches its pool's (character items name
/// character pools, star-candy items goods pools); a pool can always draw (a weight above 0 on
/// something it holds). `ad` and `tutorial` name the pools of the advertisement's and the
/// tutorial's draws and may be left out.
class GachaPools {
public:
    /// The pools of `json`, checked against `tables`; none, with the reason in `error` when given,
    /// for text that does not read as such pools.
    static std::optional<GachaPools> Read(std::string_view json, const DevServerTables& tables,
                                          std::string* error = nullptr);
    /// The same from "dev_server/gacha.json" under `dataFolder`.
    static std::optional<GachaPools> ReadFile(const std::filesystem::path& dataFolder, const DevServerTables& tables,
                                              std::string* error = nullptr);

    /// The pool of that name; none when there is none.
    const CharacterPool* Characters(std::string_view pool) const;
    const GoodsPool* Goods(std::string_view pool) const;
    /// The pool a gacha item draws from; empty when the file names none.
    std::string PoolOf(std::string_view item) const;
    const std::string& AdPool() const { return ad_; }
    const std::string& TutorialPool() const { return tutorial_; }

private:
    std::map<std::string, CharacterPool, std::less<>> characters_;
    std::map<std::string, GoodsPool, std::less<>> goods_;
    std::map<std::string, std::string, std::less<>> items_;
    std::string ad_;
    std::string tutorial_;
};

/// Star candy an already held character drawn again turns into, by grade 1 to 3.
inline constexpr std::array<std::int32_t, 3> kStarCandyByGrade = {9, 18, 300};

/// Draws `cards` characters from `pool` with the draft's source and grants them: a character the
/// player does not hold joins the roster, one held already (or drawn earlier in this draw) adds
/// its grade's star candy instead. Every card is counted as a `CharacterGachaCount`. `reply` gets
/// the ids in draw order and the star candy added; its code is not set.
Outcome DrawCharacters(PlayerState::Draft& draft, const CharacterPool& pool, std::int32_t cards,
                       pt::PtGachaCharacterResult& reply);

/// Draws `items` packages from `pool` with the draft's source and grants each in turn: a costume
/// the player holds (or drew earlier in this draw) adds its `exchange` in costume tickets instead
/// (from the costume table of `tables`). Each costume drawn is counted as a `CostumeGachaCount`.
/// `reply` gets the packages as drawn; its code is not set.
Outcome DrawGoods(PlayerState::Draft& draft, const GoodsPool& pool, std::int32_t items, const DevServerTables& tables,
                  pt::PtGachaStarCandyResult& reply);

}  // namespace plumvale::devserver
