/*
 * Takes one purchase at a time from request to confirmation, over a single state guarded by one
 * mutex. Initialize publishes the products of the settings, and until that answer has run
 * InitiatePurchase can only fail. A request that passes its checks puts up a dialog; Buy or Cancel
 * takes it down, and Buy stores the paid purchase before it schedules the delivery. Answers to the
 * listener go through Schedule, which drops them when Reset came in between. Functions whose names
 * end in Locked expect the caller to hold the mutex, which is not recursive, so they must not call
 * anything that locks it again.
 */
#include "platform/store/Store.h"

#include <cstdint>
#include <fstream>
#include <iterator>
#include <mutex>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/Application.h"
#include "engine/core/Host.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/resources/SettingsJson.h"
#include "engine/storage/DataFolder.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/RecordedCalls.h"
#include "platform/SdkRecord.h"
#include "platform/ads/AdDelivery.h"

namespace platform::store {

std::string_view ToString(ProductType type) {
    switch (type) {
        case ProductType::Consumable: return "Consumable";
        case ProductType::NonConsumable: return "NonConsumable";
        case ProductType::Subscription: return "Subscription";
    }
    // Reached only by a value outside the enum, such as a cast integer; the switch has no default,
    // so a compiler can warn when a new enumerator lacks a case.
    return "Consumable";
}

std::string_view ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    return "PurchasingUnavailable";
}

namespace {

// The names PurchaseFailureReasonFrom can find. A reason added to the enum must be added here as
// well as to ToString, or its name is not recognised.
constexpr PurchaseFailureReason kAllReasons[] = {
    PurchaseFailureReason::PurchasingUnavailable, PurchaseFailureReason::ExistingPurchasePending,
    PurchaseFailureReason::ProductUnavailable,    PurchaseFailureReason::SignatureInvalid,
    PurchaseFailureReason::UserCancelled,         PurchaseFailureReason::PaymentDeclined,
    PurchaseFailureReason::DuplicateTransaction,  PurchaseFailureReason::Unknown,
};

}  // namespace

std::string_view ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

// Inverts ToString by comparing the name with each listed reason, so the spelling lives in one
// place. The match is exact and case-sensitive: "UserCancelled" gives a reason, "userCancelled"
// gives nullopt.
std::optional<PurchaseFailureReason> PurchaseFailureReasonFrom(std::string_view name) {
    for (auto reason : kAllReasons) {
        if (ToString(reason) == name) return reason;
    }
    return std::nullopt;
}

void from_json(const nlohmann::json& json, PackageProduct& product) {
    engine::ReadField(json, "id", product.definition.id);
    engine::ReadField(json, "storeSpecificId", product.definition.storeSpecificId);
    // Starts as the name of the type the product already has, so the chain below still finds a
    // match when ReadField leaves the string untouched.
    std::string type(ToString(product.definition.type));
    engine::ReadField(json, "type", type);
    if (type == "Consumable") {
        product.definition.type = ProductType::Consumable;
    } else if (type == "NonConsumable") {
        product.definition.type = ProductType::NonConsumable;
    } else if (type == "Subscription") {
        product.definition.type = ProductType::Subscription;
    } else {
        // An unknown name is refused instead of falling back to Consumable, which would change
        // what kind of product is sold.
        throw engine::SettingsFieldError("type", "expected Consumable, NonConsumable or Subscription",
                                         fmt::format("\"{}\"", type));
    }
    engine::ReadField(json, "title", product.metadata.localizedTitle);
    engine::ReadField(json, "description", product.metadata.localizedDescription);
    engine::ReadField(json, "price", product.metadata.localizedPriceString);
    engine::ReadField(json, "priceValue", product.metadata.localizedPrice, engine::NonNegative);
    engine::ReadField(json, "currency", product.metadata.isoCurrencyCode);
    engine::ReadField(json, "available", product.availableToPurchase);
    if (product.definition.id.empty()) throw engine::SettingsFieldError("id", "must not be empty");
    // Runs after the check on id, so both ids are non-empty from here on. A product with only the
    // id "gems" gets "gems" as its store id too.
    if (product.definition.storeSpecificId.empty())
        product.definition.storeSpecificId = product.definition.id;
}

