/*
 * Turns the arguments into one request, checking their number first and then the exact option
 * names.
 */
#include "command_line.h"


namespace addresses {

CommandLine readCommandLine(std::span<const std::string> arguments)
{
    if (arguments.empty())
        return {Request::copyList, kAddressFileName};
    if (arguments.size() > 1)
        return {Request::misuse, {}};
    const std::string &argument = arguments.front();
    if (argument == "--version")
        return {Request::showVersion, {}};
    if (argument == "--help" || argument == "-h" || argument == "/?")
        return {Request::showUsage, {}};
    // Comes after the known options, which start with "-" too; an empty argument passes as a path.
    if (argument.starts_with('-'))
        return {Request::misuse, {}};
    return {Request::copyList, argument};
}

} // namespace addresses
