// FacebookConsentSetter: passes the player's analytics consent to the social network's data-processing
// options. A player who refuses gets limited data use ("LDU"); one who consents has it lifted. Behind it
// one platform object, made on first use: on iOS it leaves the options alone, elsewhere (Android, and the
// desktop standing in for it) it hands them to the network's ad settings.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace VirovIvevez {

class FacebookConsentObject {
public:
    virtual ~FacebookConsentObject() = default;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options) = 0;
    virtual void SetDataProcessingOptions(const std::vector<std::string>& options, int country,
                                          int state) = 0;
    virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
};

class AndroidFacebookConsentObject : public FacebookConsentObject {
public:
    void SetDataProcessingOptions(const std::vector<std::string>& options) override;
    void SetDataProcessingOptions(const std::vector<std::string>& options, int country, int state) override;
    // Android has no such switch.
    void SetAdvertiserTrackingEnabled(bool) override {}
};

class IosFacebookConsentObject : public FacebookConsentObject {
public:
    void SetDataProcessingOptions(const std::vector<std::string>&) override {}
    void SetDataProcessingOptions(const std::vector<std::string>&, int, int) override {}
    void SetAdvertiserTrackingEnabled(bool enabled) override;
};

class FacebookConsentSetter {
public:
    static void SetConsent(bool consent);

    // The platform object is chosen again on the next call; the end of each host does this.
    static void ResetForTests();

private:
    static FacebookConsentObject& Object();
    static inline std::unique_ptr<FacebookConsentObject> object;
};

}  // namespace VirovIvevez
