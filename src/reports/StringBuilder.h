#pragma once
// cStringBuilder: a text of 16-bit characters that grows in fixed chunks, so
// that a long text assembled from many small pieces (the graph-data text, one
// short line per sample) is not copied whole at every append. The spare room
// of the last chunk is kept filled with blanks and takes each new piece
// directly; a new chunk is added only when a piece does not fit.
//
// Sizes are counted in bytes internally (two per character) in 32-bit signed
// fields; every size the interface shows is in characters and every position
// is a character index.
//
// Every operation traps its own errors with the box
// "ERROR in <operation> of cStringBuilder" and returns, leaving the buffer as
// it was: an index or range outside the used text is error 9, a size beyond
// 32 bits error 6, a chunk size of 0 or below error 380 (refused; the step
// stays as it was).

#include <cstdint>
#include <string>
#include <string_view>

namespace trev {

class cStringBuilder {
 public:
  // Comparison modes of Find.
  enum CompareMode : int { BinaryCompare = 0, TextCompare = 1 };

  cStringBuilder() = default;

  // Adds text after the used part.
  void Append(std::u16string_view text);
  // Append of its own copy of text (text may lie inside this buffer).
  void AppendByVal(std::u16string_view text);
  // The 1-based position of the first occurrence of text in the used text,
  // searching from character startIndex (from the first when startIndex < 1);
  // 0 when there is none. TextCompare ignores case (Unicode case folding).
  int32_t Find(std::u16string_view text, int32_t startIndex = 1,
               CompareMode compareMode = BinaryCompare);
  // Gives back spare chunks: afterwards at most one chunk is spare.
  void HeapMinimize();
  // Inserts text before character index (0 at the start, Length() at the end).
  void Insert(int32_t index, std::u16string_view text);
  void InsertByVal(int32_t index, std::u16string_view text);
  // Removes count characters from character index (0-based).
  void Remove(int32_t index, int32_t count);

  int32_t Capacity() const { return AllocBytes / 2; }
  int32_t ChunkSize() const { return ChunkBytes / 2; }
  void SetChunkSize(int32_t characters);
  int32_t Length() const { return UsedBytes / 2; }
  // Replaces the whole content; an empty text also releases the allocation.
  void SetTheString(std::u16string_view text);
  // The used text.
  std::u16string ToString() const;

 private:
  // The allocation grown by whole chunks until neededBytes fit after
  // usedBytes; raises the overflow error beyond 32 bits. Changes nothing.
  int32_t GrownAlloc(int64_t usedBytes, int64_t neededBytes) const;
  void Grow(int64_t neededBytes);

  std::u16string Buffer;     // the used text, then blanks up to the allocation
  int32_t ChunkBytes = 16384;  // growth step: 8192 characters
  int32_t UsedBytes = 0;
  int32_t AllocBytes = 0;
};

}  // namespace trev
