// The store behind the purchase manager, and the buttons it keeps in step with a running purchase.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "monetisation/store/Product.h"

namespace VirovIvevez {

using ProductPtr = std::shared_ptr<const Product>;
using PurchaseSuccess = std::function<void(ProductPtr)>;
using PurchaseFailure = std::function<void(ProductPtr, PurchaseManagerError)>;

class IPurchaseAdapter {
public:
    virtual ~IPurchaseAdapter() = default;

    virtual void InitializePurchasing(std::function<void()> onSuccess,
                                      std::function<void(PurchaseManagerError)> onFailure) = 0;
    virtual std::vector<ProductDefinition> GetProducts() const = 0;
    virtual std::optional<ProductDefinition> GetProduct(const std::string& id) const = 0;
    // Empty until the store is initialised, or when it has no product with the id.
    virtual ProductPtr GetProductInstance(const std::string& id) const = 0;
    virtual void LoadProductInfo(const std::string& id, PurchaseSuccess onSuccess,
                                 PurchaseFailure onFailure) = 0;
    virtual void LoadProductsInfo(std::function<void(std::vector<ProductPtr>)> onSuccess,
                                  std::function<void(PurchaseManagerError)> onFailure) = 0;
    virtual void Purchase(const std::string& id, PurchaseSuccess onSuccess, PurchaseFailure onFailure) = 0;
};

class IPurchaseButton {
public:
    virtual ~IPurchaseButton() = default;
    virtual void UpdateButton() = 0;
    virtual void EnableButton(bool enable) = 0;
};

}  // namespace VirovIvevez
