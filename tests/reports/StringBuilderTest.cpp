// The growable text buffer: growth by whole chunks, insert and remove with
// their range errors (reported, the buffer unchanged), giving back spare
// chunks, replacing the content, the refused chunk size, and the search.

#include "reports/StringBuilder.h"

#include <gtest/gtest.h>

#include <string>

#include "support/RecordingHost.h"

namespace trev {
namespace {

// Each test gets an empty buffer and a host that records the error boxes. Failures inside the
// buffer come out as boxes rather than return values, so the tests call Box() after the steps they
// want to judge.
class StringBuilderTest : public ::testing::Test {
 protected:
  // The one box shown since the last call, or "" when none.
  std::string Box() {
    std::string title;
    // Several boxes give a count instead of a title, so an error reported twice does not pass for
    // one.
    if (host_.boxes.size() == 1) title = host_.boxes[0].title + " / " + host_.boxes[0].prompt;
    else if (!host_.boxes.empty()) title = std::to_string(host_.boxes.size()) + " boxes";
    // Clearing here limits the next call to boxes shown after this one.
    host_.Clear();
    return title;
  }

  test::RecordingHost host_;
  cStringBuilder sb_;
};

TEST_F(StringBuilderTest, GrowsByWholeChunksAndGivesTheTextBack) {
  EXPECT_EQ(sb_.Length(), 0);
  EXPECT_EQ(sb_.Capacity(), 0);
  EXPECT_EQ(sb_.ChunkSize(), 8192);
  EXPECT_EQ(sb_.ToString(), u"");

  sb_.Append(u"abc");
  EXPECT_EQ(sb_.Length(), 3);
  EXPECT_EQ(sb_.Capacity(), 8192);
  sb_.Append(u"");
  EXPECT_EQ(sb_.Length(), 3);

  cStringBuilder big;
  // 20000 characters need three chunks of 8192, which is 24576. A letter at each seventh place
  // makes a piece copied to the wrong position visible.
  std::u16string text(20000, u'x');
  for (size_t i = 0; i < text.size(); i += 7) text[i] = static_cast<char16_t>(u'a' + i % 26);
  big.Append(text);
  EXPECT_EQ(big.Capacity(), 24576);
  EXPECT_EQ(big.ToString(), text);

  // Pieces that end exactly on a chunk boundary, and one past it.
  cStringBuilder pieces;
  // 8192 single characters fill the first chunk exactly without a second being allocated; the next
  // character brings it.
  for (int i = 0; i < 8192; ++i) pieces.Append(u"y");
  EXPECT_EQ(pieces.Capacity(), 8192);
  pieces.AppendByVal(u"z");
  EXPECT_EQ(pieces.Capacity(), 16384);
  EXPECT_EQ(pieces.Length(), 8193);
  EXPECT_EQ(pieces.ToString().back(), u'z');
  EXPECT_EQ(Box(), "");
}

TEST_F(StringBuilderTest, InsertAndRemoveInsideTheUsedTextOnly) {
  // Positions count from 0, and the length itself is allowed and means the end. Index 3 in
  // "xabcdx" is the place in front of the c.
  sb_.Append(u"abcd");
  sb_.Insert(0, u"x");
  EXPECT_EQ(sb_.ToString(), u"xabcd");
  sb_.Insert(sb_.Length(), u"x");
  EXPECT_EQ(sb_.ToString(), u"xabcdx");
  sb_.InsertByVal(3, u"--");
  EXPECT_EQ(sb_.ToString(), u"xab--cdx");
  EXPECT_EQ(Box(), "");

  // One past the end and one before the start: the nearest positions that are refused.
  for (int32_t index : {sb_.Length() + 1, -1}) {
    sb_.Insert(index, u"x");
    EXPECT_EQ(Box(), "ERROR in Insert of cStringBuilder / Error: 9. Subscript out of range")
        << index;
    EXPECT_EQ(sb_.ToString(), u"xab--cdx");
  }

  cStringBuilder r;
  r.Append(u"abcd");
  r.Remove(1, 2);
  EXPECT_EQ(r.ToString(), u"ad");
  EXPECT_EQ(r.Capacity(), 8192);  // the allocation stays
  r.SetTheString(u"abcd");
  struct Range {
    int32_t index, count;
  };
  // 3 + 2 passes the length of 4, and a start of 5 is refused even with nothing to remove. A start
  // of 4 with a count of 0, further down, is accepted.
  for (Range bad : {Range{3, 2}, Range{-1, 1}, Range{1, -1}, Range{5, 0}}) {
    r.Remove(bad.index, bad.count);
    EXPECT_EQ(Box(), "ERROR in Remove of cStringBuilder / Error: 9. Subscript out of range")
        << bad.index << "," << bad.count;
    EXPECT_EQ(r.ToString(), u"abcd");
  }
  r.Remove(4, 0);
  r.Remove(0, 4);
  EXPECT_EQ(r.ToString(), u"");
  EXPECT_EQ(Box(), "");
}

TEST_F(StringBuilderTest, InsertThatGrowsTheBufferKeepsTheTextAroundIt) {
  // The buffer is full, so the ten characters force a second chunk while "BC" still has to move
  // behind the gap.
  std::u16string text(8190, u'a');
  text += u"BC";  // exactly one chunk
  sb_.Append(text);
  sb_.Insert(8190, std::u16string(10, u'-'));
  EXPECT_EQ(sb_.Capacity(), 16384);
  EXPECT_EQ(sb_.ToString(), std::u16string(8190, u'a') + std::u16string(10, u'-') + u"BC");
}

TEST_F(StringBuilderTest, HeapMinimizeLeavesAtMostOneSpareChunk) {
  sb_.Append(std::u16string(20000, u'a'));
  // Removing shortens the text but keeps three chunks, which is the spare room that HeapMinimize
  // then gives back.
  sb_.Remove(100, 19900);
  EXPECT_EQ(sb_.Length(), 100);
  EXPECT_EQ(sb_.Capacity(), 24576);
  sb_.HeapMinimize();
  EXPECT_EQ(sb_.Capacity(), 8192);
  EXPECT_EQ(sb_.ToString(), std::u16string(100, u'a'));
  sb_.HeapMinimize();
  EXPECT_EQ(sb_.Capacity(), 8192);
  // Appending after it grows again from the smaller allocation.
  sb_.Append(std::u16string(8100, u'b'));
  EXPECT_EQ(sb_.Capacity(), 16384);
  EXPECT_EQ(sb_.ToString(), std::u16string(100, u'a') + std::u16string(8100, u'b'));
}

TEST_F(StringBuilderTest, TheStringReplacesTheContentAndAnEmptyOneReleasesIt) {
  // 9000 characters take two chunks. The short text keeps both, the longer one grows to three, and
  // the empty one releases the memory.
  sb_.Append(std::u16string(9000, u'a'));
  sb_.SetTheString(u"new");
  EXPECT_EQ(sb_.ToString(), u"new");
  EXPECT_EQ(sb_.Capacity(), 16384);  // never reduced here
  EXPECT_EQ(sb_.Find(u"a"), 0);      // nothing of the old text is found
  sb_.SetTheString(std::u16string(20000, u'c'));
  EXPECT_EQ(sb_.Capacity(), 24576);
  sb_.SetTheString(u"");
  EXPECT_EQ(sb_.Capacity(), 0);
  EXPECT_EQ(sb_.Length(), 0);
  EXPECT_EQ(sb_.ToString(), u"");
}

TEST_F(StringBuilderTest, AChunkSizeOfNoCharactersIsRefused) {
  // A refused value leaves the former chunk size in force.
  for (int32_t n : {0, -5}) {
    sb_.SetChunkSize(n);
    EXPECT_EQ(Box(), "ERROR in ChunkSize of cStringBuilder / Error: 380. Invalid property value");
    EXPECT_EQ(sb_.ChunkSize(), 8192);
  }
  // With chunks of 10, the 13 characters need two.
  sb_.SetChunkSize(10);
  sb_.Append(u"0123456789abc");
  EXPECT_EQ(sb_.Capacity(), 20);
  EXPECT_EQ(sb_.ToString(), u"0123456789abc");
}

TEST_F(StringBuilderTest, FindSearchesTheUsedTextOnly) {
  // Results count from 1, and 0 means not found. The default comparison respects case, so "ALPHA"
  // is found at 12 and not at 1; a start below 1 searches from the beginning.
  sb_.Append(u"Alpha beta ALPHA");
  EXPECT_EQ(sb_.Find(u"ALPHA"), 12);
  EXPECT_EQ(sb_.Find(u"alpha", 1, cStringBuilder::TextCompare), 1);
  EXPECT_EQ(sb_.Find(u"alpha", 2, cStringBuilder::TextCompare), 12);
  EXPECT_EQ(sb_.Find(u"Alpha", -3), 1);
  EXPECT_EQ(sb_.Find(u"gamma"), 0);
  EXPECT_EQ(sb_.Find(u"a", 17), 0);
  // The spare room is blanks, but not text.
  EXPECT_EQ(sb_.Find(u"A  "), 0);
  EXPECT_EQ(sb_.Find(u"  "), 0);
}

}  // namespace
}  // namespace trev
