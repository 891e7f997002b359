#pragma once
// Fixed-size global tables with checked access: an index outside the table is
// error 9, never undefined behaviour. The first index varies fastest in storage.
#include <array>
#include <cstddef>
#include <string>
#include <type_traits>

#include "common/error.h"

namespace tv {

template <class T, int... Dims>
class Table {
  static constexpr int kRank = sizeof...(Dims);
  static constexpr std::array<int, kRank> kDims{Dims...};
  static constexpr std::size_t kSize = (static_cast<std::size_t>(Dims) * ...);

 public:
  using value_type = T;
  static constexpr std::size_t size() { return kSize; }
  static constexpr int dim(int k) { return kDims[k]; }

  // Indices are whole numbers: convert a table value with cint() first.
  template <class... I>
    requires(std::is_integral_v<I> && ...)
  T& operator()(I... idx) {
    return v_[offset(static_cast<long long>(idx)...)];
  }
  template <class... I>
    requires(std::is_integral_v<I> && ...)
  const T& operator()(I... idx) const {
    return v_[offset(static_cast<long long>(idx)...)];
  }
  // Flat storage access, checked as well.
  T& flat(long long i) {
    if (i < 0 || i >= static_cast<long long>(kSize)) raise_error(ERR_SUBSCRIPT);
    return v_[i];
  }
  void clear() { v_.fill(T{}); }
  std::array<T, kSize>& raw() { return v_; }
  const std::array<T, kSize>& raw() const { return v_; }

 private:
  template <class... I>
  static std::size_t offset(I... idx) {
    static_assert(sizeof...(I) == kRank, "wrong number of indices");
    const long long ix[] = {idx...};
    std::size_t off = 0, mul = 1;
    for (int k = 0; k < kRank; ++k) {
      if (ix[k] < 0 || ix[k] >= kDims[k]) raise_error(ERR_SUBSCRIPT);
      off += static_cast<std::size_t>(ix[k]) * mul;
      mul *= static_cast<std::size_t>(kDims[k]);
    }
    return off;
  }
  std::array<T, kSize> v_{};
};

}  // namespace tv
