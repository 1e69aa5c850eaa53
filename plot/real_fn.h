// A non-owning reference to a real function of one real: what a program hands
// to the scale dialogue, the table walk and the curve tracer.
#pragma once

#include <memory>
#include <type_traits>

class RealFn {
 public:
  // A plain function such as LinExpModel.
  RealFn(double (*fn)(double))  // NOLINT: implicit on purpose
      : object_(nullptr), fn_(fn), call_(&CallPlain) {}

  // Refers to the callable `f` (usually a lambda), which must outlive the
  // RealFn: pass it straight into the call that uses it.
  template <typename F,
            typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, RealFn> &&
                                        !std::is_convertible_v<F, double (*)(double)>>>
  RealFn(F&& f)  // NOLINT: implicit on purpose
      : object_(const_cast<void*>(static_cast<const void*>(std::addressof(f)))),
        fn_(nullptr),
        call_([](const RealFn& self, double x) -> double {
          return (*static_cast<std::remove_reference_t<F>*>(self.object_))(x);
        }) {}

  double operator()(double x) const { return call_(*this, x); }

 private:
  static double CallPlain(const RealFn& self, double x) { return self.fn_(x); }

  void* object_;
  double (*fn_)(double);
  double (*call_)(const RealFn&, double);
};
