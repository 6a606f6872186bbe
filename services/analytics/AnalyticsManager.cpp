/*
 * Hands one boxed event to each adapter in a list this object owns, and passes ad revenue,
 * purchases and SDK start-up on to AnalyticsServices. That service sends ad revenue back here as
 * an ordinary event, so one paid impression passes through this class twice. The shared instance
 * is built on first use and its adapter list follows the build flag read at that moment. Activate
 * goes by the concrete types in the list, so an SDK whose adapter is absent is not started.
 */
#include "services/analytics/AnalyticsManager.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <typeinfo>

#include "engine/core/Application.h"
#include "engine/core/HostState.h"
#include "engine/core/Log.h"
#include "services/analytics/AdRevenue.h"
#include "services/analytics/AdjustEventManager.h"
#include "services/analytics/AnalyticsServices.h"
#include "services/analytics/EngineAnalyticsAdapter.h"
#include "services/analytics/FacebookAnalyticsAdapter.h"
#include "services/analytics/FirebaseAnalyticsAdapter.h"
#include "services/analytics/LogAnalyticsAdapter.h"

namespace VirovIvevez {
namespace {

std::unique_ptr<AnalyticsManager>& Shared() {
    static std::unique_ptr<AnalyticsManager> manager;
    static const engine::ResetWithHost resetWithHost{[] { manager.reset(); }};
    return manager;
}

// The adapter's class name without its namespace, for the failure report.
std::string ClassName(const AnalyticsAdapter& adapter) {
    // typeid on a reference to a polymorphic class gives the type of the actual object, so the
    // report names the concrete adapter and not the base.
    const char* mangled = typeid(adapter).name();
    int status = 0;
    char* demangled = abi::__cxa_demangle(mangled, nullptr, nullptr, &status);
    // When demangling fails the mangled name is used, so the report still identifies the adapter.
    std::string name = status == 0 && demangled ? demangled : mangled;
    // The demangler allocates its result with malloc and leaves it to the caller; freeing null
    // after a failure does nothing.
    std::free(demangled);
    // Keeps what follows the last "::", so "VirovIvevez::LogAnalyticsAdapter" becomes
    // "LogAnalyticsAdapter".
    if (const auto colon = name.rfind("::"); colon != std::string::npos) name.erase(0, colon + 2);
    return name;
}

}  // namespace

AnalyticsManager& AnalyticsManager::Instance() {
    auto& manager = Shared();
    // The build flag is read here once; a later change of it has no effect until the instance is
    // reset.
    if (!manager) manager = std::make_unique<AnalyticsManager>(engine::Application::isDevelopmentBuild());
    return *manager;
}

void AnalyticsManager::ResetForTests() { Shared().reset(); }

AnalyticsManager::AnalyticsManager(bool developmentBuild) : developmentBuild(developmentBuild) {
    AddAdapter(std::make_unique<LogAnalyticsAdapter>());
    AddAdapter(FirebaseAnalyticsAdapter::CreateDefault());
    if (developmentBuild) return;
    AddAdapter(FacebookAnalyticsAdapter::CreateDefault());
    AddAdapter(EngineAnalyticsAdapter::CreateDefault());
}

AnalyticsManager::AnalyticsManager(std::vector<std::unique_ptr<IAdapter>> adapters, bool developmentBuild)
    : developmentBuild(developmentBuild) {
    for (auto& adapter : adapters) AddAdapter(std::move(adapter));
}

void AnalyticsManager::AddAdapter(std::unique_ptr<IAdapter> adapter) {
    // A cast of null gives null, so a missing adapter and one of another kind leave by the same
    // return; the latter is destroyed with the parameter.
    auto* analytics = dynamic_cast<AnalyticsAdapter*>(adapter.get());
    if (!analytics) return;
    (void)adapter.release();  // now owned through analytics
    adapters.emplace_back(analytics);
}

void AnalyticsManager::RemoveAdapter(const IAdapter* adapter) {
    const auto found = std::find_if(adapters.begin(), adapters.end(),
                                    [adapter](const auto& held) { return held.get() == adapter; });
    // Erasing destroys the adapter, so the caller's pointer is dangling afterwards. A pointer that
    // is not in the list changes nothing.
    if (found != adapters.end()) adapters.erase(found);
}

bool AnalyticsManager::SendBoxedEvent(const IEventKey& key, const EventValues& values) {
    bool taken = false;
    for (const auto& adapter : adapters) {
        // Each adapter gets the same values whatever the ones before it did: they cannot change them.
        try {
            // The |= operator does not short-circuit: each adapter is called even after an earlier
            // one took the event, and the result is true when at least one did.
            taken |= adapter->SendBoxedEvent(key, values);
        } catch (const std::exception& error) {
            engine::Log::Warning("Fail to send event:{0} @ {1}", key.EventName(), ClassName(*adapter));
            engine::Log::Warning(error.what());
        } catch (...) {
            engine::Log::Warning("Fail to send event:{0} @ {1}", key.EventName(), ClassName(*adapter));
            engine::Log::Warning("an exception of unknown type");
        }
    }
    return taken;
}

void AnalyticsManager::SendAdRevenueEvent(const AdRevenue& revenue) {
    engine::Log::Info("AnalyticsManager.SendAdRevenueEvent: {}", revenue.ToString());
    AnalyticsServices::Instance().SendAdRevenueEvent(revenue);
}

void AnalyticsManager::SendPurchaseEvent(const AdjustPurchase& product, const std::string& receipt) {
    engine::Log::Info("AnalyticsManager.SendPurchaseEvent: {}", product.storeId);
    AnalyticsServices::Instance().SendPurchaseEvent(product, receipt);
}

void AnalyticsManager::Activate(bool active) {
    auto& services = AnalyticsServices::Instance();
    for (const auto& adapter : adapters) {
        if (dynamic_cast<FirebaseAnalyticsAdapter*>(adapter.get())) {
            services.InitFirebaseAnalytics(active);
        } else if (dynamic_cast<FacebookAnalyticsAdapter*>(adapter.get())) {
            services.InitFacebookAnalytics(active);
        } else if (dynamic_cast<LogAnalyticsAdapter*>(adapter.get())) {
            engine::Log::Info("Initizalize AnalyticsServices.");
        }
    }
    // The attribution service has no adapter in the list, so it is started apart from the loop,
    // after the other SDKs.
    if (!developmentBuild) services.InitAdjust(active);
}

}  // namespace VirovIvevez
