#pragma once

namespace lumok {

// What a lumok-cli subcommand returns to the shell.
inline constexpr int kExitSuccess = 0;
inline constexpr int kExitFailure = 1;  // a file or port that cannot be used, an entry that does not exist
inline constexpr int kUsageError = 2;   // arguments the subcommand does not take

}  // namespace lumok
