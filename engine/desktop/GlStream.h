#pragma once
// Streaming per-frame data into a GL buffer: the buffer grows to twice the largest frame's need
// and is then refilled in place, so a steady scene stops allocating after its busiest frame.
#include <cstddef>
#include <cstdint>

namespace engine::desktop {

// Fills the start of the buffer bound to target (a GL enum) with bytes of data; capacity is the
// buffer's size, kept by the caller.
void StreamToBuffer(std::uint32_t target, const void* data, std::size_t bytes,
                    std::size_t& capacity);

}  // namespace engine::desktop
