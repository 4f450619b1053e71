#include "engine/desktop/TextCache.h"

#include <cmath>
#include <functional>

namespace engine::desktop {

std::size_t TextCache::Hash::operator()(const KeyView& k) const {
    const std::size_t h = std::hash<std::string_view>{}(k.text);
    return h ^ (static_cast<std::size_t>(k.size) * 0x9E3779B97F4A7C15ull) ^
           (static_cast<std::size_t>(k.align) << 7);
}

TextEntry& TextCache::Get(std::string_view text, int pixelSize, float alignX) {
    const int align = static_cast<int>(std::lround(alignX * 2.0f));
    auto it = _entries.find(KeyView{text, pixelSize, align});
    if (it == _entries.end()) {
        TextEntry entry;
        entry.image = _rasterizer->Render(text, pixelSize, static_cast<float>(align) * 0.5f);
        ++_renders;
        it = _entries.emplace(Key{std::string(text), pixelSize, align}, std::move(entry)).first;
    }
    it->second.lastUsed = _frame;
    return it->second;
}

void TextCache::EndFrame(std::uint64_t unusedFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (_frame - it->second.lastUsed > unusedFrames) {
            if (it->second.texture) _released.push_back(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

}  // namespace engine::desktop
