#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

namespace farland {

// The frontier of a search: a radix heap, which needs estimates never to fall below the last one taken. Entries come
// out by rising band of estimates, and within a band the newest first, which spares nearly all comparisons.
class OpenList {
 public:
  struct Entry {
    uint32_t Estimate;
    uint32_t Cost;
    int Node;
  };

  bool Empty() const { return _Count == 0; }
  // No entry in the list, and none taken last, has a lower estimate.
  uint32_t Floor() const { return _Band << kBandBits; }

  void Clear() {
    for (auto& bucket : _Buckets) bucket.clear();
    _Band = _Count = 0;
  }

  void Push(Entry entry) {
    _File(entry);
    ++_Count;
  }

  Entry Pop() {
    if (_Buckets[0].empty()) _NextBand();
    const Entry entry = _Buckets[0].back();
    _Buckets[0].pop_back();
    --_Count;
    return entry;
  }

 private:
  static constexpr int kBandBits = 9;

  void _File(Entry entry) { _Buckets[std::bit_width((entry.Estimate >> kBandBits) ^ _Band)].push_back(entry); }

  void _NextBand() {
    auto& nearest = *std::find_if(_Buckets.begin(), _Buckets.end(), [](const auto& bucket) { return !bucket.empty(); });
    uint32_t lowest = UINT32_MAX;
    for (const Entry& entry : nearest) lowest = std::min(lowest, entry.Estimate);
    _Band = lowest >> kBandBits;
    for (const Entry& entry : nearest) _File(entry);
    nearest.clear();
  }

  // Bucket n holds the entries whose band first differs from _Band at bit n - 1.
  std::array<std::vector<Entry>, 33 - kBandBits> _Buckets;
  uint32_t _Band = 0;
  uint32_t _Count = 0;
};

}  // namespace farland
