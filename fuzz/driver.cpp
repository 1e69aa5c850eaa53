// SPDX-License-Identifier: GPL-3.0-or-later
// Standalone driver for the fuzz targets when libFuzzer is not linked in:
//
//   fuzz_<name> [--runs N] [--seed S] [--max-len L] [files or directories...]
//
// Runs every given corpus file once, then N inputs made from a fixed seed:
// mutations of the corpus inputs and plain random bytes. The same seed gives
// the same inputs on every machine. Each input is passed in a buffer of
// exactly its size, so that a sanitizer sees any read past its end. An input
// that fails an invariant (abort) or a sanitizer check is written to
// fuzz-failure-<pid> in the working directory before the process dies.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Under AddressSanitizer the failing input is also saved when a sanitizer
// (not an abort) ends the process.
#if defined(__SANITIZE_ADDRESS__)
#define FUZZ_HAVE_SANITIZER_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define FUZZ_HAVE_SANITIZER_CALLBACK 1
#endif
#endif
#ifdef FUZZ_HAVE_SANITIZER_CALLBACK
#include <sanitizer/common_interface_defs.h>
#endif

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

using Bytes = std::vector<std::uint8_t>;

// The input being run, for the failure handlers.
const std::uint8_t* g_current = nullptr;
std::size_t g_currentSize = 0;

// Async-signal-safe: only open, write and close.
void SaveCurrentInput() {
  if (g_current == nullptr) return;
  char name[64] = "fuzz-failure-";
  // The pid in decimal, without snprintf.
  char digits[24];
  int n = 0;
  for (long pid = static_cast<long>(getpid()); pid > 0 && n < 20; pid /= 10) {
    digits[n++] = static_cast<char>('0' + pid % 10);
  }
  std::size_t len = std::strlen(name);
  while (n > 0) name[len++] = digits[--n];
  name[len] = '\0';
  const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (fd < 0) return;
  std::size_t done = 0;
  while (done < g_currentSize) {
    const ssize_t w = write(fd, g_current + done, g_currentSize - done);
    if (w <= 0) break;
    done += static_cast<std::size_t>(w);
  }
  close(fd);
  static const char kNote[] = "failing input written to ";
  [[maybe_unused]] ssize_t ignored = write(STDERR_FILENO, kNote, sizeof kNote - 1);
  ignored = write(STDERR_FILENO, name, len);
  ignored = write(STDERR_FILENO, "\n", 1);
  g_current = nullptr;
}

