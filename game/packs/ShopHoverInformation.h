#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/FieldList.h"
#include "engine/render/TextRenderer.h"

namespace game {

class ShopArea;

// The information panel's text while the pointer is over a shop: the shop's title, the coins it
// still needs (or that it is sold out) and what its pack may contain.
class ShopHoverInformation : public engine::Component {
public:
    float refreshInterval = 0.1f;
    // {0} is the remaining price.
    std::string priceDescription = "将{0}枚金币拖拽到此处以购买卡包！\n\n";
    std::string soldOutDescription = "这家商店的卡包已经售罄。\n\n";

    static void DeclareFields(engine::FieldList<ShopHoverInformation>& fields);

    bool IsHovered() const { return isHovered; }
    // The text the panel shows for this shop.
    std::string BuildDescription();

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    bool IsPointerOverShop() const;
    void Show();
    void Hide();
    void WarnOnce(const std::string& message);

    engine::Ref<ShopArea> shopArea;
    bool isHovered = false;
    double nextRefreshTime = 0.0;
    bool hasLoggedMissingConfiguration = false;
};

}  // namespace game