void from_json(const nlohmann::json& json, StoreSettings& settings) {
    // Both delays are later handed to Schedule as waiting times, hence the NonNegative check on
    // each.
    engine::ReadField(json, "initSeconds", settings.initSeconds, engine::NonNegative);
    engine::ReadField(json, "purchaseSeconds", settings.purchaseSeconds, engine::NonNegative);
    engine::ReadField(json, "offline", settings.offline);
    engine::ReadField(json, "storeName", settings.storeName);
    engine::ReadField(json, "products", settings.products);
}

namespace {

using engine::Color;
using engine::SceneObject;
using engine::Vector2;

// Without the extension; ReadAsset passes ".json" separately when it resolves the asset.
constexpr std::string_view kSettingsAsset = "Settings/Store";
constexpr const char* kPendingFile = "store-pending.json";
// Above the game's screens and dialogs, below an ad (which the store never shows at the same time).
constexpr int kDialogCanvasOrder = 31000;

// A purchase paid and not yet confirmed.
struct Pending {
    std::string productId;
    // The key by which a purchase is found and removed; the product id would not do, since one
    // product can be bought several times.
    std::string transactionID;
    // Kept with the entry so that a purchase delivered again carries the receipt it was paid with.
    std::string receipt;
};

struct Dialog {
    // A copy taken when the dialog opens: what the player sees is what Buy charges for, even if
    // the settings change meanwhile.
    PackageProduct product;
    std::string payload;
    // The three objects are held as Ref and looked up with Get at each use, because the scene can
    // destroy them while this entry still exists.
    engine::Ref<SceneObject> root;
    engine::Ref<SceneObject> buy;
    engine::Ref<SceneObject> cancel;
};

// Everything the store knows; guarded by `mutex`, which is never held while a callback or the UI runs.
struct State {
    std::mutex mutex;
    std::uint64_t generation = 0;  // Reset raises it: deliveries scheduled before then are dropped
    Listener listener;
    // Empty until SettingsLocked reads the asset or SetSettings supplies a value; Reset empties it
    // again.
    std::optional<StoreSettings> settings;
    bool initialized = false;
    // Copied from the settings by a successful initialisation, not read live from them, so new
    // settings show up here only after another Initialize.
    std::vector<PackageProduct> products;
    std::optional<std::vector<Pending>> pending;  // read from the file on first use
    // Number of the next transaction, saved in the pending file beside the list. It holds the
    // saved value only once PendingLocked has run, so call that before using it.
    std::uint64_t nextTransaction = 1;
    // Engaged exactly as long as a purchase dialog counts as up; a second request is refused while
    // it is.
    std::optional<Dialog> dialog;
};

State& Shared() {
    static State state;
    return state;
}

SdkRecord& Record() {
    static SdkRecord record("store");
    return record;
}

RecordedCalls<Call>& Tail() {
    static RecordedCalls<Call> calls;
    return calls;
}

// Reads and parses the settings asset. A missing file or a parse error gives a warning and default
// settings, whose product list is empty, so an online store then answers Initialize with
// NoProductsAvailable.
StoreSettings ReadAsset() {
    const auto file = engine::Resources::Resolve(kSettingsAsset, ".json");
    if (!file) {
        engine::Log::Warning("Store: no settings asset {}.json, using the defaults", kSettingsAsset);
        return {};
    }
    std::ifstream in(*file, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    try {
        // Filled locally and returned only when complete, so an error halfway through yields plain
        // defaults and not a mix of both.
        StoreSettings settings;
        from_json(engine::ParseSettingsText(text), settings);
        return settings;
    } catch (const std::exception& error) {
        engine::Log::Warning("Store: settings asset {} is unusable ({}), using the defaults", file->string(),
                             error.what());
        return {};
    }
}

// Loads the asset on first use and keeps the result, defaults included, so a missing asset is
// reported once and not on every call. Caller holds the mutex.
const StoreSettings& SettingsLocked(State& state) {
    if (!state.settings) state.settings = ReadAsset();
    return *state.settings;
}

std::filesystem::path PendingPath() { return engine::DataFolder::Path() / "sdk" / kPendingFile; }

// The pending purchases, read from the data folder on first use. A file that cannot be read is set
// aside (it may hold paid purchases) and the store starts with none. Caller holds the mutex.
std::vector<Pending>& PendingLocked(State& state) {
    if (state.pending) return *state.pending;
    // Engaged before anything can return, so the file is read at most once until Reset, whichever
    // way this function ends.
    state.pending.emplace();
    if (!engine::DataFolder::IsOpen()) return *state.pending;
    const auto path = PendingPath();
    std::ifstream in(path, std::ios::binary);
    if (!in) return *state.pending;
    try {
        const auto json = nlohmann::json::parse(in);
        // Read before the entries. If a later entry is malformed the list is cleared, but the
        // number already read stays, so new transactions do not start over at 1.
        state.nextTransaction = json.value("nextTransaction", std::uint64_t{1});
        for (const auto& entry : json.at("pending")) {
            state.pending->push_back({entry.at("productId").get<std::string>(),
                                      entry.at("transactionID").get<std::string>(),
                                      entry.at("receipt").get<std::string>()});
        }
    } catch (const std::exception& error) {
        // Set aside rather than overwritten by the next write: it may still hold paid purchases.
        auto aside = path;
        aside += ".unreadable";
        std::error_code renameError;
        std::filesystem::rename(path, aside, renameError);
        engine::Log::Error("Store: {} is unreadable ({}); kept as {}", path.string(), error.what(),
                           aside.filename().string());
        // Drops the entries that were read before the bad one; the list is taken whole or not at
        // all.
        state.pending->clear();
    }
    return *state.pending;
}

// Written whole to a temporary file and renamed over the old one: a kill leaves the old or the new list.
void WritePendingLocked(State& state) {
    if (!engine::DataFolder::IsOpen()) return;
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    // PendingLocked also loads nextTransaction when the file has not been read yet, so this loop
    // has to come before the number is put into the JSON below.
    for (const auto& entry : PendingLocked(state)) {
        list.push_back({{"productId", entry.productId},
                        {"transactionID", entry.transactionID},
                        {"receipt", entry.receipt}});
    }
    const nlohmann::ordered_json json = {{"nextTransaction", state.nextTransaction}, {"pending", list}};
    std::error_code ignored;
    std::filesystem::create_directories(PendingPath().parent_path(), ignored);
    if (!engine::DataFolder::WriteFileAtomically(PendingPath(), json.dump(2))) {
        engine::Log::Error("Store: could not write {}", PendingPath().string());
    }
}

// Records one event twice: as a JSON line in the file and as an entry in memory. Kind becomes the
// key of the line, so a press on Buy for "gems" in frame 120 gives
// {"call":"buy","product":"gems","frame":120}. An empty product is left out of the line, and
// detail goes to the memory entry only.
void Note(const char* kind, std::string_view name, const std::string& product = {},
          nlohmann::ordered_json fields = {}, std::string detail = {}) {
    nlohmann::ordered_json line = {{kind, name}};
    if (!product.empty()) line["product"] = product;
    line["frame"] = engine::Time::frameCount();
    // The default for fields is a JSON null, not an empty object, so a call without extra fields
    // skips the loop.
    if (fields.is_object()) {
        for (auto& [key, value] : fields.items()) line[key] = value;
    }
    Record().Append(line);
    Tail().Push({std::string(name), product, std::move(detail)});
}

// True when either the settings or the engine's own reachability says so; callers ask at the
// moment of the answer or payment, not once at start.
bool Offline(const StoreSettings& settings) {
    return settings.offline ||
           engine::Application::internetReachability() == engine::NetworkReachability::NotReachable;
}

// Runs `deliver` on the courier's worker thread after delaySeconds of unscaled time, unless Reset came first.
void Schedule(float delaySeconds, std::function<void()> deliver) {
    auto* host = engine::Host::CurrentOrNull();
    if (!host) {
        engine::Log::Warning("Store: no engine host is running, a callback is not delivered");
        return;
    }
    // Remembers the generation at scheduling time and compares it on delivery. A callback
    // scheduled at generation 0 finds 1 after a Reset and returns without reaching the listener of
    // the new run.
    std::uint64_t generation;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        generation = state.generation;
    }
    ads::AdDelivery::Of(*host).Schedule(delaySeconds, [generation, deliver = std::move(deliver)] {
        {
            auto& state = Shared();
            std::lock_guard lock(state.mutex);
            if (state.generation != generation) return;
        }
        // The mutex is released by now, as deliver takes it again and also runs listener code.
        deliver();
    });
}

// Returns a copy, so the callback runs without the mutex and stays valid if Initialize replaces
// the listener during the call.
Listener ListenerNow() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.listener;
}

