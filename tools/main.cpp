#include <iostream>
#include <string>
#include <vector>

#include "datatool.h"

int main(int argc, char** argv) {
  return bloomscout::datatool::RunDataTool(std::vector<std::string>(argv + 1, argv + argc),
                                           std::cout, std::cerr);
}
