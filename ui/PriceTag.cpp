// The price display.
#include "ui/PriceTag.h"

#include <cctype>
#include <string>

#include "assets/AddressablesManager.h"
#include "engine/core/GameObject.h"
#include "engine/text/TextFormat.h"

namespace plumvale {

std::string PriceTag::IconAddress(GoodsInfo::GoodsType pricetype) {
    std::string name(MemberName(pricetype));
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return "GUI/Icons/Costume/costume_goods_" + name + "_small.png";
}

void PriceTag::Set(GoodsInfo::GoodsType pricetype, std::int64_t price) {
    if (pricetype == GoodsInfo::GoodsType::None) {
        GetGameObject().SetActive(false);
        return;
    }
    GetGameObject().SetActive(true);
    if (engine::Image* icon = image_currency.Get()) {
        AddressablesManager::Instance()->LoadAsset_NativeSizeImage(IconAddress(pricetype), *icon, true);
    }
    if (engine::Text* text = text_price.Get()) text->text = engine::Format("{0:#,###}", price);
}

}  // namespace plumvale
