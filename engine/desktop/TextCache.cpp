/*
 * Looks up each text by its string and layout, and on a miss has the fitter choose lines and size
 * before the rasterizer draws them. Get stamps the entry with the current frame number; EndFrame,
 * called once a frame, compares those stamps, evicts old entries and then advances the number.
 */
#include "engine/desktop/TextCache.h"

#include <cmath>
#include <functional>

#include "engine/desktop/FontLibrary.h"

namespace engine::desktop {

TextCache::TextCache(TextRasterizer& rasterizer)
    : _rasterizer(&rasterizer), _fitter(rasterizer, rasterizer.fonts().language()) {}

std::size_t TextCache::Hash::operator()(const KeyView& k) const {
    std::size_t h = std::hash<std::string_view>{}(k.text);
    // Alignment and wrap share one value: align 1 with wrap gives 3, without it 2.
    for (int v : {k.layout.size, k.layout.minSize, k.layout.width, k.layout.height,
                  k.layout.align * 2 + (k.layout.wrap ? 1 : 0)})
        h = (h ^ static_cast<std::size_t>(v)) * 0x9E3779B97F4A7C15ull;
    return h;
}

TextEntry& TextCache::Get(std::string_view text, const TextBox& box, float alignX) {
    // Alignment is keyed in half steps, so 0, 0.5 and 1 become 0, 1 and 2; 0.6 also becomes 1 and
    // is drawn as 0.5.
    const int align = static_cast<int>(std::lround(alignX * 2.0f));
    const Layout layout{box.pixelSize, box.minPixelSize, box.size.x, box.size.y, align, box.wrap};
    auto it = _entries.find(KeyView{text, layout});
    if (it == _entries.end()) {
        TextEntry entry;
        const TextBlock block = _fitter.Fit(text, box);
        entry.image =
            _rasterizer->Render(block.lines, block.pixelSize, static_cast<float>(align) * 0.5f);
        entry.pixelSize = block.pixelSize;
        entry.fits = block.fits;
        ++_renders;
        it = _entries.emplace(Key{std::string(text), layout}, std::move(entry)).first;
    }
    it->second.lastUsed = _frame;
    return it->second;
}

TextEntry& TextCache::Get(std::string_view text, int pixelSize, float alignX) {
    TextBox box;
    box.pixelSize = pixelSize;
    box.minPixelSize = pixelSize;
    return Get(text, box, alignX);
}

void TextCache::EndFrame(std::uint64_t unusedFrames) {
    for (auto it = _entries.begin(); it != _entries.end();) {
        // With a limit of 120, an entry last used in frame 10 survives the end of frame 130 and
        // goes at the end of frame 131.
        if (_frame - it->second.lastUsed > unusedFrames) {
            // Texture 0 means the picture was never uploaded, so there is nothing to delete.
            if (it->second.texture) _released.push_back(it->second.texture);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
    ++_frame;
}

}  // namespace engine::desktop
