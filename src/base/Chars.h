#pragma once
// Characters of UTF-8 texts: the routines count characters, not bytes, so a
// cut never splits a character.

#include <cstddef>
#include <string>
#include <string_view>

namespace trev {

// The number of characters of s.
size_t CharCount(std::string_view s);
// The first n characters of s.
std::string LeftChars(std::string_view s, size_t n);
// n characters of s from character `from` (0-based); fewer at its end.
std::string MidChars(std::string_view s, size_t from, size_t n);
// s cut or padded with blanks to exactly n characters.
std::string PadOrCut(std::string_view s, size_t n);

}  // namespace trev
