/*
 * Gives error codes their names, wraps a store product and reads receipts. Parse reports
 * unreadable text in the log and returns empty fields, so callers need no exception handling.
 */
#include "monetisation/store/Product.h"

#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace VirovIvevez {

const char* ToString(PurchaseManagerError error) {
    switch (error) {
        case PurchaseManagerError::Processing: return "Processing";
        case PurchaseManagerError::FailedToInitalize: return "FailedToInitalize";
        case PurchaseManagerError::InvalidItem: return "InvalidItem";
        case PurchaseManagerError::NetworkUnavailable: return "NetworkUnavailable";
        case PurchaseManagerError::DeviceSettingsUnavailable: return "DeviceSettingsUnavailable";
        case PurchaseManagerError::StoreError: return "StoreError";
        case PurchaseManagerError::UserCancelled: return "UserCancelled";
        case PurchaseManagerError::Unknown: return "Unknown";
    }
    // Reached only by a value outside the enumerators, such as 4.
    return "Unknown";
}

StoreProduct::StoreProduct(platform::store::PackageProduct wrapped) : product(std::move(wrapped)) {
    // Read from the member, because wrapped has already been moved from.
    StoreSpecificId = product.definition.storeSpecificId;
}

StoreReceipt StoreReceipt::Parse(const std::string& receipt) {
    StoreReceipt parsed;
    if (receipt.empty()) return parsed;
    try {
        const auto json = nlohmann::json::parse(receipt);
        // A missing key gives an empty string, but a value of another type throws.
        parsed.Store = json.value("Store", std::string());
        parsed.TransactionID = json.value("TransactionID", std::string());
        parsed.Payload = json.value("Payload", std::string());
    } catch (const std::exception& error) {
        engine::Log::Error("StoreReceipt: the receipt is not readable JSON: {}", error.what());
        // Returns a fresh object: if Store was read and TransactionID then turns out to be a
        // number, Store is dropped too.
        return {};
    }
    return parsed;
}

}  // namespace VirovIvevez
