/*
 * Builds the command table once, in static storage so the returned span outlives the call.
 */
#include "command.h"

#include <array>

namespace ini::cli {

std::span<const Command> commands() {
    static const std::array table = {
        translateCommand(), unknownCommand(), learnCommand(), checkCommand(), suggestCommand(), convertCommand(),
    };
    return table;
}

} // namespace ini::cli
