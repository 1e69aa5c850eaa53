// A non-owning reference to a real function of one real: what a program hands
// to the scale dialogue, the table walk and the curve tracer.
#pragma once

#include <memory>
#include <type_traits>

class RealFn {
 public:
  // A plain function, a captureless lambda, or any other callable, which must
  // then outlive the RealFn: pass it straight into the call that uses it.
  template <typename F,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, RealFn>>>
  RealFn(F&& f) {  // NOLINT: implicit, so that a function can be passed directly
    if constexpr (std::is_convertible_v<F, double (*)(double)>) {
      fn_ = f;
      call_ = [](const RealFn& self, double x) { return self.fn_(x); };
    } else {
      object_ = const_cast<void*>(static_cast<const void*>(std::addressof(f)));
      call_ = [](const RealFn& self, double x) -> double {
        return (*static_cast<std::remove_reference_t<F>*>(self.object_))(x);
      };
    }
  }

  double operator()(double x) const { return call_(*this, x); }

 private:
  void* object_ = nullptr;
  double (*fn_)(double) = nullptr;
  double (*call_)(const RealFn&, double) = nullptr;
};
