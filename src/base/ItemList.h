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

  std::string ReadString();
  double ReadDouble();
  float ReadFloat();
  int16_t ReadInt16();
  int32_t ReadInt32();
  bool ReadBool();
  // Reads an item of any type and drops it (headings).
  void Skip() { Next(); }

  // True when no item is left.
  bool AtEnd();

 private:
  struct Item {
    std::string_view text;
    bool quoted = false;
  };
  Item Next();
  void SkipLeading();
  double NumberOf(const Item& item);

  std::string_view text_;
  size_t pos_ = 0;
};

// The whole content of a file. Raises ErrFileNotFound when there is no file
// (or the path names a folder) and ErrPathFileAccess when it cannot be read;
// reason, when given, then receives the system's reason ("Permission denied").
std::string LoadTextFile(const std::string& path, std::string* reason = nullptr);

}  // namespace trev
