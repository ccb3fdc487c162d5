// The program's entry point. The main window is not built yet: the program
// says so and exits.
#include <cstdio>

int main() {
  std::puts("Trevalon 4.1.0: the transducer model and its files are built; "
            "the main window is not built yet.");
  return 0;
}
