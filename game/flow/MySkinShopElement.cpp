/*
 * Fills a tile's widgets from its skin once, then repaints just the parts that depend on status. A
 * tap is passed to the owning page and changes nothing here; the new look comes with the next
 * Refresh. Widget references that are not set are skipped.
 */
#include "game/flow/MySkinShopElement.h"

#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinShop.h"

void MySkinShopElement::Init(MySkinInfo& skin, const std::string& conditionsText, MySkinShop& shop) {
    skinInfo = &skin;
    owner = &shop;
    if (auto* text = unlockConditionsText.Get()) text->SetText(conditionsText);
    if (auto* background = bgImage.Get()) background->SetColor(skin.BGColor);
    if (auto* image = thumbnail.Get()) image->SetSprite(skin.ThumbnailShapeName());
    if (auto* scarf = thumbnailScarf.Get()) scarf->SetColor(skin.subColor);
    if (auto* button = selectButton.Get()) {
        // Keeps a repeated Init from stacking listeners, which would make one tap select more than
        // once.
        button->OnClick().RemoveAllListeners();
        engine::Ref<MySkinShopElement> self(this);
        button->OnClick().AddListener([self] {
            auto* tile = self.Get();
            auto* page = tile ? tile->Owner() : nullptr;
            if (page) page->SelectElement(*tile);
        });
    }
}

void MySkinShopElement::Refresh(int status) {
    // The cast does not check the range: a number outside 0 to 2 would show as unlocked and not
    // selected.
    const auto value = static_cast<Status>(status);
    if (auto* lock = lockImage.Get()) lock->SetActive(value == Status::Lock);
    if (auto* frame = selectedLimImage.Get()) frame->SetActive(value == Status::Select);
    if (auto* button = selectButton.Get()) button->SetInteractable(value != Status::Lock);
    if (auto* text = selectButtonText.Get()) {
        const bool selected = value == Status::Select;
        text->SetText(selected ? "SELECTED" : "SELECT");
        text->SetColor(selected ? selectColor : unSelectColor);
    }
}
