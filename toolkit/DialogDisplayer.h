// DialogDisplayer: loads dialogs by name from "Dialogs/", keeps one pool per name, shows them on top of
// each other and hides them in the order they were shown. A scene singleton; its object must sit under
// a canvas (the stock template brings its own).
#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "toolkit/Dialog.h"
#include "toolkit/MessageDialog.h"
#include "toolkit/OKDialog.h"
#include "toolkit/ObjectPool.h"
#include "toolkit/OkCancelDialog.h"
#include "toolkit/SingletonComponent.h"

namespace TovariUtilities {

class DialogPool : public ObjectPool<Dialog> {};

class DialogDisplayer : public SingletonComponent<DialogDisplayer> {
public:
    using Action = std::function<void()>;

    static constexpr std::string_view singletonName = "DialogDisplayer";
    static constexpr std::string_view DefaultMessageDialog = "DefaultMessageDialog";
    static constexpr std::string_view DefaultOkDialog = "DefaultOkDialog";
    static constexpr std::string_view DefaultOkCancelDialog = "DefaultOkCancelDialog";

    // Shows the named dialog and answers it; nullptr when the name has no template, or (typed) when
    // the template holds another kind of dialog, which is logged.
    Dialog* ShowDialog(std::string_view name);
    template <typename T>
    T* ShowDialog(std::string_view name) {
        T* dialog = GetDialog<T>(name);
        if (dialog) ShowDialog(*dialog);
        return dialog;
    }
    // Shows it drawn above its siblings and queues it. A copy shown again while it hides stays out of
    // its pool until its next hide.
    void ShowDialog(Dialog& dialog);

    // Hides the oldest dialog shown, which need not be the one on top; pooled ones go back to their pool
    // once faded out. Nothing shown: nothing happens.
    void HideDialog();
    // Hides this dialog, wherever it stands in the queue; false when it is not shown through here
    // (or is hiding already).
    bool HideDialog(Dialog& dialog);
    void HideAllDialog();

    // The stock dialogs; each answers nullptr when its template is missing or of another kind.
    MessageDialog* ShowMessageDialog(const std::string& title, const std::string& message);
    OKDialog* ShowOkDialog(Action onOK);
    OkCancelDialog* ShowOkCancelDialog(Action onOk, Action onCancel);

    // A dialog's own buttons close their dialog through this (with the live displayer, if any).
    static void HideOwn(Dialog& dialog);

    // Shown and not yet hidden, oldest first.
    const std::deque<engine::Ref<Dialog>>& CurrentViewDialog() const { return currentViewDialog; }
    DialogPool* FindPool(std::string_view name) const;

    // Registers the stock templates under "Dialogs/" and the displayer's own under "Singletons/".
    static void RegisterTemplates();

private:
    // A ready (active, initialised) copy from the name's pool, the pool made on first use.
    Dialog* GetDialog(std::string_view name);
    // The same, when the template is a T; the type is checked before a copy is taken.
    template <typename T>
    T* GetDialog(std::string_view name) {
        DialogPool* pool = PoolFor(name);
        if (!pool) return nullptr;
        if (!dynamic_cast<T*>(pool->GetOriginal())) {
            engine::Log::Error("{} does not match the type \"{}\".", name, ClassName(typeid(T)));
            return nullptr;
        }
        return static_cast<T*>(TakeFrom(*pool, name));
    }
    DialogPool* PoolFor(std::string_view name);
    Dialog* TakeFrom(DialogPool& pool, std::string_view name);
    void HideAndReturn(Dialog& dialog);
    static std::string ClassName(const std::type_info& type);

    // A dialog hiding on its way back to its pool; kept is set when it is shown again first.
    struct HidingDialog {
        engine::Ref<Dialog> dialog;
        std::shared_ptr<bool> kept;
    };

    std::deque<engine::Ref<Dialog>> currentViewDialog;
    std::map<std::string, engine::Ref<DialogPool>, std::less<>> dialogDictionary;
    std::vector<HidingDialog> hidingDialogs;
};

}  // namespace TovariUtilities
