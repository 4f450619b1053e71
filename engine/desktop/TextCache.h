#pragma once
// TextCache: rendered text kept while it is in use. A label drawn with the same string, size and
// alignment as last frame reuses its picture (and the texture the renderer made of it); a picture
// unused for a while is dropped and its texture handed back for the renderer to delete. Score
// labels that change every frame thus cost one rendering per new value and nothing more.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/desktop/TextImage.h"
#include "engine/desktop/TextRasterizer.h"

namespace engine::desktop {

struct TextEntry {
    TextImage image;
    std::uint32_t texture = 0;  // set by the renderer when it uploads the picture
    std::uint64_t lastUsed = 0;
};

class TextCache {
public:
    explicit TextCache(TextRasterizer& rasterizer) : _rasterizer(&rasterizer) {}

    // The picture of that text; rendered on first use. The entry stays put until evicted.
    TextEntry& Get(std::string_view text, int pixelSize, float alignX = 0.0f);
    // Drops what has not been used for that many frames; their textures go to released().
    void EndFrame(std::uint64_t unusedFrames = 120);
    std::vector<std::uint32_t>& released() { return _released; }
    std::size_t size() const { return _entries.size(); }
    std::size_t renders() const { return _renders; }

private:
    struct Key {
        std::string text;
        int size;
        int align;
    };
    struct KeyView {
        std::string_view text;
        int size;
        int align;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const {
            return (*this)(KeyView{k.text, k.size, k.align});
        }
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.size == b.size && a.align == b.align &&
                   std::string_view(a.text) == std::string_view(b.text);
        }
    };

    TextRasterizer* _rasterizer;
    std::unordered_map<Key, TextEntry, Hash, Equal> _entries;
    std::vector<std::uint32_t> _released;
    std::uint64_t _frame = 1;
    std::size_t _renders = 0;
};

}  // namespace engine::desktop
