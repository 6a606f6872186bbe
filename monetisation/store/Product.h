// What the purchase flow sells and answers with: the error codes, a product of the store wrapped for the
// callers, and the receipt a purchased product carries.
#pragma once

#include <memory>
#include <string>

#include "platform/store/Store.h"

namespace VirovIvevez {

// Stored as 32-bit values; 4 is not used.
enum class PurchaseManagerError : std::int32_t {
    Processing = 0,  // a purchase is already running
    FailedToInitalize = 1,
    InvalidItem = 2,
    NetworkUnavailable = 3,
    DeviceSettingsUnavailable = 5,
    StoreError = 6,
    UserCancelled = 7,
    Unknown = 8,
};
const char* ToString(PurchaseManagerError error);

using ProductDefinition = platform::store::ProductDefinition;
using ProductMetadata = platform::store::ProductMetadata;
using ProductType = platform::store::ProductType;

class Product {
public:
    virtual ~Product() = default;

    virtual const ProductDefinition& GetDefinition() const = 0;
    virtual const ProductMetadata& GetMetadata() const = 0;
    virtual bool IsAvailableToPurchase() const = 0;
    virtual std::string GetTransactionID() const = 0;
    virtual std::string GetReceipt() const = 0;

    const std::string& StoreProductId() const { return GetDefinition().id; }
    ProductType Type() const { return GetDefinition().type; }

    std::string StoreSpecificId;
};

// One product of the store package.
class StoreProduct final : public Product {
public:
    explicit StoreProduct(platform::store::PackageProduct product);

    const ProductDefinition& GetDefinition() const override { return product.definition; }
    const ProductMetadata& GetMetadata() const override { return product.metadata; }
    bool IsAvailableToPurchase() const override { return product.availableToPurchase; }
    std::string GetTransactionID() const override { return product.transactionID; }
    std::string GetReceipt() const override { return product.receipt; }

private:
    platform::store::PackageProduct product;
};

// A product's receipt text, read as JSON. A receipt that is not one gives empty fields.
struct StoreReceipt {
    std::string Store;
    std::string TransactionID;
    std::string Payload;

    static StoreReceipt Parse(const std::string& receipt);
};

}  // namespace VirovIvevez