// Writes the record first, then calls the listener, so the failure is noted even when no
// onPurchaseFailed is set.
void RaiseFailed(const PackageProduct& product, PurchaseFailureReason reason) {
    Note("callback", "onPurchaseFailed", product.definition.id, {{"reason", ToString(reason)}},
         std::string(ToString(reason)));
    if (auto failed = ListenerNow().onPurchaseFailed) failed(product, reason);
}

// Captures the product by value, since the caller's copy is gone by the time the failure is
// delivered.
void FailLater(const PackageProduct& product, PurchaseFailureReason reason, float seconds) {
    Schedule(seconds, [product, reason] { RaiseFailed(product, reason); });
}

// Removes the purchase with this id and saves the shortened list. An id that is not in the list
// returns false and leaves the file alone. Caller holds the mutex.
bool RemovePendingLocked(State& state, std::string_view transactionID) {
    auto& list = PendingLocked(state);
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->transactionID == transactionID) {
            // Erasing invalidates the iterator, so the loop must be left right here.
            list.erase(it);
            WritePendingLocked(state);
            return true;
        }
    }
    return false;
}

// Hands a paid purchase to the listener; Complete confirms it, anything else leaves it pending.
void DeliverPurchase(const PackageProduct& product) {
    Note("callback", "processPurchase", product.definition.id, {{"transactionID", product.transactionID}},
         product.transactionID);
    // Runs without the mutex, so the listener may call ConfirmPendingPurchase from inside it. If
    // it then also answers Complete, the removal below finds nothing and does no harm.
    const auto process = ListenerNow().processPurchase;
    if (!process) return;
    if (process(product) != ProcessingResult::Complete) return;
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    RemovePendingLocked(state, product.transactionID);
}

