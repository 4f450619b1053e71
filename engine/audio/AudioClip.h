#pragma once
// A sound by name. The clip carries what a backend needs to make it sound (where its samples come
// from) and its length, so that a backend without a sound card can still tell when it would end.
#include <memory>
#include <string>

namespace engine {

struct AudioClip {
    std::string name;
    float length = 0.0f;  // seconds
    std::string source;   // file or resource the samples are read from; empty for generated clips
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace engine
