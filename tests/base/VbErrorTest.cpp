/*
 * Runs bodies that fail or complete under Trap and reads the message boxes a RecordingHost
 * collects, so that the return value and the exact title and prompt texts are both pinned.
 */
#include <gtest/gtest.h>

#include "base/VbError.h"
#include "support/RecordingHost.h"

using namespace trev;

TEST(ErrorTrap, ReportsRoutineModuleNumberAndDescription) {
  test::RecordingHost host;
  bool reachedEnd = false;
  bool ok = Trap("ABCDtoH", "CALCS", [&] {
    // The error leaves the body at this call, so the next statement is not reached and Trap
    // reports the failure through its return value.
    Div(1.0, 0.0);
    reachedEnd = true;
  });
  EXPECT_FALSE(ok);
  EXPECT_FALSE(reachedEnd);
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].title, "ERROR in ABCDtoH of CALCS");
  EXPECT_EQ(host.boxes[0].prompt, "Error: 11. Division by zero");
  EXPECT_EQ(host.boxes[0].style, vbOKOnly);
}

TEST(ErrorTrap, CompletedBodyShowsNothing) {
  test::RecordingHost host;
  EXPECT_TRUE(Trap("Tline", "CALCS", [] {}));
  EXPECT_TRUE(host.boxes.empty());
}

TEST(ErrorTrap, DescriptionsOfTheNumbersUsed) {
  const std::pair<int, const char*> table[] = {
      {5, "Invalid procedure call or argument"}, {6, "Overflow"},
      {9, "Subscript out of range"},             {11, "Division by zero"},
      {13, "Type mismatch"},                     {53, "File not found"},
      {62, "Input past end of file"},            {75, "Path/File access error"},
      {380, "Invalid property value"},           {32755, "Cancel was selected."}};
  for (const auto& [n, text] : table) EXPECT_EQ(VbErrorDescription(n), text) << n;
}

TEST(ErrorTrap, IndexCheckRaisesSubscriptOutOfRange) {
  test::RecordingHost host;
  // 16001 is one past the upper bound, the smallest index above the range that has to raise error
  // 9.
  Trap("MainCalc", "CALCS", [] { CheckIndex(16001, 0, 16000); });
  ASSERT_EQ(host.boxes.size(), 1u);
  EXPECT_EQ(host.boxes[0].prompt, "Error: 9. Subscript out of range");
}