// Searches by catalogue id and returns a copy, which callers can stamp with a transaction id and
// receipt without touching the catalogue. Before the first successful initialisation the list is
// empty and nothing is found.
std::optional<PackageProduct> FindLocked(State& state, std::string_view id) {
    for (const auto& product : state.products) {
        if (product.definition.id == id) return product;
    }
    return std::nullopt;
}

// The dialog's look: a dimmed screen, a card with the title and price, two buttons.
SceneObject& Place(const std::string& name, engine::Transform& parent, Vector2 anchor, Vector2 size,
                   Vector2 position) {
    return engine::CreateUiObject(name, parent, anchor, anchor, {0.5f, 0.5f}, size, position);
}

engine::Text& AddText(SceneObject& object, const std::string& content, int fontSize, Color color) {
    return engine::AddLabelText(object, content, fontSize, color);
}

SceneObject& AddButton(const std::string& name, engine::Transform& parent, Vector2 position, Color fill,
                       const std::string& label, std::function<void()> press) {
    auto& object = Place(name, parent, {0.5f, 0.5f}, {420, 150}, position);
    auto& image = object.AddComponent<engine::Image>();
    image.SetColor(fill);
    image.SetRaycastTarget(true);
    object.AddComponent<engine::Button>().onClick.AddListener(std::move(press));
    auto& text = AddText(Place("Label", object.transform(), {0.5f, 0.5f}, {400, 140}, {0, 0}), label, 56,
                         Color::white());
    (void)text;
    return object;
}

