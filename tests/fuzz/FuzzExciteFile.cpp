// Fuzz target: any bytes as an excitation file chosen in the excitation
// dialog, shown and committed, with the design written and read back.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "fuzz/ReaderChecks.h"

using namespace trev;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::unique_ptr<Model> before = fuzz::ExciteStartModel();
  static const std::unique_ptr<Model> work = std::make_unique<Model>(*before);
  static const std::unique_ptr<Model> scratch = std::make_unique<Model>();
  const std::string fault = fuzz::CheckExciteInput(
      std::string(reinterpret_cast<const char*>(data), size), *work, *before, *scratch);
  if (!fault.empty()) {
    std::fprintf(stderr, "excitation file reader: %s\n", fault.c_str());
    std::abort();
  }
  // The next input starts from the same excitation.
  work->design.Excite = before->design.Excite;
  work->exciteEdit = before->exciteEdit;
  return 0;
}
