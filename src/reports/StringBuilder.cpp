/*
 * Keeps a UTF-16 text in a buffer held at its full allocated size, with the used text in front and
 * blanks behind it. Append and Insert go through Grow, which takes the new size from GrownAlloc,
 * then copy the characters in and raise UsedBytes last. Range and size checks come before the
 * first change, so a refused call leaves text and counters alone. The copies rely on Buffer.size()
 * being AllocBytes / 2.
 */
#include "reports/StringBuilder.h"

#include <QStringView>
#include <algorithm>
#include <limits>

#include "base/VbError.h"

namespace trev {
namespace {

constexpr const char* kModule = "cStringBuilder";
constexpr int64_t kMaxBytes = std::numeric_limits<int32_t>::max();

int64_t BytesOf(std::u16string_view text) { return 2 * static_cast<int64_t>(text.size()); }

}  // namespace

// Adds in 64 bits so that the sum cannot wrap before it meets the limit. The shortfall is rounded
// up to whole chunks: with 16384 bytes allocated, a step of 16384 and 17000 wanted, 616 bytes are
// short, which gives one chunk and 32768 bytes.
int32_t cStringBuilder::GrownAlloc(int64_t usedBytes, int64_t neededBytes) const {
  const int64_t wanted = usedBytes + neededBytes;
  if (wanted > kMaxBytes) Raise(ErrOverflow);
  int64_t alloc = AllocBytes;
  if (wanted > alloc) {
    const int64_t chunks = (wanted - alloc + ChunkBytes - 1) / ChunkBytes;
    alloc += chunks * ChunkBytes;
    // Rounding up can pass the limit even where the wanted size itself still fits.
    if (alloc > kMaxBytes) Raise(ErrOverflow);
  }
  return static_cast<int32_t>(alloc);
}

void cStringBuilder::Grow(int64_t neededBytes) {
  const int32_t alloc = GrownAlloc(UsedBytes, neededBytes);
  if (alloc == AllocBytes) return;
  // Resized before AllocBytes changes, so a failed allocation leaves the counter matching the
  // buffer.
  Buffer.resize(static_cast<size_t>(alloc / 2), u' ');
  AllocBytes = alloc;
}

void cStringBuilder::Append(std::u16string_view text) {
  Trap("Append", kModule, [&] {
    if (text.empty()) return;
    Grow(BytesOf(text));
    std::copy(text.begin(), text.end(), Buffer.begin() + UsedBytes / 2);
    UsedBytes += static_cast<int32_t>(BytesOf(text));
  });
}

void cStringBuilder::AppendByVal(std::u16string_view text) {
  Trap("AppendByVal", kModule, [&] {
    // Growing can move the buffer and invalidate a view into it; the copy stays readable.
    const std::u16string copy(text);
    Append(copy);
  });
}

int32_t cStringBuilder::Find(std::u16string_view text, int32_t startIndex,
                             CompareMode compareMode) {
  int32_t found = 0;
  Trap("Find", kModule, [&] {
    // Turns the 1-based start into a 0-based offset; the result goes back by adding 1. In "abcabc"
    // a search for "abc" from 2 starts at offset 1, matches at 3 and returns 4.
    const int32_t from = std::max(startIndex, 1) - 1;
    if (from >= Length()) return;
    const QStringView used(Buffer.data(), Length());
    const QStringView wanted(text.data(), static_cast<qsizetype>(text.size()));
    const qsizetype at = used.indexOf(
        wanted, from, compareMode == TextCompare ? Qt::CaseInsensitive : Qt::CaseSensitive);
    if (at >= 0) found = static_cast<int32_t>(at + 1);
  });
  return found;
}

void cStringBuilder::HeapMinimize() {
  Trap("HeapMinimize", kModule, [&] {
    // With 49152 bytes allocated, 10000 used and a step of 16384, two steps come off and 16384
    // bytes remain.
    int32_t a = AllocBytes;
    while (a - UsedBytes > ChunkBytes) a -= ChunkBytes;
    if (a == AllocBytes) return;
    Buffer.resize(static_cast<size_t>(a / 2));
    Buffer.shrink_to_fit();
    AllocBytes = a;
  });
}

void cStringBuilder::Insert(int32_t index, std::u16string_view text) {
  Trap("Insert", kModule, [&] {
    if (index < 0 || 2 * static_cast<int64_t>(index) > UsedBytes) Raise(ErrSubscript);
    if (text.empty()) return;
    Grow(BytesOf(text));
    // Taken after Grow, because a resize may invalidate iterators.
    const auto at = Buffer.begin() + index;
    const auto end = Buffer.begin() + UsedBytes / 2;
    // The regions overlap: move from the end.
    std::copy_backward(at, end, end + static_cast<std::ptrdiff_t>(text.size()));
    std::copy(text.begin(), text.end(), at);
    UsedBytes += static_cast<int32_t>(BytesOf(text));
  });
}

void cStringBuilder::InsertByVal(int32_t index, std::u16string_view text) {
  Trap("InsertByVal", kModule, [&] {
    const std::u16string copy(text);
    Insert(index, copy);
  });
}

void cStringBuilder::Remove(int32_t index, int32_t count) {
  Trap("Remove", kModule, [&] {
    // Summed in 64 bits, so a large index plus count cannot wrap past the check.
    const int64_t end = 2 * (static_cast<int64_t>(index) + count);
    if (index < 0 || count < 0 || 2 * static_cast<int64_t>(index) > UsedBytes || end > UsedBytes)
      Raise(ErrSubscript);
    std::copy(Buffer.begin() + index + count, Buffer.begin() + UsedBytes / 2,
              Buffer.begin() + index);
    UsedBytes -= 2 * count;
    // The freed tail is spare room again: blanks.
    std::fill(Buffer.begin() + UsedBytes / 2, Buffer.begin() + UsedBytes / 2 + count, u' ');
  });
}

void cStringBuilder::SetChunkSize(int32_t characters) {
  Trap("ChunkSize", kModule, [&] {
    // A step of no characters could never make room.
    if (characters <= 0) Raise(ErrInvalidProperty);
    if (2 * static_cast<int64_t>(characters) > kMaxBytes) Raise(ErrOverflow);
    ChunkBytes = 2 * characters;
  });
}

void cStringBuilder::SetTheString(std::u16string_view text) {
  Trap("TheString", kModule, [&] {
    if (text.empty()) {
      Buffer = std::u16string();
      UsedBytes = AllocBytes = 0;
      return;
    }
    // Room for the text from offset 0, grown from the current allocation.
    const int32_t alloc = GrownAlloc(0, BytesOf(text));
    if (alloc != AllocBytes) Buffer.resize(static_cast<size_t>(alloc / 2), u' ');
    AllocBytes = alloc;
    std::copy(text.begin(), text.end(), Buffer.begin());
    // What the old text held beyond the new one is spare room again: blanks.
    const auto newEnd = Buffer.begin() + static_cast<std::ptrdiff_t>(text.size());
    // UsedBytes still holds the old length here; it must not be updated before this.
    const auto oldEnd = Buffer.begin() + UsedBytes / 2;
    if (oldEnd > newEnd) std::fill(newEnd, oldEnd, u' ');
    UsedBytes = static_cast<int32_t>(BytesOf(text));
  });
}

std::u16string cStringBuilder::ToString() const {
  return Buffer.substr(0, static_cast<size_t>(UsedBytes / 2));
}

}  // namespace trev
