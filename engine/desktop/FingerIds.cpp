/*
 * Hands out small ids for touch fingers from a list of those now down: Find looks a finger up by
 * device and number, and Up drops its entry so that the id can be taken again.
 */
#include "engine/desktop/FingerIds.h"

#include <algorithm>

namespace engine::desktop {

int FingerIds::Down(std::int64_t device, std::int64_t finger) {
    if (const int known = Find(device, finger); known >= 0) return known;
    int id = kFirstId;
    // With ids 1 and 3 taken, 2 is given.
    while (std::any_of(_down.begin(), _down.end(), [id](const Entry& e) { return e.id == id; }))
        ++id;
    _down.push_back({device, finger, id});
    return id;
}

int FingerIds::Find(std::int64_t device, std::int64_t finger) const {
    for (const Entry& e : _down)
        if (e.device == device && e.finger == finger) return e.id;
    return -1;
}

int FingerIds::Up(std::int64_t device, std::int64_t finger) {
    for (auto it = _down.begin(); it != _down.end(); ++it) {
        if (it->device != device || it->finger != finger) continue;
        const int id = it->id;
        _down.erase(it);
        return id;
    }
    return -1;
}

}  // namespace engine::desktop
