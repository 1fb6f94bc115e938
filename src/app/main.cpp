// `strike`: the game's one command. Everything lives in runStrike, where tests reach it.
#include <iostream>
#include <string>
#include <vector>

#include "app/strike_command.hpp"

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    return qf::runStrike(args, std::cout, std::cerr);
}