void OnAbort(int signal) {
  SaveCurrentInput();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void Run(const Bytes& input) {
  // An exactly sized heap copy: reading one byte past the end is caught.
  std::unique_ptr<std::uint8_t[]> copy(new std::uint8_t[input.size()]);
  std::copy(input.begin(), input.end(), copy.get());
  g_current = copy.get();
  g_currentSize = input.size();
  LLVMFuzzerTestOneInput(copy.get(), input.size());
  g_current = nullptr;
}

bool ReadFile(const std::filesystem::path& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

// Bytes that structure the inputs of the targets: line ends, backspace,
// tags and keys of layouts, script actions, signs, digits, code page edges.
constexpr std::uint8_t kInteresting[] = {
    0x00, 0x08, '\t', '\n', '\r', ' ', '#', '+', ',', '-', '.', '0', '1', '9',
    '<',  '=',  '>',  '@',  '\\', 'e', 'x', 0x7F, 0x80, 0xC3, 0xE2, 0xFE, 0xFF};

constexpr std::string_view kTokens[] = {
    "\n",          "\r\n",       "<x=",         "<button=b,", "<terminal=t,", "<updowncontrol=u,",
    "<hline>",     "<save=s>",   "<restore=s>", "xs=",        "lines=",       "scrollback=",
    "@start ",     "@click ",    "@clear",      "@ende",      "@close",       "2147483648",
    "-2147483649", "1e308",      "0x1p-1074",   "nan",        "inf",          "99999999999999999999"};

class Mutator {
 public:
  Mutator(std::uint64_t seed, std::size_t maxLen) : rng_(seed), maxLen_(maxLen) {}

  // Uniform enough in [0, n) for n well below 2^64; n > 0.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }

  Bytes RandomBytes() {
    Bytes out(Below(std::min<std::size_t>(maxLen_, 256) + 1));
    for (std::uint8_t& b : out) b = static_cast<std::uint8_t>(rng_());
    return out;
  }

  Bytes Mutate(Bytes data, const std::vector<Bytes>& corpus) {
    const std::size_t steps = 1 + Below(6);
    for (std::size_t s = 0; s < steps; ++s) Step(data, corpus);
    if (data.size() > maxLen_) data.resize(maxLen_);
    return data;
  }

 private:
  void Step(Bytes& d, const std::vector<Bytes>& corpus) {
    switch (Below(9)) {
      case 0:  // flip a bit
        if (!d.empty()) d[Below(d.size())] ^= static_cast<std::uint8_t>(1u << Below(8));
        break;
      case 1:  // set a random byte
        if (!d.empty()) d[Below(d.size())] = static_cast<std::uint8_t>(rng_());
        break;
      case 2:  // insert an interesting byte
        d.insert(d.begin() + static_cast<std::ptrdiff_t>(Below(d.size() + 1)),
                 kInteresting[Below(std::size(kInteresting))]);
        break;
      case 3: {  // insert a token
        const std::string_view t = kTokens[Below(std::size(kTokens))];
        d.insert(d.begin() + static_cast<std::ptrdiff_t>(Below(d.size() + 1)), t.begin(), t.end());
        break;
      }
      case 4: {  // erase a range
        if (d.empty()) break;
        const std::size_t at = Below(d.size());
        const std::size_t n = 1 + Below(std::min<std::size_t>(d.size() - at, 16));
        d.erase(d.begin() + static_cast<std::ptrdiff_t>(at),
                d.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
      }
      case 5: {  // duplicate a range somewhere else
        if (d.empty()) break;
        const std::size_t at = Below(d.size());
        const std::size_t n = 1 + Below(std::min<std::size_t>(d.size() - at, 64));
        const Bytes piece(d.begin() + static_cast<std::ptrdiff_t>(at),
                          d.begin() + static_cast<std::ptrdiff_t>(at + n));
        const std::size_t times = 1 + Below(4);
        for (std::size_t k = 0; k < times; ++k) {
          d.insert(d.begin() + static_cast<std::ptrdiff_t>(Below(d.size() + 1)), piece.begin(),
                   piece.end());
        }
        break;
      }
      case 6: {  // splice in a piece of another corpus input
        if (corpus.empty()) break;
        const Bytes& other = corpus[Below(corpus.size())];
        if (other.empty()) break;
        const std::size_t at = Below(other.size());
        const std::size_t n = 1 + Below(other.size() - at);
        d.insert(d.begin() + static_cast<std::ptrdiff_t>(Below(d.size() + 1)),
                 other.begin() + static_cast<std::ptrdiff_t>(at),
                 other.begin() + static_cast<std::ptrdiff_t>(at + n));
        break;
      }
      case 7:  // cut the tail
        if (!d.empty()) d.resize(Below(d.size()));
        break;
      default: {  // insert a decimal number of random magnitude
        if (d.empty()) break;
        const std::size_t at = Below(d.size());
        std::string number = std::to_string(static_cast<std::int64_t>(rng_()) >> Below(63));
        d.insert(d.begin() + static_cast<std::ptrdiff_t>(at), number.begin(), number.end());
        break;
      }
    }
  }

  std::mt19937_64 rng_;
  std::size_t maxLen_;
};

bool ParseCount(const char* text, std::uint64_t& out) {
  char* end = nullptr;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (end == text || *end != '\0') return false;
  out = v;
  return true;
}

int Usage(const char* self) {
  std::fprintf(stderr, "usage: %s [--runs N] [--seed S] [--max-len L] [files or directories...]\n",
               self);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::uint64_t runs = 1000;
  std::uint64_t seed = 1;
  std::uint64_t maxLen = 4096;
  std::vector<std::filesystem::path> paths;
  for (int i = 1; i < argc; ++i) {
    const std::string_view arg = argv[i];
    std::uint64_t* target = arg == "--runs"      ? &runs
                            : arg == "--seed"    ? &seed
                            : arg == "--max-len" ? &maxLen
                                                 : nullptr;
    if (target != nullptr) {
      if (i + 1 >= argc || !ParseCount(argv[i + 1], *target)) return Usage(argv[0]);
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return Usage(argv[0]);
    } else {
      paths.emplace_back(arg);
    }
  }
  if (maxLen == 0) return Usage(argv[0]);

  std::signal(SIGABRT, OnAbort);
#ifdef FUZZ_HAVE_SANITIZER_CALLBACK
  __sanitizer_set_death_callback(SaveCurrentInput);
#endif

  // Corpus files, directories in name order so that runs are repeatable.
  std::vector<Bytes> corpus;
  for (const auto& path : paths) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) {
      for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
      }
      std::sort(files.begin(), files.end());
    } else {
      files.push_back(path);
    }
    for (const auto& file : files) {
      Bytes data;
      if (!ReadFile(file, data)) {
        std::fprintf(stderr, "%s: cannot read %s\n", argv[0], file.c_str());
        return 2;
      }
      corpus.push_back(std::move(data));
    }
  }

  for (const Bytes& input : corpus) Run(input);

  // Mostly mutations of earlier inputs (they get deep into the parsers), some
  // raw bytes. Without coverage feedback, a share of the generated inputs is
  // kept in the pool so that mutations can build on each other.
  constexpr std::size_t kPoolMax = 256;
  std::vector<Bytes> pool = corpus;
  const std::size_t fixed = pool.size();
  Mutator mutator(seed, static_cast<std::size_t>(maxLen));
  for (std::uint64_t r = 0; r < runs; ++r) {
    Bytes input = !pool.empty() && mutator.Below(8) != 0
                      ? mutator.Mutate(pool[mutator.Below(pool.size())], pool)
                      : mutator.Mutate(mutator.RandomBytes(), pool);
    Run(input);
    if (mutator.Below(16) == 0) {
      if (pool.size() < fixed + kPoolMax) {
        pool.push_back(std::move(input));
      } else {
        pool[fixed + mutator.Below(kPoolMax)] = std::move(input);
      }
    }
  }
  std::printf("%s: %zu corpus inputs and %llu generated inputs (seed %llu), no failure\n", argv[0],
              corpus.size(), static_cast<unsigned long long>(runs),
              static_cast<unsigned long long>(seed));
  return 0;
}
