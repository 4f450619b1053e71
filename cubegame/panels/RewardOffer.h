#pragma once
// What a merge offers the reward panel: every new cube's record. The panel decides whether a
// record is worth celebrating; the merge only needs this much of it.
#include "cubegame/CubeAttribute.h"

namespace cubegame {

class RewardOffer {
public:
    virtual ~RewardOffer() = default;
    virtual void Reload(const CubeAttribute& attribute) = 0;
};

}  // namespace cubegame
