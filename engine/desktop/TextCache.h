#pragma once
// TextCache: rendered text kept while it is in use. A label drawn with the same string, box and
// alignment as last frame reuses its picture (laid out by a TextFitter on first use) (and the
// texture the renderer made of it); a picture unused for a while is dropped and its texture handed
// back for the renderer to delete. Score labels that change every frame thus cost one rendering per
// new value and nothing more.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/desktop/TextFitter.h"
#include "engine/desktop/TextImage.h"
#include "engine/desktop/TextRasterizer.h"

namespace engine::desktop {

struct TextEntry {
    TextImage image;
    int pixelSize = 0;          // the size it was drawn at
    bool fits = true;           // inside its box at that size
    std::uint32_t texture = 0;  // set by the renderer when it uploads the picture
    std::uint64_t lastUsed = 0;
};

class TextCache {
public:
    explicit TextCache(TextRasterizer& rasterizer);

    // The picture of that text laid out in the box; rendered on first use. The entry stays put
    // until evicted.
    TextEntry& Get(std::string_view text, const TextBox& box, float alignX = 0.0f);
    // One line per paragraph at that size, in no box.
    TextEntry& Get(std::string_view text, int pixelSize, float alignX = 0.0f);
    // Drops what has not been used for that many frames; their textures go to released().
    void EndFrame(std::uint64_t unusedFrames = 120);
    std::vector<std::uint32_t>& released() { return _released; }
    std::size_t size() const { return _entries.size(); }
    std::size_t renders() const { return _renders; }

private:
    // What a picture depends on besides its text.
    struct Layout {
        int size;
        int minSize;
        int width;
        int height;
        int align;
        bool wrap;
        bool operator==(const Layout&) const = default;
    };
    struct Key {
        std::string text;
        Layout layout;
    };
    struct KeyView {
        std::string_view text;
        Layout layout;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(const KeyView& k) const;
        std::size_t operator()(const Key& k) const { return (*this)(KeyView{k.text, k.layout}); }
    };
    struct Equal {
        using is_transparent = void;
        template <class A, class B>
        bool operator()(const A& a, const B& b) const {
            return a.layout == b.layout && std::string_view(a.text) == std::string_view(b.text);
        }
    };

    TextRasterizer* _rasterizer;
    TextFitter _fitter;
    std::unordered_map<Key, TextEntry, Hash, Equal> _entries;
    std::vector<std::uint32_t> _released;
    std::uint64_t _frame = 1;
    std::size_t _renders = 0;
};

}  // namespace engine::desktop
