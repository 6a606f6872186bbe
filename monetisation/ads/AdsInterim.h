// Temporary: the conditions, the dummy ads and the ad-network stand-in are built on other branches. Until
// they are merged here, the ad manager links without them: no default condition, no registered ad history,
// no dummy ads, no backdrop and no network calls. Removed with the merges.
#pragma once
#define SPRINGLINE_ADS_INTERIM 1
