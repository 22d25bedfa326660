// The floor for the console's start: a C++ program that reads lines and answers each at once.
#include <iostream>
#include <string>

int main() {
  std::string line;
  while (std::getline(std::cin, line)) std::cout << line.size() << '\n' << std::flush;
}
