/*
 * Cuts UTF-8 text at the offsets ByteOfChar finds by passing over continuation bytes (10xxxxxx).
 */
#include "base/Chars.h"

namespace trev {
namespace {

// The byte offset of character n of s (s.size() when s has fewer).
size_t ByteOfChar(std::string_view s, size_t n) {
  size_t i = 0;
  for (; i < s.size(); ++i) {
    if ((static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) continue;  // continuation byte
    // For "aéb" and n = 2, the bytes at 0 and 1 count down, 2 is skipped, and 3 is returned.
    if (n == 0) return i;
    --n;
  }
  return s.size();
}

}  // namespace

size_t CharCount(std::string_view s) {
  size_t n = 0;
  for (char c : s)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  return n;
}

std::string LeftChars(std::string_view s, size_t n) {
  return std::string(s.substr(0, ByteOfChar(s, n)));
}

std::string MidChars(std::string_view s, size_t from, size_t n) {
  const size_t start = ByteOfChar(s, from);
  // start never exceeds s.size(), so substr cannot throw.
  const std::string_view rest = s.substr(start);
  return std::string(rest.substr(0, ByteOfChar(rest, n)));
}

std::string PadOrCut(std::string_view s, size_t n) {
  std::string out = LeftChars(s, n);
  // The cut leaves at most n characters, so this unsigned difference cannot wrap.
  out.append(n - CharCount(out), ' ');
  return out;
}

}  // namespace trev
