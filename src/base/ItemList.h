#pragma once
// The item-list text form of the program's own files (project file, setup
// file): items of a line separated by commas, every line ended by CR LF,
// strings in double quotes, Booleans as #TRUE# / #FALSE#, numbers in their
// default text form with a point.
//
// ItemWriter builds the text in memory; the caller saves it in one piece.
// ItemReader walks a text held in memory (read once with LoadTextFile) item by
// item without copying it. Items are separated by commas or line ends (CR LF,
// CR or LF); blanks and line ends before an item are skipped; a quoted string
// is one item even when it holds commas and ends at the next double quote.
// Line boundaries are not checked, so headings are read as ordinary items.
//
// Typed reads raise the classic errors (VbError): past the last item
// ErrInputPastEnd, an item that is not of the requested type ErrTypeMismatch,
// a number beyond the range of the requested integer or Single ErrOverflow.
//  - a string read takes a quoted item without its quotes, an unquoted item as
//    the text up to the comma or line end, blanks around it removed;
//  - a number read takes an unquoted number, #TRUE# as -1 and #FALSE# as 0 and
//    an empty item as 0; the texts of numbers that are not finite ("1.#INF",
//    "-1.#INF", "1.#QNAN", "-1.#IND") as those numbers; a quoted item is a
//    type mismatch;
//  - integer reads round half to even, as the classic conversion does;
//  - a Boolean read takes #TRUE#/#FALSE# or a number (True when not 0).

#include <cstdint>
#include <string>
#include <string_view>

namespace trev {

class ItemWriter {
 public:
  ItemWriter& Str(std::string_view s);
  ItemWriter& Bool(bool b);
  ItemWriter& Num(double x);
  ItemWriter& Num(float x);
  ItemWriter& Num(int16_t x);
  ItemWriter& Num(int32_t x);
  // Ends the current line with CR LF.
  void EndLine();
  // A line holding one string (a heading).
  void Line(std::string_view s) { Str(s).EndLine(); }

  const std::string& Text() const { return out_; }
  // Hands over the text built so far, leaving the writer empty.
  std::string TakeText() { return std::move(out_); }
  void Reserve(size_t n) { out_.reserve(n); }

 private:
  void Separate();
  std::string out_;
  bool midLine_ = false;
};

class ItemReader {
 public:
  explicit ItemReader(std::string_view text) : text_(text) {}

  // Each read may name the item it takes (and its indexes, -1 for none);
  // ItemName then gives the name of the item read last, for the messages.
  std::string ReadString(const char* name = nullptr, int i = -1, int j = -1);
  double ReadDouble(const char* name = nullptr, int i = -1, int j = -1);
  float ReadFloat(const char* name = nullptr, int i = -1, int j = -1);
  int16_t ReadInt16(const char* name = nullptr, int i = -1, int j = -1);
  int32_t ReadInt32(const char* name = nullptr, int i = -1, int j = -1);
  bool ReadBool(const char* name = nullptr, int i = -1, int j = -1);
  // Reads an item of any type and drops it.
  void Skip() { Name(nullptr, -1, -1), Next(); }

  // Reads a heading: one quoted text standing alone on its line. Its words
  // are not compared, so edited headings read the same; anything else (a
  // line of numbers, a text among other items) raises a type mismatch that
  // says a heading such as example was expected. Returns the heading's text.
  std::string ReadHeading(std::string_view example);
  // Raises unless the text ends after the item read last, with blanks and
  // line ends after it only: a text that goes on is out of step with what
  // was read, and a last item without its line end was cut short.
  void ExpectEnd();

  // True when no item is left.
  bool AtEnd();

  // The line (from 1) of the item read last, or of what stood where an
  // item was looked for.
  int Line() const;
  // "NFreq", "ZinElecRe(37)", "DispFactor(3, 37)" for the item read last;
  // empty when it had no name.
  std::string ItemName() const;

 private:
  enum class Separator { Comma, LineEnd, End };
  struct Item {
    std::string_view text;
    bool quoted = false;
    bool startsLine = false;  // the first item of its line
  };
  Item Next();
  void SkipLeading();
  double NumberOf(const Item& item);
  void Name(const char* name, int i, int j) {
    name_ = name;
    i_ = i;
    j_ = j;
  }

  std::string_view text_;
  size_t pos_ = 0;
  size_t itemStart_ = 0;        // where the item read last begins
  bool startsLine_ = true;      // the next item is the first of its line
  Separator last_ = Separator::LineEnd;  // what ended the item read last
  const char* name_ = nullptr;
  int i_ = -1, j_ = -1;
};

// The whole content of a file. The file is opened without waiting and
// checked on the opened descriptor, so only a regular file is ever read.
// Raises ErrFileNotFound when there is no file (or the path names a folder)
// and ErrPathFileAccess when it cannot be read, is not a regular file (a FIFO,
// a device) or is larger than maxSize bytes (refused before reading); reason,
// when given, then receives the reason ("Permission denied", "not a regular
// file", TooLargeReason).
std::string LoadTextFile(const std::string& path, std::string* reason = nullptr,
                         uint64_t maxSize = UINT64_MAX);

// "too large: <size> bytes, the limit is <maxSize> bytes"
std::string TooLargeReason(uint64_t size, uint64_t maxSize);

}  // namespace trev
