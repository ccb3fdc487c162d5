#pragma once
// The file-name part of a path.

#include <string>

namespace trev {

// The text after the last "/" or "\" (files written on Windows carry "\"),
// the whole path when it holds neither.
inline std::string ExtractFileName(const std::string& path) {
  const auto p = path.find_last_of("/\\");
  return p == std::string::npos ? path : path.substr(p + 1);
}

}  // namespace trev
