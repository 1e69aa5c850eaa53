// SPDX-License-Identifier: GPL-3.0-or-later
// A non-owning reference to a real function of one real: what a program hands
// to the scale dialogue, the table walk and the curve tracer.
#pragma once

#include <memory>
#include <type_traits>

class RealFn {
 public:
  // A plain function, a captureless lambda, or any other callable, which must
  // then outlive the RealFn: pass it straight into the call that uses it.
  // A callable object may also offer Many(xs, ys, count), giving each ys[k]
  // the bits of a call at xs[k] but computing them together.
  template <typename F,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, RealFn>>>
  RealFn(F&& f) {  // NOLINT: implicit, so that a function can be passed directly
    using Object = std::remove_reference_t<F>;
    if constexpr (std::is_convertible_v<F, double (*)(double)>) {
      fn_ = f;
      call_ = [](const RealFn& self, double x) { return self.fn_(x); };
    } else {
      object_ = const_cast<void*>(static_cast<const void*>(std::addressof(f)));
      call_ = [](const RealFn& self, double x) -> double {
        return (*static_cast<Object*>(self.object_))(x);
      };
      if constexpr (requires(Object& g, const double* xs, double* ys, int count) {
                      g.Many(xs, ys, count);
                    }) {
        many_ = [](const RealFn& self, const double* xs, double* ys, int count) {
          static_cast<Object*>(self.object_)->Many(xs, ys, count);
        };
      }
    }
  }

  double operator()(double x) const { return call_(*this, x); }

  // ys[k] = f(xs[k]) for k = 0 .. count-1, through the callable's Many when it
  // has one, otherwise one call per x in order.
  void Many(const double* xs, double* ys, int count) const {
    if (many_ != nullptr) {
      many_(*this, xs, ys, count);
      return;
    }
    for (int k = 0; k < count; ++k) ys[k] = call_(*this, xs[k]);
  }

 private:
  void* object_ = nullptr;
  double (*fn_)(double) = nullptr;
  double (*call_)(const RealFn&, double) = nullptr;
  void (*many_)(const RealFn&, const double*, double*, int) = nullptr;
};
