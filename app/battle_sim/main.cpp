// battle_sim: runs one headless battle; see BattleSim::Usage for the command line.
#include <iostream>
#include <string>
#include <vector>

#include "app/battle_sim/BattleSim.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return plumvale::BattleSim::Main(args, std::cout, std::cerr);
}
