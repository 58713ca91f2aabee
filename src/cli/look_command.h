#pragma once

namespace lumok {

// lumok-cli look FILE --lat DEG --lon DEG --alt M --jd JD [--refraction]: loads FILE as the
// program does and prints, as CSV, every satellite's look angles and sub-satellite point for that
// observer and instant, then those of the sun, the moon and the planets. argv holds the arguments
// after the subcommand name. 1 when the file cannot be opened, 2 for a usage error, else 0.
int RunLookCommand(int argc, char** argv);

}  // namespace lumok