// Builds the dialog's objects and returns the references to them; the payload is left for the
// caller to fill. It must run without the mutex, like all work on the UI.
Dialog BuildDialog(const PackageProduct& product, const std::string& storeName) {
    auto& root = engine::CreateUiObject("StoreDialog");
    root.AddComponent<engine::Canvas>().SetSortingOrder(kDialogCanvasOrder);
    root.AddComponent<engine::CanvasScaler>();
    engine::KeepAcrossSceneLoads(root);
    engine::EventSystem::Of(engine::Host::Current());

    // A raycast target over everything: the game takes no touches while the dialog is up.
    auto& shade = engine::CreateUiObject("Shade", &root.transform());
    auto& shadeRect = engine::RectOf(shade);
    // Anchors at opposite corners with a zero size delta stretch the shade over its whole parent,
    // whatever the resolution.
    shadeRect.SetAnchors({0, 0}, {1, 1});
    shadeRect.SetSizeDelta({0, 0});
    auto& shadeImage = shade.AddComponent<engine::Image>();
    shadeImage.SetColor({0, 0, 0, 0.6f});
    shadeImage.SetRaycastTarget(true);

    auto& card = Place("Card", root.transform(), {0.5f, 0.5f}, {1000, 700}, {0, 0});
    auto& cardImage = card.AddComponent<engine::Image>();
    cardImage.SetColor({0.97f, 0.97f, 0.98f, 1});
    // The card takes no touches itself; one that lands beside the buttons is left to the shade.
    cardImage.SetRaycastTarget(false);
    const Color ink{0.1f, 0.1f, 0.12f, 1};
    AddText(Place("Store", card.transform(), {0.5f, 1}, {900, 80}, {0, -70}), storeName, 40, ink);
    AddText(Place("Title", card.transform(), {0.5f, 1}, {900, 120}, {0, -180}),
            product.metadata.localizedTitle, 64, ink);
    AddText(Place("Price", card.transform(), {0.5f, 1}, {900, 100}, {0, -300}),
            product.metadata.localizedPriceString, 56, ink);
    // On the card, 1000 wide and 700 high, the buttons are 420 wide and centred at -230 and 230.
    // Cancel spans -440 to -20 and Buy 20 to 440, which leaves a gap of 40 between them and 60 to
    // each edge of the card. Both call the public methods, so a press and a bot's call take the
    // same path.
    auto& cancel = AddButton("Cancel", card.transform(), {-230, -220}, {0.55f, 0.56f, 0.6f, 1}, "Cancel",
                             [] { Store::Cancel(); });
    auto& buy =
        AddButton("Buy", card.transform(), {230, -220}, {0.16f, 0.55f, 0.3f, 1}, "Buy", [] { Store::Buy(); });
    return Dialog{product,
                  {},
                  engine::Ref<SceneObject>(root),
                  engine::Ref<SceneObject>(buy),
                  engine::Ref<SceneObject>(cancel)};
}

// Finds the screen centre of one button, chosen by a pointer to member so that Buy and Cancel
// share the code. The reference is copied under the mutex and resolved after its release. The
// result is empty when no dialog is up or the button object no longer exists.
std::optional<Vector2> CentreOf(engine::Ref<SceneObject> Dialog::*member) {
    engine::Ref<SceneObject> button;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        if (!state.dialog) return std::nullopt;
        button = (*state.dialog).*member;
    }
    auto* live = button.Get();
    if (!live) return std::nullopt;
    // A dialog opened in this frame has not been laid out yet.
    engine::EventSystem::Of(engine::Host::Current()).RefreshCanvases();
    return engine::RectOf(*live).worldRect().center();
}

// Takes the dialog down and answers what it was for.
std::optional<Dialog> TakeDialog() {
    std::optional<Dialog> dialog;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        dialog = std::move(state.dialog);
        // Moving out of an optional leaves it engaged with a moved-from value, so without this
        // reset the dialog would still count as up.
        state.dialog.reset();
    }
    if (dialog) {
        if (auto* root = dialog->root.Get()) engine::Destroy(root);
    }
    return dialog;
}

}  // namespace

