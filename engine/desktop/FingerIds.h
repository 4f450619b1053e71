#pragma once
// FingerIds: the touch screen's fingers under ids of the game's own. SDL names a finger by its
// device and a 64-bit number that the driver chooses; the game wants small ids, as a phone gives
// them: each finger that goes down takes the lowest free id from 1 up and keeps it until it goes
// up. Id 0 stays the mouse's touch, so a mouse and a touch screen never share a finger.
#include <cstdint>
#include <vector>

namespace engine::desktop {

class FingerIds {
public:
    static constexpr int kFirstId = 1;

    // The id of a finger that goes down (its id so far when it is down already).
    int Down(std::int64_t device, std::int64_t finger);
    // The id of a finger that is down, or -1.
    int Find(std::int64_t device, std::int64_t finger) const;
    // The id of a finger that goes up, or -1 when it was not down; the id is free again.
    int Up(std::int64_t device, std::int64_t finger);
    std::size_t down() const { return _down.size(); }

private:
    struct Entry {
        std::int64_t device;
        std::int64_t finger;
        int id;
    };
    std::vector<Entry> _down;
};

}  // namespace engine::desktop
