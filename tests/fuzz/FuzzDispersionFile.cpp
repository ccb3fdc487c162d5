// Fuzz target: any bytes as a velocity dispersion file, read into the
// piezoelectric stack's slots of an open design.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <unistd.h>

#include "fuzz/ReaderChecks.h"

using namespace trev;

namespace {

// The design open before every read, the one the read works on, the one the
// project file is read back into, and the scratch file.
struct OpenDesign {
  std::unique_ptr<Model> prior = fuzz::DispersionPrior(TREV_SOURCE_DIR);
  std::unique_ptr<Model> work = std::make_unique<Model>(*prior);
  std::unique_ptr<Model> scratch = std::make_unique<Model>();
  std::string path = "/tmp/trev-fuzz-dispersion-" + std::to_string(::getpid()) + ".csv";
  ~OpenDesign() { std::remove(path.c_str()); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static OpenDesign open;
  const std::string fault = fuzz::CheckDispersionInput(
      std::string(reinterpret_cast<const char*>(data), size), open.path, *open.work, *open.prior,
      *open.scratch);
  if (!fault.empty()) {
    std::fprintf(stderr, "dispersion file reader: %s\n", fault.c_str());
    std::abort();
  }
  // The next input starts from the same design (a read changes the
  // stack's two slots and the write the number of samples).
  for (int s : {0, 11}) {
    open.work->design.Disp.DispFactor[s] = open.prior->design.Disp.DispFactor[s];
    open.work->design.Disp.DispFileName[s] = open.prior->design.Disp.DispFileName[s];
    open.work->design.Disp.DispFileComment[s] = open.prior->design.Disp.DispFileComment[s];
  }
  open.work->design.Freq.NFreq = open.prior->design.Freq.NFreq;
  return 0;
}
