// ISlowMotion: the drawing slow motion as the world reads it, so a hit stop can hand time back to the
// speed play should run at. The game's TimeScaleManager implements it.
#pragma once

class ISlowMotion {
public:
    virtual ~ISlowMotion() = default;
    // Whether a stroke is held and time runs slow for it.
    virtual bool IsSlow() const = 0;
    // The time scale while slow.
    virtual float SlowTimeScale() const = 0;
};
