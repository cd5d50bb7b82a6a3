#pragma once

#include <span>
#include <string>

namespace addresses {

// The list read when the command line names none.
inline constexpr char kAddressFileName[] = "E-mails.txt";

// What the arguments after the program's own name ask for.
enum class Request {
    copyList,    // none: "E-mails.txt" in the working folder; one: the list at that path
    showVersion, // --version
    showUsage,   // --help, -h or /?
    misuse,      // any other option, or more than one argument
};

struct CommandLine final {
    Request request;
    // The list's path as the user gave it, looked up at each use as "E-mails.txt"
    // is: relative to the working folder. UTF-8 on Windows, the file system's bytes elsewhere.
    std::string listPath;
};

// A list whose name starts with "-" is given as "./-name".
CommandLine readCommandLine(std::span<const std::string> arguments);

} // namespace addresses
