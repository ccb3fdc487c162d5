// Fuzz target: any bytes as a project file.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/ReaderChecks.h"

using namespace trev;

namespace {

// The design open before every read: a shipped sample, or an empty model.
struct OpenDesign {
  std::unique_ptr<Model> prior = std::make_unique<Model>();
  std::unique_ptr<Model> work;
  OpenDesign() {
    fuzz::ReadSampleDesign(*prior, "single layer 3.5MHz.dat");
    work = std::make_unique<Model>(*prior);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static OpenDesign open;
  bool read = false;
  const std::string fault = fuzz::CheckProjectInput(
      std::string(reinterpret_cast<const char*>(data), size), *open.work, *open.prior, read);
  if (!fault.empty()) {
    std::fprintf(stderr, "project file reader: %s\n", fault.c_str());
    std::abort();
  }
  if (read) *open.work = *open.prior;  // the next input starts from the same design
  return 0;
}
