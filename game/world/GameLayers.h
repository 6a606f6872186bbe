// GameLayers: the physics layers of the game scene and the masks built from them.
//
// Everything of the stage sits on Default. The hero has its own layer so that the start check's cast
// (straight down from the hero, looking for a finished line) can leave it out; lines have theirs so
// that the bot and the start check can tell them from scenery.
#pragma once

namespace GameLayers {

inline constexpr int Default = 0;
inline constexpr int Player = 8;
inline constexpr int Line = 9;
inline constexpr int Follower = 10;

inline constexpr int Bit(int layer) { return 1 << layer; }

// What the start check casts against: every layer but the hero's and its followers'.
inline constexpr int IgnorePlayerMask = ~(Bit(Player) | Bit(Follower));

}  // namespace GameLayers
