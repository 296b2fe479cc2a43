// When a stream's checks of its own validity can be skipped.
#pragma once

#include <atomic>
#include <cstdint>

namespace structured::detail {

// Moves on whenever an element is marked removed or a storage reverted or
// rebased anywhere: a stream found valid while it read the same number is
// valid still. Starts at 1.
inline std::atomic<uint64_t> validityEpoch{1};
inline uint64_t ValidityEpoch() { return validityEpoch.load(std::memory_order_acquire); }
inline void InvalidateChecks() { validityEpoch.fetch_add(1, std::memory_order_acq_rel); }

}  // namespace structured::detail
