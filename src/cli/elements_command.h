#pragma once

namespace lumok {

// lumok-cli elements FILE: loads FILE as the program loads an element file and prints the catalogue
// as CSV. argv holds the arguments after the subcommand name. 1 when the file cannot be opened,
// 2 for a usage error, else 0.
int RunElementsCommand(int argc, char** argv);

}  // namespace lumok
