// Fuzz target: any bytes as an acoustic load file, read into the front side
// (inputs of even length) or the rear side (odd length) of an open design.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/ReaderChecks.h"

using namespace trev;

namespace {

// The design open before every read (fuzz::LoadPrior), its grid cut to
// samples 0..64, so that the project file each read is written to and read
// back from stays short (inputs rarely hold more samples).
struct OpenDesign {
  std::unique_ptr<Model> prior = fuzz::LoadPrior();
  std::unique_ptr<Model> work;
  std::unique_ptr<Model> scratch;
  OpenDesign() {
    prior->design.Freq.NFreq = 64;
    work = std::make_unique<Model>(*prior);
    scratch = std::make_unique<Model>(*prior);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static OpenDesign open;
  const bool back = size % 2 == 1;
  bool read = false;
  const std::string fault = fuzz::CheckLoadInput(
      std::string(reinterpret_cast<const char*>(data), size), back, *open.work, *open.prior, *open.scratch, read);
  if (!fault.empty()) {
    std::fprintf(stderr, "load file reader: %s\n", fault.c_str());
    std::abort();
  }
  if (read) open.work->design.Loads = open.prior->design.Loads;  // the next input starts afresh
  return 0;
}
