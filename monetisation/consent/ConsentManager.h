// ConsentManager: the gate in front of ads and analytics. For now consent counts as decided and Init only
// starts the ads; the consent flow (its dialog, the stored answer and the checkers) takes both over.
#pragma once

#include <optional>

namespace VirovIvevez {

class ConsentManager {
public:
    // Whether the player's consent is settled, so ads may be requested.
    static bool IsDecided();
    // Starts the ad mediation and the ad units. Safe to call again: both starts return at once then.
    static void Init();

    // Tests only: an answer for IsDecided in place of the interim one (empty: back to it), and how often
    // Init ran since.
    static void SetDecidedForTests(std::optional<bool> decided);
    static int InitCountForTests();
};

}  // namespace VirovIvevez