void Store::Initialize(Listener listener) {
    float seconds;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        state.listener = std::move(listener);
        // Settings are first read here, on the caller's thread, if nothing read them earlier. Only
        // the delay is taken now; the rest is looked up when the answer is due.
        seconds = SettingsLocked(state).initSeconds;
    }
    Note("call", "initialize");
    Schedule(seconds, [] {
        std::optional<InitializationFailureReason> failure;
        std::vector<PackageProduct> products;
        std::vector<PackageProduct> redeliver;
        {
            auto& state = Shared();
            std::lock_guard lock(state.mutex);
            const auto& settings = SettingsLocked(state);
            // The first cause that applies wins: being offline hides a configured failure, which
            // in turn hides an empty catalogue. A failed answer leaves the catalogue and the
            // initialized flag of an earlier success as they were.
            if (Offline(settings)) {
                failure = InitializationFailureReason::PurchasingUnavailable;
            } else if (settings.failInitialization) {
                failure = settings.failInitialization;
            } else if (settings.products.empty()) {
                failure = InitializationFailureReason::NoProductsAvailable;
            } else {
                state.initialized = true;
                state.products = settings.products;
                products = state.products;
                // Collects the paid purchases while the mutex is held; they are delivered further
                // down, once it is released. One whose product has left the catalogue stays in the
                // list and waits for a later initialisation that knows it.
                for (const auto& entry : PendingLocked(state)) {
                    auto product = FindLocked(state, entry.productId);
                    if (!product) {
                        engine::Log::Error("Store: a pending purchase of {} is not in the catalogue; kept",
                                           entry.productId);
                        continue;
                    }
                    product->transactionID = entry.transactionID;
                    product->receipt = entry.receipt;
                    redeliver.push_back(*product);
                }
            }
        }
        if (failure) {
            Note("callback", "onInitializeFailed", {}, {{"reason", ToString(*failure)}},
                 std::string(ToString(*failure)));
            if (auto failed = ListenerNow().onInitializeFailed) failed(*failure);
            return;
        }
        Note("callback", "onInitialized", {}, {{"products", products.size()}});
        if (auto initialized = ListenerNow().onInitialized) initialized(products);
        // Comes after onInitialized, so the listener has the catalogue before it is handed a
        // purchase. Each one carries the transaction id and receipt it was paid with, by which the
        // listener can recognise it.
        for (const auto& product : redeliver) DeliverPurchase(product);
    });
}

bool Store::IsInitialized() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.initialized;
}

std::vector<PackageProduct> Store::Products() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.products;
}

std::optional<PackageProduct> Store::Product(std::string_view id) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return FindLocked(state, id);
}

// Checks the request under the mutex, then either schedules a failure or builds the dialog once
// the mutex is free. Nothing is charged here; that happens in Buy.
void Store::InitiatePurchase(std::string_view id, std::string_view developerPayload) {
    const std::string productId(id);
    Note("call", "initiatePurchase", productId);
    std::optional<PackageProduct> product;
    std::optional<PurchaseFailureReason> failure;
    std::string storeName;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        storeName = SettingsLocked(state).storeName;
        product = FindLocked(state, id);
        // Tested first, because before initialisation no product can be found and the answer would
        // otherwise be ProductUnavailable. An unknown or unavailable product is also reported
        // ahead of a dialog that is already up.
        if (!state.initialized) {
            failure = PurchaseFailureReason::PurchasingUnavailable;
        } else if (!product || !product->availableToPurchase) {
            failure = PurchaseFailureReason::ProductUnavailable;
        } else if (state.dialog) {
            failure = PurchaseFailureReason::ExistingPurchasePending;
        }
    }
    if (failure) {
        PackageProduct answered = product.value_or(PackageProduct{});
        // An unknown product still gets an answer that names the requested id; its other fields
        // keep their defaults.
        if (!product) answered.definition.id = productId;
        // Even with no delay the failure goes through Schedule, so the listener is not called from
        // inside this call.
        FailLater(answered, *failure, 0);
        return;
    }
    auto dialog = BuildDialog(*product, storeName);
    dialog.payload = std::string(developerPayload);
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.dialog = std::move(dialog);
}

