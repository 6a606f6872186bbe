#include "toolkit/DialogDisplayer.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "engine/core/Scenes.h"
#include "toolkit/MyAssetStore.h"
#include "toolkit/ZubUtilities.h"

namespace TovariUtilities {

DialogPool* DialogDisplayer::FindPool(std::string_view name) const {
    auto found = dialogDictionary.find(name);
    return found == dialogDictionary.end() ? nullptr : found->second.Get();
}

DialogPool* DialogDisplayer::PoolFor(std::string_view name) {
    if (auto* pool = FindPool(name)) return pool;
    const auto* original =
        MyAssetStore::Instance().GetAsset<const engine::Template*>(name, AssetFolder::Dialogs);
    if (!original) return nullptr;  // the store logged it; the next request looks again
    auto& model = engine::Instantiate(*original, &transform());
    auto* dialog = model.GetComponent<Dialog>();
    if (!dialog) {
        engine::Log::Error("DialogDisplayer: the template {}{} holds no Dialog", AssetFolder::Dialogs, name);
        engine::Destroy(model);
        return nullptr;
    }
    dialog->DialogName = std::string(name);
    model.SetActive(false);
    auto& pool = gameObject().AddComponent<DialogPool>();
    pool.SetOriginal(dialog);
    dialogDictionary[std::string(name)] = pool;
    return &pool;
}

Dialog* DialogDisplayer::TakeFrom(DialogPool& pool, std::string_view name) {
    Dialog* dialog = pool.GetInstance();
    // A copy is rebuilt from the template, which knows nothing of the name it was loaded under.
    if (dialog) dialog->DialogName = std::string(name);
    return dialog;
}

Dialog* DialogDisplayer::GetDialog(std::string_view name) {
    DialogPool* pool = PoolFor(name);
    return pool ? TakeFrom(*pool, name) : nullptr;
}

Dialog* DialogDisplayer::ShowDialog(std::string_view name) {
    Dialog* dialog = GetDialog(name);
    if (dialog) ShowDialog(*dialog);
    return dialog;
}

void DialogDisplayer::ShowDialog(Dialog& dialog) {
    // Before the show: the show ends the hide, and the wait for that end must not take the copy back.
    std::erase_if(hidingDialogs, [&dialog](const HidingDialog& hiding) {
        if (hiding.dialog.Get() != &dialog) return false;
        *hiding.kept = true;
        return true;
    });
    dialog.Show();
    dialog.transform().SetAsLastSibling();
    currentViewDialog.emplace_back(dialog);
}

void DialogDisplayer::HideDialog() {
    while (!currentViewDialog.empty()) {
        engine::Ref<Dialog> oldest = currentViewDialog.front();
        currentViewDialog.pop_front();
        // One destroyed meanwhile is no longer shown; the next one is the oldest.
        if (auto* dialog = oldest.Get(); dialog && !dialog->IsDestroying()) {
            HideAndReturn(*dialog);
            return;
        }
    }
}

bool DialogDisplayer::HideDialog(Dialog& dialog) {
    auto found = std::find_if(currentViewDialog.begin(), currentViewDialog.end(),
                              [&dialog](const engine::Ref<Dialog>& entry) { return entry.Get() == &dialog; });
    if (found == currentViewDialog.end()) return false;
    currentViewDialog.erase(found);
    HideAndReturn(dialog);
    return true;
}

void DialogDisplayer::HideAllDialog() {
    while (!currentViewDialog.empty()) HideDialog();
}

void DialogDisplayer::HideAndReturn(Dialog& dialog) {
    engine::Ref<DialogPool> pool = FindPool(dialog.DialogName);  // none for a dialog placed in a scene
    engine::Ref<Dialog> dialogRef(dialog);
    auto kept = std::make_shared<bool>(false);
    // Entries of dialogs destroyed while hiding go here: their end never comes.
    std::erase_if(hidingDialogs, [](const HidingDialog& hiding) { return !hiding.dialog.Get(); });
    hidingDialogs.push_back({dialogRef, kept});
    // Listening before the hide starts: a hide of no duration ends inside Hide.
    StartRoutine(ZubUtilities::WaitAction(dialog.OnHideAnimationEnd, [this, pool, dialogRef, kept] {
        std::erase_if(hidingDialogs, [&kept](const HidingDialog& hiding) { return hiding.kept == kept; });
        if (*kept) return;
        if (auto* home = pool.Get()) home->ReturnInstance(dialogRef);
    }));
    dialog.Hide();
}

void DialogDisplayer::HideOwn(Dialog& dialog) {
    if (auto* displayer = Instance()) displayer->HideDialog(dialog);
}

MessageDialog* DialogDisplayer::ShowMessageDialog(const std::string& title, const std::string& message) {
    auto* dialog = GetDialog<MessageDialog>(DefaultMessageDialog);
    if (!dialog) return nullptr;
    dialog->Init(title, message);
    ShowDialog(*dialog);
    return dialog;
}

OKDialog* DialogDisplayer::ShowOkDialog(Action onOK) {
    auto* dialog = GetDialog<OKDialog>(DefaultOkDialog);
    if (!dialog) return nullptr;
    dialog->Init(std::move(onOK));
    ShowDialog(*dialog);
    return dialog;
}

OkCancelDialog* DialogDisplayer::ShowOkCancelDialog(Action onOk, Action onCancel) {
    auto* dialog = GetDialog<OkCancelDialog>(DefaultOkCancelDialog);
    if (!dialog) return nullptr;
    dialog->Init(std::move(onOk), std::move(onCancel));
    ShowDialog(*dialog);
    return dialog;
}

std::string DialogDisplayer::ClassName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    std::string full = status == 0 && demangled ? demangled.get() : type.name();
    // The class's own name, as the dialogs' code knows it.
    const auto lastScope = full.rfind("::");
    return lastScope == std::string::npos ? full : full.substr(lastScope + 2);
}

}  // namespace TovariUtilities
