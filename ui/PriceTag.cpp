// The price tag: a currency's small costume icon and a price.
#include "ui/PriceTag.h"

#include <algorithm>
#include <cctype>

#include "assets/AddressablesManager.h"
#include "engine/core/CloneMap.h"
#include "engine/text/NumberFormat.h"
#include "gamedata/definitions/EnumText.h"

namespace plumvale {

// Fills a small price label and builds the address its icon loads from. Set asks IconPath for the
// small variant; the address contains the currency's member name in lower case, so icon files must
// follow that naming. An unset image or text is skipped.
std::string PriceTag::IconPath(GoodsInfo::GoodsType pricetype, bool small) {
    std::string name = MemberName(pricetype);
    // std::tolower is defined only for unsigned char values and EOF, hence the parameter type.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return "GUI/Icons/Costume/costume_goods_" + name + (small ? "_small" : "") + ".png";
}

void PriceTag::Set(GoodsInfo::GoodsType pricetype, std::int64_t price) {
    if (pricetype == GoodsInfo::GoodsType::None) {
        GetGameObject().SetActive(false);
        return;
    }
    // A reused tag may still be hidden from an earlier None.
    GetGameObject().SetActive(true);
    if (engine::Image* icon = image_currency.Get()) {
        AddressablesManager::Instance()->LoadAsset_NativeSizeImage(IconPath(pricetype, true), *icon, true);
    }
    if (engine::Text* text = text_price.Get()) text->text = engine::NumberFormat::Format(price, "#,###");
}

void PriceTag::OnCloned(const engine::CloneMap& map) {
    image_currency = map.Remap(image_currency);
    text_price = map.Remap(text_price);
}

}  // namespace plumvale
