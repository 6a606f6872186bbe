// SpringType: how a spring launches the hero. The values are fixed: stage data stores them.
#pragma once

enum class SpringType { SpeedUp = 0, Reflect = 1, Start = 2 };