// Takes the dialog out of the state before anything else, so a second press finds none and one
// dialog leads to at most one payment. Whether the store is offline is decided now, not when the
// dialog opened.
void Store::Buy() {
    auto dialog = TakeDialog();
    if (!dialog) return;
    auto product = dialog->product;
    Note("call", "buy", product.definition.id);
    std::optional<PurchaseFailureReason> failure;
    float seconds;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        const auto& settings = SettingsLocked(state);
        seconds = settings.purchaseSeconds;
        if (Offline(settings)) {
            failure = PurchaseFailureReason::PurchasingUnavailable;
        } else if (settings.failPurchase) {
            failure = settings.failPurchase;
        } else {
            // Paid: from here the purchase survives a kill until it is confirmed.
            auto& pending = PendingLocked(state);
            // PendingLocked ran just before, so the counter is the saved one. With the store name
            // "StandinStore" and a saved number of 5, this purchase becomes "StandinStore.5" and
            // the file is written with 6.
            product.transactionID = fmt::format("{}.{}", settings.storeName, state.nextTransaction++);
            product.receipt = nlohmann::ordered_json{
                {"Store", settings.storeName},
                {"TransactionID", product.transactionID},
                {"Payload",
                 dialog->payload}}.dump();
            pending.push_back({product.definition.id, product.transactionID, product.receipt});
            // Saved before the delivery is scheduled: if the process ends during the delay, the
            // next initialisation still finds the purchase.
            WritePendingLocked(state);
        }
    }
    if (failure) {
        FailLater(product, *failure, seconds);
        return;
    }
    Schedule(seconds, [product] { DeliverPurchase(product); });
}

// Nothing was stored for this dialog, so only the failure has to be sent. It waits as long as a
// payment would.
void Store::Cancel() {
    auto dialog = TakeDialog();
    if (!dialog) return;
    Note("call", "cancel", dialog->product.definition.id);
    float seconds;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        seconds = SettingsLocked(state).purchaseSeconds;
    }
    FailLater(dialog->product, PurchaseFailureReason::UserCancelled, seconds);
}

// Drops a pending purchase by its transaction id. An unknown or already confirmed id changes
// nothing and is recorded with "known" false.
void Store::ConfirmPendingPurchase(std::string_view transactionID) {
    bool known;
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        known = RemovePendingLocked(state, transactionID);
    }
    Note("call", "confirmPendingPurchase", {}, {{"transactionID", transactionID}, {"known", known}},
         std::string(transactionID));
}

// Lists the ids in the order the purchases were paid; the first use may read the pending file.
std::vector<std::string> Store::PendingTransactions() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    std::vector<std::string> ids;
    for (const auto& entry : PendingLocked(state)) ids.push_back(entry.transactionID);
    return ids;
}

bool Store::IsDialogOnScreen() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return state.dialog.has_value();
}

std::optional<engine::Vector2> Store::BuyButtonScreenPosition() { return CentreOf(&Dialog::buy); }

std::optional<engine::Vector2> Store::CancelButtonScreenPosition() { return CentreOf(&Dialog::cancel); }

const StoreSettings& Store::Settings() {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    return SettingsLocked(state);
}

// Replaces the settings whole, and the asset is then not read until Reset. An initialisation
// already waiting uses the new values, apart from its delay, because it looks them up again when
// it answers.
void Store::SetSettings(StoreSettings settings) {
    auto& state = Shared();
    std::lock_guard lock(state.mutex);
    state.settings = std::move(settings);
}

std::vector<Call> Store::Calls() { return Tail().Snapshot(); }

void Store::Reset() {
    // Outside the block below, because TakeDialog locks the mutex itself.
    TakeDialog();
    {
        auto& state = Shared();
        std::lock_guard lock(state.mutex);
        // Makes each delivery still waiting fail its generation check, so it cannot reach a
        // listener registered after this point.
        ++state.generation;
        state.listener = {};
        state.settings.reset();
        state.initialized = false;
        state.products.clear();
        // Emptied, not cleared: the next use reads the file again and restores the unconfirmed
        // purchases. The counter goes back to 1 only until that read replaces it with the saved
        // number.
        state.pending.reset();
        state.nextTransaction = 1;
    }
    // Called with the mutex free, since a delivery in progress needs it for its generation check.
    if (auto* delivery = ads::AdDelivery::Current()) delivery->Shutdown();
    Tail().Clear();
}

namespace {
// The stand-in's record and answers belong to one host's run: the next host finds them as a new process.
const engine::ResetWithHost resetWithHost{[] { Store::Reset(); }};
}  // namespace

}  // namespace platform::store
