/*
 * Fills the dialog for one skin and wires its buttons. Start connects the closing button, while
 * Init, called with the skin to announce, connects the one that selects it through the skin
 * manager and dresses the hero; both close the front dialog.
 */
#include "game/flow/SkinUnlockedDialog.h"

#include <string>

#include "engine/core/Host.h"
#include "game/flow/MySkinInfo.h"
#include "game/flow/MySkinManager.h"
#include "game/world/ActorSkinChanger.h"
#include "game/world/PlayerFacade.h"
#include "toolkit/DialogDisplayer.h"

namespace {
void HideFrontDialog() {
    if (auto* displayer = TovariUtilities::DialogDisplayer::Instance()) displayer->HideDialog();
}
}  // namespace

void SkinUnlockedDialog::Start() {
    Dialog::Start();
    if (auto* ok = okButton.Get()) ok->OnClick().AddListener([] { HideFrontDialog(); });
}

void SkinUnlockedDialog::Init(MySkinInfo& skin) {
    if (auto* image = thumbnailImage.Get()) image->SetSprite(skin.ThumbnailShapeName());
    if (auto* scarf = thumbnailScarf.Get()) scarf->SetColor(skin.subColor);
    auto* use = useButton.Get();
    if (!use) return;
    // Init may run again for another skin; without this, one click would also select the earlier
    // one.
    use->OnClick().RemoveAllListeners();
    // The click captures the ID by value and looks the skin up again, so it doesn't rely on the
    // reference passed in.
    const std::string fullID = skin.FullID();
    use->OnClick().AddListener([fullID] {
        auto* skins = MySkinManager::Instance();
        if (skins) skins->SetCurrentSelectSkin(fullID);
        auto* chosen = skins ? skins->GetSkinInfo(fullID) : nullptr;
        auto* hero = engine::FindObjectOfType<PlayerFacade>();
        auto* changer = hero ? hero->SkinChanger() : nullptr;
        if (chosen && changer) changer->SetSkin(*chosen);
        HideFrontDialog();
    });
}
