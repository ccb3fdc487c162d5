// Fuzz target: any bytes as the setup file.

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

#include "fuzz/ReaderChecks.h"

// Hands each input to the setup check and aborts on a non-empty fault text, so that the fuzzer
// reports that input as a crash.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // The process id keeps fuzzers running in parallel off each other's file.
  static const std::string path = "/tmp/trev-fuzz-setup-" + std::to_string(getpid());
  const std::string fault =
      trev::fuzz::CheckSetupInput(std::string(reinterpret_cast<const char*>(data), size), path);
  if (!fault.empty()) {
    std::fprintf(stderr, "setup file reader: %s\n", fault.c_str());
    std::abort();
  }
  return 0;
}
